// The pixels of the frame the window showed last, as the render tests read
// them back: top row first, 8 bits a channel.
#pragma once

#include <raylib.h>
#include <rlgl.h>

#include <vector>

inline bool SameRgb(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// The swap under Xvfb's software renderer copies the back buffer out and
// keeps it, so the screen holds the frame just presented.
inline std::vector<Color> ScreenPixels() {
    Image image = LoadImageFromScreen();
    ImageFormat(&image, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    auto* pixels = static_cast<Color*>(image.data);
    std::vector<Color> result(pixels, pixels + image.width * image.height);
    UnloadImage(image);
    return result;
}

// The frame that `frame` shows, after painting the back buffer magenta so
// that a frame never drawn cannot pass.
template <typename Frame>
std::vector<Color> ShownAfter(Frame frame) {
    rlClearColor(255, 0, 255, 255);
    rlClearScreenBuffers();
    frame();
    return ScreenPixels();
}
