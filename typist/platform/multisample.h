// How many samples a pixel of the window gets. The game asks raylib for
// four-times multisampling, which a graphics card gives almost for free. A
// software renderer pays for every sample of the full-screen background and
// of the text and particles, and for resolving them at each swap: about half
// a core more, while the picture (an opaque background texture, textured
// rectangles, text) changes only at the edges of the tilted particles. So,
// unless the player says otherwise:
//   - a driver that gives the four samples keeps them;
//   - a software renderer draws without multisampling.
// The player's choice comes from "--multisample=VALUE": "auto" (the rules
// above), "off", or a sample count; raylib can only ask for four, so any
// count above 0 asks for four.
#pragma once

#include <string>

constexpr const char* kMultisampleOption = "--multisample=";
constexpr const char* kMultisampleAuto = "auto";
// The only multisampling raylib asks for (FLAG_MSAA_4X_HINT).
constexpr int kMultisampleSamples = 4;
// Stands for the samples of a window not made yet.
constexpr int kWindowNotMade = -1;

// What the driver is and, once the window exists, what it gave.
struct MultisampleDriver {
    bool software;         // the renderer draws in software (Mesa's llvmpipe, say)
    std::string renderer;  // the renderer's name, for the log
    int granted;           // samples the window got, or kWindowNotMade
};

struct MultisampleDecision {
    bool understood;     // false: the choice was not "auto", "off" or a count; auto was used
    int samples;         // samples to ask for: 0 or 4
    std::string reason;  // why, for the log; empty when the window has what the game asks
};

// The policy: from the player's choice and the driver, the samples to ask
// for and the reason the log gives.
MultisampleDecision Multisample_Decide(const std::string& choice, const MultisampleDriver& driver);
// The renderer of the default screen, asked before any window exists (Mesa
// answers through its GLX renderer query); a driver that cannot be asked
// counts as hardware with an empty name. The probe keeps its connection to
// the X server, and so the driver it loaded, until Multisample_ProbeRelease.
MultisampleDriver Multisample_ProbeDriver();
void Multisample_ProbeRelease();
// Opens the game window (InitWindow) with the samples the policy picks for
// the choice and the driver, and logs one line when the window has not the
// four samples the game asks for, saying why.
void Multisample_InitWindow(int width, int height, const char* title, const std::string& choice);
