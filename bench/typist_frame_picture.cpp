// One frame of typist's menu or game, saved as a picture, with the window's
// multisampling chosen as the game's option does; for comparing what
// multisampling changes in the picture. The frames are the game's own
// (Menu_Frame, Game_Frame), driven with a fixed frame time, a fixed random
// seed and typed keys, so two runs draw the same frame. The picture is read
// from the back buffer just before the swap (reading resolves the samples).
// Usage, in a folder with the game's files, under Xvfb:
//   typist_frame_picture MULTISAMPLE menu|game FRAMES OUT.png
#include <GL/gl.h>
#include <dlfcn.h>
#include <raylib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "look/fx.h"
#include "look/resources.h"
#include "platform/multisample.h"
#include "screens/game.h"
#include "screens/menu.h"
#include "words/gameplay.h"
#include "words/key_queue.h"

namespace {
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr float kFrameSeconds = 1.0f / 60;
constexpr unsigned kSeed = 1;

bool captureNext = false;
std::vector<unsigned char> captured;
}  // namespace

// Stands in front of SDL's swap, which raylib calls at the end of a frame.
extern "C" void SDL_GL_SwapWindow(void* window) {
    if (captureNext) {
        captured.resize(static_cast<size_t>(kWidth) * kHeight * 4);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, captured.data());
        captureNext = false;
    }
    static auto real = reinterpret_cast<void (*)(void*)>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    real(window);
}

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s MULTISAMPLE menu|game FRAMES OUT.png\n", argv[0]);
        return 2;
    }
    const std::string screen = argv[2];
    const int frames = std::atoi(argv[3]);
    std::srand(kSeed);
    Multisample_InitWindow(kWidth, kHeight, "Zindle!", argv[1]);
    SetRandomSeed(kSeed);  // the window seeded it from the clock
    Resources_Init();
    pallete = Fx_FuzzyColors();
    gameFont = LoadFont("res/hippie.ttf");
    if (screen == "menu") {
        Menu_Open();
        for (int i = 0; i < frames; ++i) {
            captureNext = i == frames - 1;
            MenuInput input{};
            input.frameTime = kFrameSeconds;
            Menu_Frame(input);
        }
    } else {
        Game_Start();
        for (int i = 0; i < frames; ++i) {
            // A key of the word every fourth frame: particles fly.
            if (i % 4 == 0 && gameplay.word->index < gameplay.word->length - 1) {
                KeyQueue_Push(gameplay.word->text[gameplay.word->index]);
            }
            captureNext = i == frames - 1;
            Game_Frame();
        }
    }
    // OpenGL's rows run from the bottom.
    Image image = GenImageColor(kWidth, kHeight, BLACK);
    auto* pixels = static_cast<unsigned char*>(image.data);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth * 4; ++x) {
            pixels[(y * kWidth * 4) + x] = captured[((kHeight - 1 - y) * kWidth * 4) + x];
        }
    }
    ExportImage(image, argv[4]);
    UnloadImage(image);
    CloseWindow();
    return 0;
}
