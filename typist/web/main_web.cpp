// Zindle! in a web page: the desktop's screens and frames, run from the
// browser's frame callback. The page's address gives the options the desktop
// takes on its command line (see page.js).
//
// Two ways to give the browser its frames are built from this file:
//   - by default each call of Frame runs one frame of the current screen
//     (emscripten_set_main_loop), and the desktop's loops are not used;
//   - with TYPIST_WEB_ASYNCIFY (and -sASYNCIFY) the desktop's own loops run,
//     and each close check hands the browser a frame (window_close_web.cpp).
#include <emscripten/emscripten.h>
#include <raylib.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "command_line.h"
#include "font_file.h"
#include "fx.h"
#include "game.h"
#include "log.h"
#include "menu.h"
#include "multisample.h"
#include "resources.h"
#include "screen.h"
#include "window_close.h"

namespace {
constexpr int kExitNoWindow = 1;

TypistOptions options;

#ifndef TYPIST_WEB_ASYNCIFY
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
    // A page has nothing to close: the game runs until the page goes.
    Window_ShouldClose();
    Game_Frame();
}
#endif
}  // namespace

int main(int argc, char** argv) {
    const CommandLine commandLine = CommandLine_Parse(argc, argv);
    if (!commandLine.run) {
        return CommandLine_Report(commandLine);
    }
    options = commandLine.options;
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    Multisample_InitWindow(kScreenWidth, kScreenHeight, "Zindle!", options.multisample);
    if (!Window_IsOnScreen()) {
        std::fprintf(stderr, "typist: this browser gives the page no WebGL\n");
        return kExitNoWindow;
    }
    WindowClose_Install();
    Screen_Open(options.fullscreen);
    Resources_Init();
    pallete = Fx_FuzzyColors();
    gameFont = FontFile_Load("res/hippie.ttf");
    // No SetTargetFPS: the browser paces the frames, and raylib's own wait
    // would spin on the page's only thread.
    SetTraceLogCallback(LogCustom);

#ifdef TYPIST_WEB_ASYNCIFY
    Menu_Loop();
    Game_Start(options.wordsFile.c_str(), options.speed);
    for (;;) {
        Window_ShouldClose();
        Game_Frame();
    }
#else
    Menu_Open();
    // Frame runs at the browser's display rate; main ends here and the page
    // keeps the program alive.
    emscripten_set_main_loop(Frame, 0, 1);
#endif
    return 0;
}
