// Frames per second of the typing game's screens under the present display
// (run it under Xvfb for the software renderer): the backgrounds drawn as one
// streamed texture against one DrawPixel call per pixel, with the 60 frames a
// second target and without a target. Also the CPU cost of computing one
// background frame. Start it in a folder holding the game's res/ (missing
// files fall back as in the game), e.g.
//   tests/harness/with_xvfb.sh build/bench/typist_bench [--no-msaa]
#include <fcntl.h>
#include <raylib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "look/fx.h"
#include "look/resources.h"
#include "screens/game.h"
#include "screens/menu.h"

namespace {
constexpr int kWidth = 800;
constexpr int kHeight = 600;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

template <typename Frame>
double MeasureFps(int frames, Frame frame) {
    frame();  // first frame pays for textures and tables
    auto start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        frame();
    }
    return frames / Seconds(start);
}

void Report(const char* screen, const char* path, int target, double fps) {
    std::printf("%-5s %-10s target %-9s %7.1f fps  %7.2f ms/frame\n", screen, path,
                target > 0 ? "60" : "unlimited", fps, 1000.0 / fps);
}

void CpuCost() {
    std::vector<Color> pixels(static_cast<size_t>(kWidth) * kHeight);
    Palette palette = Fx_FuzzyColors();
    const int rounds = 30;
    auto start = Clock::now();
    for (int i = 0; i < rounds; ++i) {
        Fx_LavaLampCompute(palette, i * 0.5, kWidth, kHeight, pixels.data());
    }
    double lavaFast = Seconds(start) / rounds * 1000;
    start = Clock::now();
    for (int i = 0; i < 3; ++i) {
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                pixels[static_cast<size_t>(y) * kWidth + x] =
                    Fx_LavaLampPixel(palette, i * 0.5, x, y);
            }
        }
    }
    double lavaDirect = Seconds(start) / 3 * 1000;
    Fx_PlasmaCompute(0.0f, kWidth, kHeight, pixels.data());  // fixed terms
    start = Clock::now();
    for (int i = 0; i < rounds; ++i) {
        Fx_PlasmaCompute(i / 60.0f, kWidth, kHeight, pixels.data());
    }
    double plasmaFast = Seconds(start) / rounds * 1000;
    start = Clock::now();
    for (int i = 0; i < 3; ++i) {
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                pixels[static_cast<size_t>(y) * kWidth + x] = Fx_PlasmaPixel(i / 60.0f, x, y);
            }
        }
    }
    double plasmaDirect = Seconds(start) / 3 * 1000;
    std::printf("cpu   lava lamp  fast %6.2f ms  direct %6.2f ms per 800x600 frame\n", lavaFast,
                lavaDirect);
    std::printf("cpu   plasma     fast %6.2f ms  direct %6.2f ms per 800x600 frame\n", plasmaFast,
                plasmaDirect);
}
}  // namespace

int main(int argc, char** argv) {
    // --no-msaa shows what the four-times multisampling the game asks for
    // costs the renderer; the game itself always asks for it.
    bool msaa = !(argc > 1 && std::string(argv[1]) == "--no-msaa");
    SetTraceLogLevel(LOG_WARNING);
    if (msaa) {
        SetConfigFlags(FLAG_MSAA_4X_HINT);
    }
    InitWindow(kWidth, kHeight, "Zindle! benchmark");
    Resources_Init();
    pallete = Fx_FuzzyColors();
    gameFont = LoadFont("res/hippie.ttf");
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    std::printf("multisampling %s\n", msaa ? "requested (as the game)" : "off (--no-msaa)");
    CpuCost();

    MenuInput idle{};
    Menu_Open();
    for (int target : {60, 0}) {
        SetTargetFPS(target);
        idle.frameTime = 1.0f / 60;
        Report("menu", "texture", target,
               MeasureFps(target ? 180 : 300, [&] { Menu_Frame(idle, false); }));
        Report("menu", "DrawPixel", target, MeasureFps(10, [&] { Menu_Frame(idle, true); }));
    }
    Menu_Close();

    // Keep stdout quiet while the game writes its diagnostics there.
    std::fflush(stdout);
    int console = dup(STDOUT_FILENO);
    int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, STDOUT_FILENO);
    Game_Start();
    double fps[2][2];
    for (int t = 0; t < 2; ++t) {
        SetTargetFPS(t == 0 ? 60 : 0);
        fps[t][0] = MeasureFps(t == 0 ? 180 : 300, [] { Game_Frame(false); });
        fps[t][1] = MeasureFps(10, [] { Game_Frame(true); });
    }
    std::fflush(stdout);
    dup2(console, STDOUT_FILENO);
    for (int t = 0; t < 2; ++t) {
        int target = t == 0 ? 60 : 0;
        std::printf("game  texture    target %-9s %7.1f fps  %7.2f ms/frame\n",
                    target ? "60" : "unlimited", fps[t][0], 1000.0 / fps[t][0]);
        std::printf("game  DrawPixel  target %-9s %7.1f fps  %7.2f ms/frame\n",
                    target ? "60" : "unlimited", fps[t][1], 1000.0 / fps[t][1]);
        std::printf("game  ratio texture/DrawPixel at target %s: %.1fx\n",
                    target ? "60" : "unlimited", fps[t][0] / fps[t][1]);
    }
    Fx_Unload();
    Resources_Unload();
    UnloadFont(gameFont);
    CloseWindow();
    return 0;
}
