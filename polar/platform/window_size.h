#pragma once

// The window polar draws into, in pixels. The scene, the lights' screen tiles
// and the snowfall are all laid out on it; full screen scales this picture.
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;
