// What the copy of typist's 800 x 600 picture onto a full screen costs, and
// which way of copying costs what: a bare raylib program that does nothing
// but that copy, one way after the other in the same run, in a borderless
// window laid over the screen as typist's full screen is (the picture's place
// and the bars are typist's own: Screen_Fit, Screen_ClearBars). Each frame fills
// the canvas with one rectangle through raylib's batch (the game's own
// drawing is left out), clears the bars beside the
// picture, copies the canvas onto the window one way, and presents; the frame
// rate is held at 60 as the game's. For each way it prints the frames a
// second and the CPU share of one core the whole process used (every thread,
// the software renderer's included), measured after a second's warm-up, and
// whether the last frame showed the canvas's colour at the picture's middle
// (a way that is cheap because it draws a wrong picture shows there).
// COPY_DEPTH_BITS=N asks for a window with a depth buffer of N bits; unset,
// the window gets SDL's default, 16, as typist's window had (it now asks
// for none: COPY_DEPTH_BITS=0).
// Ways:
//   windowed            no canvas: an 800 x 600 window cleared and presented
//   no copy             the canvas and the bars, nothing copied (what the
//                       1920 x 1080 swap costs on its own)
//   blit linear         glBlitFramebuffer, linear filtering (typist's copy)
//   blit nearest        the same, nearest filtering
//   blit linear BGRA    linear blit from a canvas stored as BGRA
//   quad ...            one textured quad through raylib's batch and default
//                       shader: DrawTexturePro with its blending, or with
//                       blending off (rlDisableColorBlend), linear or
//                       nearest, from an RGBA, BGRA or RGB canvas
//   canvas 1440x1080    a canvas of the picture's size on the screen, copied
//                       one to one (the game drawn at the screen's size)
// Usage, under an X server: typist_scaled_copy [SECONDS] [ROUNDS] [WORDS]
// (with WORDS, only the ways whose names hold it)
//   tests/harness/with_xvfb.sh build/bench/typist_scaled_copy 5 2
//   COPY_DEPTH_BITS=0 tests/harness/with_xvfb.sh build/bench/typist_scaled_copy 5 2
#include <SDL2/SDL.h>
#include <raylib.h>
#include <rlgl.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/screen.h"

namespace {
constexpr int kPictureWidth = 800;
constexpr int kPictureHeight = 600;
constexpr int kFramesPerSecond = 60;
constexpr double kWarmUpSeconds = 1.0;

// OpenGL's names beyond what rlgl offers, asked of SDL as typist asks.
constexpr unsigned kTexture2D = 0x0DE1;
constexpr int kRgbaUnsized = 0x1908;
constexpr unsigned kBgraOrder = 0x80E1;
constexpr unsigned kUnsignedByte = 0x1401;
constexpr unsigned kReadFramebuffer = 0x8CA8;
constexpr unsigned kColorBufferBit = 0x4000;
constexpr int kLinear = 0x2601;
constexpr int kNearest = 0x2600;
using BindTexture = void (*)(unsigned, unsigned);
using TexImage2D = void (*)(unsigned, int, int, int, int, int, unsigned, unsigned, const void*);
using BindFramebuffer = void (*)(unsigned, unsigned);
using BlitFramebuffer = void (*)(int, int, int, int, int, int, int, int, unsigned, int);

enum class Copy { kNone, kBlit, kTexturePro, kQuad };
enum class Store { kRgba, kBgra, kRgb };

struct Way {
    const char* label;
    bool windowed;
    Copy copy;
    bool linear;
    bool blending;
    Store store;
    int canvasWidth;
    int canvasHeight;
};

const Way kWays[] = {
    {"windowed", true, Copy::kNone, false, true, Store::kRgba, 0, 0},
    {"no copy", false, Copy::kNone, false, true, Store::kRgba, 800, 600},
    {"blit linear", false, Copy::kBlit, true, true, Store::kRgba, 800, 600},
    {"blit nearest", false, Copy::kBlit, false, true, Store::kRgba, 800, 600},
    {"blit linear BGRA", false, Copy::kBlit, true, true, Store::kBgra, 800, 600},
    {"blit nearest BGRA", false, Copy::kBlit, false, true, Store::kBgra, 800, 600},
    {"DrawTexturePro linear blend", false, Copy::kTexturePro, true, true, Store::kRgba, 800, 600},
    {"DrawTexturePro linear", false, Copy::kTexturePro, true, false, Store::kRgba, 800, 600},
    {"DrawTexturePro linear BGRA blend", false, Copy::kTexturePro, true, true, Store::kBgra, 800,
     600},
    {"quad linear blend", false, Copy::kQuad, true, true, Store::kRgba, 800, 600},
    {"quad linear", false, Copy::kQuad, true, false, Store::kRgba, 800, 600},
    {"quad nearest", false, Copy::kQuad, false, false, Store::kRgba, 800, 600},
    {"quad linear BGRA", false, Copy::kQuad, true, false, Store::kBgra, 800, 600},
    {"quad linear BGRA blend", false, Copy::kQuad, true, true, Store::kBgra, 800, 600},
    {"quad nearest BGRA", false, Copy::kQuad, false, false, Store::kBgra, 800, 600},
    {"quad linear RGB", false, Copy::kQuad, true, false, Store::kRgb, 800, 600},
    {"canvas 1440x1080 blit", false, Copy::kBlit, false, true, Store::kRgba, 1440, 1080},
    {"canvas 1440x1080 quad BGRA", false, Copy::kQuad, false, false, Store::kBgra, 1440, 1080},
};

template <typename Function>
Function Gl(const char* name) {
    return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
}

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// A canvas without a depth buffer, as typist's, its texture stored as asked.
RenderTexture2D LoadCanvas(Store store, int width, int height, bool linear) {
    RenderTexture2D target{};
    target.id = rlLoadFramebuffer();
    if (store == Store::kBgra) {
        // Mesa keeps a texture in the order it is given when the order is one
        // of its own, so giving it as BGRA stores it as BGRA.
        target.texture.id =
            rlLoadTexture(nullptr, width, height, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8, 1);
        static const auto bind = Gl<BindTexture>("glBindTexture");
        static const auto image = Gl<TexImage2D>("glTexImage2D");
        bind(kTexture2D, target.texture.id);
        image(kTexture2D, 0, kRgbaUnsized, width, height, 0, kBgraOrder, kUnsignedByte, nullptr);
        bind(kTexture2D, 0);
    } else {
        const int format = store == Store::kRgb ? PIXELFORMAT_UNCOMPRESSED_R8G8B8
                                                : PIXELFORMAT_UNCOMPRESSED_R8G8B8A8;
        target.texture.id = rlLoadTexture(nullptr, width, height, format, 1);
        target.texture.format = format;
    }
    target.texture.width = width;
    target.texture.height = height;
    target.texture.mipmaps = 1;
    const int filter = linear ? RL_TEXTURE_FILTER_LINEAR : RL_TEXTURE_FILTER_NEAREST;
    rlTextureParameters(target.texture.id, RL_TEXTURE_MIN_FILTER, filter);
    rlTextureParameters(target.texture.id, RL_TEXTURE_MAG_FILTER, filter);
    rlTextureParameters(target.texture.id, RL_TEXTURE_WRAP_S, RL_TEXTURE_WRAP_CLAMP);
    rlTextureParameters(target.texture.id, RL_TEXTURE_WRAP_T, RL_TEXTURE_WRAP_CLAMP);
    rlFramebufferAttach(target.id, target.texture.id, RL_ATTACHMENT_COLOR_CHANNEL0,
                        RL_ATTACHMENT_TEXTURE2D, 0);
    if (!rlFramebufferComplete(target.id)) {
        UnloadRenderTexture(target);
        return RenderTexture2D{};
    }
    return target;
}

void CopyCanvas(const Way& way, const RenderTexture2D& canvas, const ScreenRect& rect,
                int windowHeight) {
    const auto w = static_cast<float>(canvas.texture.width);
    const auto h = static_cast<float>(canvas.texture.height);
    switch (way.copy) {
        case Copy::kNone:
            return;
        case Copy::kBlit: {
            static const auto bind = Gl<BindFramebuffer>("glBindFramebuffer");
            static const auto blit = Gl<BlitFramebuffer>("glBlitFramebuffer");
            bind(kReadFramebuffer, canvas.id);
            blit(0, 0, canvas.texture.width, canvas.texture.height, rect.x,
                 windowHeight - rect.y - rect.height, rect.x + rect.width, windowHeight - rect.y,
                 kColorBufferBit, way.linear ? kLinear : kNearest);
            bind(kReadFramebuffer, 0);
            return;
        }
        case Copy::kTexturePro:
        case Copy::kQuad:
            break;
    }
    rlDrawRenderBatchActive();
    if (way.blending) {
        rlSetBlendFactors(RL_ONE, RL_ZERO, RL_FUNC_ADD);
        BeginBlendMode(BLEND_CUSTOM);
    } else {
        rlDisableColorBlend();
    }
    if (way.copy == Copy::kTexturePro) {
        DrawTexturePro(canvas.texture, Rectangle{0, 0, w, -h},
                       Rectangle{static_cast<float>(rect.x), static_cast<float>(rect.y),
                                 static_cast<float>(rect.width), static_cast<float>(rect.height)},
                       Vector2{0, 0}, 0.0f, WHITE);
    } else {
        // The canvas's rows run from the bottom up: its top is t = 1.
        const auto x0 = static_cast<float>(rect.x);
        const auto y0 = static_cast<float>(rect.y);
        const auto x1 = static_cast<float>(rect.x + rect.width);
        const auto y1 = static_cast<float>(rect.y + rect.height);
        rlSetTexture(canvas.texture.id);
        rlBegin(RL_QUADS);
        rlColor4ub(255, 255, 255, 255);
        rlTexCoord2f(0, 1);
        rlVertex2f(x0, y0);
        rlTexCoord2f(0, 0);
        rlVertex2f(x0, y1);
        rlTexCoord2f(1, 0);
        rlVertex2f(x1, y1);
        rlTexCoord2f(1, 1);
        rlVertex2f(x1, y0);
        rlEnd();
        rlSetTexture(0);
    }
    rlDrawRenderBatchActive();
    if (way.blending) {
        EndBlendMode();
    } else {
        rlEnableColorBlend();
    }
}

void FillScreen() {
    const int monitor = GetCurrentMonitor();
    SetWindowState(FLAG_WINDOW_UNDECORATED);
    SetWindowPosition(0, 0);
    SetWindowSize(GetMonitorWidth(monitor), GetMonitorHeight(monitor));
}

struct Figures {
    double framesPerSecond;
    double cpuShare;
    Color drawn;  // the canvas's colour in the last frame
    Color shown;  // what the window showed of it, at the picture's middle
};

// Runs one way for the warm-up and then SECONDS, drawing every frame.
Figures Measure(const Way& way, double seconds, int round) {
    if (way.windowed) {
        ClearWindowState(FLAG_WINDOW_UNDECORATED);
        SetWindowSize(kPictureWidth, kPictureHeight);
    } else {
        FillScreen();
    }
    RenderTexture2D canvas{};
    if (!way.windowed) {
        canvas = LoadCanvas(way.store, way.canvasWidth, way.canvasHeight, way.linear);
        if (canvas.id == 0) {
            return Figures{-1, -1, Color{}, Color{}};
        }
    }
    long frames = 0;
    Color last{};
    Color seen{};
    double startedCpu = 0;
    double startedWall = 0;
    const double began = GetTime();
    for (;;) {
        const double now = GetTime();
        if (startedWall == 0 && now - began >= kWarmUpSeconds) {
            startedWall = now;
            startedCpu = CpuSeconds();
            frames = 0;
        }
        if (startedWall != 0 && now - startedWall >= seconds) {
            break;
        }
        // A colour that changes each frame, so nothing can be kept.
        const auto shade = static_cast<unsigned char>((frames + round) & 0xff);
        BeginDrawing();
        if (way.windowed) {
            ClearBackground(Color{shade, 80, 120, 255});
        } else {
            BeginTextureMode(canvas);
            ClearBackground(Color{0, 0, 0, 255});
            // Drawn as the game draws, through raylib's batch and shader.
            DrawRectangle(0, 0, canvas.texture.width, canvas.texture.height,
                          Color{shade, 80, 120, 255});
            EndTextureMode();
            const int windowWidth = GetScreenWidth();
            const int windowHeight = GetScreenHeight();
            const ScreenRect rect =
                Screen_Fit(windowWidth, windowHeight, canvas.texture.width, canvas.texture.height);
            Screen_ClearBars(rect, windowWidth, windowHeight);
            CopyCanvas(way, canvas, rect, windowHeight);
        }
        if (startedWall != 0 && GetTime() - startedWall >= seconds) {
            // The last frame: the window's middle read back before the swap,
            // so a way that is cheap because it draws the wrong picture shows.
            last = Color{shade, 80, 120, 255};
            unsigned char* pixels = rlReadScreenPixels(GetScreenWidth(), GetScreenHeight());
            const size_t middle = (static_cast<size_t>(GetScreenHeight() / 2) * GetScreenWidth() +
                                   GetScreenWidth() / 2) *
                                  4;
            seen = Color{pixels[middle], pixels[middle + 1], pixels[middle + 2], 255};
            RL_FREE(pixels);
        }
        EndDrawing();
        ++frames;
    }
    const double wall = GetTime() - startedWall;
    const Figures figures{static_cast<double>(frames) / wall,
                          100 * (CpuSeconds() - startedCpu) / wall, last, seen};
    if (canvas.id != 0) {
        UnloadRenderTexture(canvas);
    }
    return figures;
}
}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 1;
    const std::string only = argc > 3 ? argv[3] : "";
    if (seconds <= 0 || rounds < 1) {
        std::fprintf(stderr, "usage: typist_scaled_copy [SECONDS] [ROUNDS] [WORDS]\n");
        return 2;
    }
    SetTraceLogLevel(LOG_WARNING);
    const char* depthText = std::getenv("COPY_DEPTH_BITS");
    if (depthText != nullptr) {
        // SDL keeps what is asked of its video part once that is started,
        // and raylib asks nothing of the depth buffer.
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, std::atoi(depthText));
    }
    InitWindow(kPictureWidth, kPictureHeight, "typist scaled copy");
    if (!IsWindowReady()) {
        std::fprintf(stderr, "typist_scaled_copy: no window\n");
        return 1;
    }
    SetTargetFPS(kFramesPerSecond);
    FillScreen();
    std::printf("screen %d x %d, picture %d x %d, %g s a way after %g s of warm-up\n",
                GetMonitorWidth(GetCurrentMonitor()), GetMonitorHeight(GetCurrentMonitor()),
                kPictureWidth, kPictureHeight, seconds, kWarmUpSeconds);
    std::printf("%-32s %5s %9s %6s  %s\n", "way", "round", "frames/s", "cpu%", "picture");
    std::fflush(stdout);
    for (int round = 1; round <= rounds; ++round) {
        for (const Way& way : kWays) {
            if (std::string(way.label).find(only) == std::string::npos) {
                continue;
            }
            const Figures figures = Measure(way, seconds, round);
            if (figures.framesPerSecond < 0) {
                std::printf("%-32s %5d   (no such canvas here)\n", way.label, round);
            } else {
                const Color& d = figures.drawn;
                const Color& s = figures.shown;
                const bool same = d.r == s.r && d.g == s.g && d.b == s.b;
                const char* check = way.copy == Copy::kNone && !way.windowed ? "-"
                                    : same                                   ? "right"
                                           : TextFormat("drew %d,%d,%d, showed %d,%d,%d", d.r, d.g,
                                                        d.b, s.r, s.g, s.b);
                std::printf("%-32s %5d %9.1f %5.0f%%  %s\n", way.label, round,
                            figures.framesPerSecond, figures.cpuShare, check);
            }
            std::fflush(stdout);
        }
    }
    CloseWindow();
    return 0;
}
