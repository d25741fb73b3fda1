#include <allegro5/allegro.h>
#include <windows/console.h>
#include <windows/write_folder.h>

#include "platform/process_setup.h"
#include "platform/write_folder.h"

namespace {
// Allegro names the window after the program's file, here "polar.exe"; on
// Linux it reads "polar", and so it does here.
constexpr const char* kAppName = "polar";
}  // namespace

void setUpProcess() {
    attachParentConsole();
    al_set_app_name(kAppName);
    setWriteFolder(windowsWriteFolder("polar"));
}
