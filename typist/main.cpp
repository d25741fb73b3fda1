// Zindle!, a typing game: the menu screen, then one endless game until the
// window is closed.
#include <raylib.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "fx.h"
#include "game.h"
#include "log.h"
#include "menu.h"
#include "multisample.h"
#include "resources.h"
#include "window_close.h"

namespace {
constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 600;
constexpr int kTargetFps = 60;
}  // namespace

int main(int argc, char** argv) {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // Whoever watches the console (or a pipe) sees each line as it happens.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    Multisample_InitWindow(kWindowWidth, kWindowHeight, "Zindle!", Multisample_Choice(argc, argv));
    WindowClose_Install();
    Resources_Init();
    pallete = Fx_FuzzyColors();
    gameFont = LoadFont("res/hippie.ttf");
    SetTargetFPS(kTargetFps);
    SetTraceLogCallback(LogCustom);

    // A close request on the menu starts the game; a second one ends it.
    Menu_Loop();
    Game_Start();
    while (!Window_ShouldClose()) {
        Game_Frame();
    }

    Resources_Unload();
    UnloadFont(gameFont);
    Fx_Unload();
    CloseWindow();
    return 0;
}
