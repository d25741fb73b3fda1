// Zindle! in a web page. The page's address gives the options the desktop
// takes on its command line (see page.js); the player's files live in the
// browser's storage, under kSaveFolder.
//
// Two ways to give the browser its frames are built from this file:
//   - the page: the desktop's own loops (menu, games, results cards) run
//     under Asyncify, and each finished frame waits for the browser's next
//     animation frame (screen_web.cpp);
//   - with TYPIST_WEB_MAIN_LOOP, for measuring against it, each call of
//     Frame from emscripten_set_main_loop runs one frame of the menu or of an
//     endless game; it has no results card.
#include <emscripten/emscripten.h>
#include <raylib.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "look/font_file.h"
#include "look/fx.h"
#include "look/resources.h"
#include "platform/multisample.h"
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
#include "web/page_functions.h"

namespace {
// Where page.js mounts the browser's storage before the program starts.
constexpr const char* kSaveFolder = "/save";

TypistOptions options;

// After each write of a file in the save folder: copy the folder to the
// browser's storage (page.js; it finishes after this returns).
void FlushToBrowser() {
    Web_FlushSaves();
}

bool BrowserStorageFailed() {
    return Web_StorageFailed() != 0;
}

#ifdef TYPIST_WEB_MAIN_LOOP
bool onMenu = true;

// One frame, whenever the browser is ready to show one. A close request on
// the menu starts the game, as on the desktop.
void Frame() {
    if (onMenu) {
        if (!Window_ShouldClose() && Menu_Frame(Menu_ReadInput())) {
            return;
        }
        Menu_Close();
        Game_Start(options.wordsFile.c_str(), options.speed);
        onMenu = false;
        return;
    }
    Window_ShouldClose();
    Game_Frame();
}
#endif
}  // namespace

// page.js, when the player hides or closes the page during a game: the
// game is recorded at once, since a page going away may draw no more frames.
extern "C" EMSCRIPTEN_KEEPALIVE void Web_EndGameNow() {
#ifndef TYPIST_WEB_MAIN_LOOP
    Session_EndGameNow();
#endif
}

int main(int argc, char** argv) {
    const CommandLine commandLine = CommandLine_Parse(argc, argv);
    if (!commandLine.run) {
        // The address's options (?speed=) are the page's command line: what
        // was wrong goes on the page, not only to the console.
        // Its first line: the advice to try --help is for a terminal.
        const std::string problem = commandLine.error.substr(0, commandLine.error.find('\n'));
        if (!problem.empty()) {
            Web_ShowMessage(("This page's address is not right: " + problem).c_str());
        }
        return CommandLine_Report(commandLine);
    }
    options = commandLine.options;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    Storage_SetDirectory(kSaveFolder);
    Storage_SetFlushHook(FlushToBrowser);
    Storage_SetFailureCheck(BrowserStorageFailed);

    Multisample_InitWindow(kScreenWidth, kScreenHeight, "Zindle!", options.multisample);
    if (!Window_IsOnScreen()) {
        std::fprintf(stderr, "typist: this browser gives the page no WebGL\n");
        return kExitNoWindow;
    }
    WindowClose_Install();
    Screen_Open(options.fullscreen || Session_RememberedFullscreen());
    Resources_Init();
    pallete = Fx_FuzzyColors();
    gameFont = FontFile_Load(kGameFontFile);
    // No SetTargetFPS: the browser paces the frames, and raylib's own wait
    // would spin on the page's only thread.
    SetTraceLogCallback(LogCustom);
    // The browser lets the page's audio play once the player has pressed a
    // key (page.js); until then the music waits.
    Sounds_Start(Storage_Path(kSettingsFileName));

#ifdef TYPIST_WEB_MAIN_LOOP
    Menu_Open();
    // Frame runs at the browser's display rate; main ends here and the page
    // keeps the program alive.
    emscripten_set_main_loop(Frame, 0, 1);
#else
    // A close request on the menu starts the game, as on the desktop.
    Session_Prepare(options);
    Menu_Loop();
    Session_Play();
    // Where the desktop program ends (Escape on a results card), the page
    // starts again at the menu, once the last results are stored.
    Web_RestartPage();
#endif
    return 0;
}
