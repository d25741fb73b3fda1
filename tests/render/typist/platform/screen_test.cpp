// The game's 800 x 600 picture in a window of another size, read back from
// the window: scaled to fit and centred, upright, smoothly filtered, every
// pixel of its rectangle drawn, and black bars around it even where the
// window held a picture before.
#include "platform/screen.h"

#include <gtest/gtest.h>
#include <raylib.h>

#include <cstdlib>
#include <vector>

#include "swap_capture.h"

namespace {
constexpr unsigned char kFull = 255;
constexpr Color kBlack = {0, 0, 0, kFull};
constexpr Color kWhite = {kFull, kFull, kFull, kFull};
// The test picture: one colour a quarter.
constexpr Color kTopLeft = {kFull, 0, 0, kFull};
constexpr Color kTopRight = {0, kFull, 0, kFull};
constexpr Color kBottomLeft = {0, 0, kFull, kFull};
constexpr Color kBottomRight = kWhite;
constexpr int kHalfWidth = kScreenWidth / 2;
constexpr int kHalfHeight = kScreenHeight / 2;

// The window as shown, top row first.
struct Shot {
    int width;
    int height;
    std::vector<unsigned char> rgba;
    Color At(int x, int y) const {
        const unsigned char* p = &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
        return Color{p[0], p[1], p[2], p[3]};
    }
};

// The frame drawn by draw, as the window shows it.
template <typename Draw>
Shot Shown(Draw draw) {
    SwapCapture_Next();
    draw();
    return Shot{GetScreenWidth(), GetScreenHeight(), SwapCapture_Pixels()};
}

bool Same(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

void DrawQuarters() {
    Screen_BeginFrame();
    ClearBackground(kBlack);
    DrawRectangle(0, 0, kHalfWidth, kHalfHeight, kTopLeft);
    DrawRectangle(kHalfWidth, 0, kHalfWidth, kHalfHeight, kTopRight);
    DrawRectangle(0, kHalfHeight, kHalfWidth, kHalfHeight, kBottomLeft);
    DrawRectangle(kHalfWidth, kHalfHeight, kHalfWidth, kHalfHeight, kBottomRight);
    Screen_EndFrame();
}

// The window filled white straight, with no canvas: what the bars must not
// keep. Both buffers of the window get it.
void FillWindowWhite() {
    for (int frame = 0; frame < 2; ++frame) {
        BeginDrawing();
        ClearBackground(kWhite);
        EndDrawing();
    }
}

void ResizeWindow(int width, int height) {
    ASSERT_TRUE(SwapCapture_ResizeWindow(width, height));
}

long BarPixelsNotBlack(const Shot& shot, const ScreenRect& rect) {
    long count = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const bool inside =
                x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
            count += !inside && !Same(shot.At(x, y), kBlack) ? 1 : 0;
        }
    }
    return count;
}

struct WindowCase {
    const char* name;
    int width;
    int height;
};

const WindowCase kWindows[] = {
    {"full screen: bars left and right", 1920, 1080},
    {"a tall window: bars above and below", 1000, 1000},
};

TEST(ScaledScreen, FitsUprightSmoothAndBetweenBlackBars) {
    // The render tests' 800 x 600 window, resized here (this suite runs in
    // a process of its own).
    Screen_Open(false);
    for (const WindowCase& window : kWindows) {
        SCOPED_TRACE(window.name);
        ResizeWindow(window.width, window.height);
        FillWindowWhite();
        const ScreenRect rect =
            Screen_Fit(window.width, window.height, kScreenWidth, kScreenHeight);
        // Twice: each of the window's two buffers shows the picture once.
        for (int frame = 0; frame < 2; ++frame) {
            SCOPED_TRACE(frame);
            const Shot shot = Shown(DrawQuarters);
            ASSERT_TRUE(Screen_Scaling());
            ASSERT_EQ(shot.rgba.size(), static_cast<size_t>(window.width) * window.height * 4);
            EXPECT_EQ(BarPixelsNotBlack(shot, rect), 0);
            // Each quarter's middle, where the filter sees one colour only:
            // a picture turned over or mirrored swaps them.
            const int left = rect.x + rect.width / 4;
            const int right = rect.x + rect.width * 3 / 4;
            const int top = rect.y + rect.height / 4;
            const int bottom = rect.y + rect.height * 3 / 4;
            EXPECT_TRUE(Same(shot.At(left, top), kTopLeft));
            EXPECT_TRUE(Same(shot.At(right, top), kTopRight));
            EXPECT_TRUE(Same(shot.At(left, bottom), kBottomLeft));
            EXPECT_TRUE(Same(shot.At(right, bottom), kBottomRight));
            // The rectangle's outermost pixels are the picture's.
            EXPECT_TRUE(Same(shot.At(rect.x, top), kTopLeft));
            EXPECT_TRUE(Same(shot.At(rect.x + rect.width - 1, bottom), kBottomRight));
            EXPECT_TRUE(Same(shot.At(left, rect.y), kTopLeft));
            EXPECT_TRUE(Same(shot.At(right, rect.y + rect.height - 1), kBottomRight));
            // Smooth: where red meets green, a pixel of both.
            bool blended = false;
            for (int x = rect.x + rect.width / 2 - 3; x <= rect.x + rect.width / 2 + 3; ++x) {
                const Color c = shot.At(x, top);
                blended = blended || (c.r > 0 && c.r < kFull && c.g > 0 && c.g < kFull);
            }
            EXPECT_TRUE(blended) << "the picture was scaled without filtering";
        }
    }
    Screen_Close();
}
}  // namespace
