// Zindle!, a typing game: the menu screen, then games, each ended by Escape
// with a results card, until the player quits.
#include <raylib.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "look/font_file.h"
#include "look/fx.h"
#include "look/resources.h"
#include "platform/gl_driver.h"
#include "platform/multisample.h"
#include "platform/process_setup.h"
#include "platform/screen.h"
#include "platform/window_close.h"
#include "records/settings.h"
#include "records/storage.h"
#include "screens/game.h"
#include "screens/menu.h"
#include "shell/command_line.h"
#include "shell/log.h"
#include "shell/session.h"
#include "sound/sounds.h"

namespace {
constexpr int kTargetFps = 60;
}  // namespace

int main(int argc, char** argv) {
    const std::string writeFolder = Process_SetUp();
    if (!writeFolder.empty()) {
        Storage_SetDirectory(writeFolder.c_str());
    }
    const CommandLine commandLine = CommandLine_Parse(argc, argv);
    if (!commandLine.run) {
        return CommandLine_Report(commandLine);
    }
    const TypistOptions& options = commandLine.options;
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    WindowClose_LeaveSignalsAlone();
    // A resizable window shows the game scaled, as full screen does.
    SetConfigFlags(FLAG_WINDOW_RESIZABLE);
    Screen_BeforeWindow();
    GlDriver_BeginWindow();
    Multisample_InitWindow(kScreenWidth, kScreenHeight, "Zindle!", options.multisample);
    GlDriver_EndWindow();
    char offered[128];
    if (!IsWindowReady() && GlDriver_TooOld(offered, sizeof(offered))) {
        std::fprintf(stderr, "FATAL: typist needs OpenGL %d.%d; the graphics driver offers %s\n",
                     kGlDriverMajor, kGlDriverMinor, offered);
        return kExitOldOpenGl;
    }
    if (!Window_IsOnScreen()) {
        // Without a window there is nothing to play on: say so and stop.
        std::fprintf(stderr, "typist: could not open the game window (no display?)\n");
        return kExitNoWindow;
    }
    WindowClose_Install();
    Screen_Open(options.fullscreen || Session_RememberedFullscreen());
    Resources_Init();
    pallete = Fx_FuzzyColors();
    gameFont = FontFile_Load(kGameFontFile);
    SetTargetFPS(kTargetFps);
    SetTraceLogCallback(LogCustom);
    Sounds_Start(Storage_Path(kSettingsFileName));

    // A close request on the menu starts the game.
    Session_Prepare(options);
    Menu_Loop();
    const int status = Session_Play();

    Sounds_Stop();
    Resources_Unload();
    UnloadFont(gameFont);
    Fx_Unload();
    Screen_Close();
    CloseWindow();
    return status;
}
