#include <windows/console.h>
#include <windows/write_folder.h>

#include "platform/process_setup.h"
#include "platform/write_folder.h"

void setUpProcess() {
    attachParentConsole();
    setWriteFolder(windowsWriteFolder("polar"));
}
