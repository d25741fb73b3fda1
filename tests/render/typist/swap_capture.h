// The window's back buffer read as the frame's swap is about to show it (a
// read of the front buffer after the swap may give the frame before), for
// the render tests of a window of another size than the game's picture.
#pragma once
#include <vector>

// The next frame's swap reads the window's pixels (RGBA, bottom row first).
void SwapCapture_Next();
const std::vector<unsigned char>& SwapCapture_Pixels();
// The window resized, waiting a few frames for the server to do it; false
// when it did not.
bool SwapCapture_ResizeWindow(int width, int height);
