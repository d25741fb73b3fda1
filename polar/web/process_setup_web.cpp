// The page's start-up: the game writes into the data folder that page.js
// keeps in the browser's storage, and every completed write of the results
// or the settings is copied out there at once, so a closed tab loses nothing.
#include "platform/process_setup.h"
#include "platform/write_folder.h"
#include "records/storage.h"
#include "web/page_functions.h"

void setUpProcess() {
    setWriteFolder(kPageDataFolder);
    storageSetWriteHook(Web_FlushSaves);
}
