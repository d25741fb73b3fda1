#pragma once

#include <string>
#include <utility>
#include <vector>

#include "synth.h"

// The sound effects of typist, each with the name of its WAV under res/.
// Heard hundreds of times a minute, they are short and soft, and each keeps
// to a band of its own so that a listener (or a test) tells them apart: the
// click above 3 kHz, the chime between 1 and 2.1 kHz, the tick below 700 Hz.
std::vector<std::pair<std::string, Signal>> makeTypistEffects();
