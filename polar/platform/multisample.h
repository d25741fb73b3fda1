#pragma once

#include <string>

// How many samples a pixel of the window gets. The game wants its window
// multisampled, and a graphics card gives that almost for free. A software
// renderer pays for every sample of every layer drawn onto the window and for
// resolving them at each swap, which costs polar about a third of its frames,
// while the picture (axis-aligned sprites, monochrome text) only changes at
// the edges of the snowflakes. So, unless the player says otherwise:
//   - a driver that gives what the game asks keeps it;
//   - a hardware driver that gives fewer samples keeps the nearest level;
//   - a software renderer draws without multisampling.
// The player's choice comes from the option "--multisample=VALUE": "auto"
// (the rules above), "off", or a sample count to ask for.

constexpr const char* kMultisampleOption = "--multisample=";
constexpr const char* kMultisampleAuto = "auto";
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
    int samples;         // samples to ask the driver for
    std::string reason;  // why, for the log; empty when the window has what the game asks
};

// The policy: from the player's choice, the samples the game wants and the
// driver, the samples to ask for and the reason the log gives.
MultisampleDecision decideMultisample(const std::string& choice, int wanted,
                                      const MultisampleDriver& driver);

// The renderer of the default screen, asked before any window exists (Mesa
// answers through its GLX renderer query). A driver that cannot be asked
// counts as hardware with an empty name. Keep the probe until the window is
// made: the driver it loaded then stays loaded for the window.
class RendererProbe {
public:
    RendererProbe();
    ~RendererProbe();
    RendererProbe(const RendererProbe&) = delete;
    RendererProbe& operator=(const RendererProbe&) = delete;
    bool software = false;
    std::string renderer;

private:
    // The X display the question went through; the page's probe, which asks
    // the browser, has none.
    [[maybe_unused]] void* connection = nullptr;
};
