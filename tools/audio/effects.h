#pragma once

#include <string>
#include <utility>
#include <vector>

#include "synth.h"

constexpr int kEffectRate = 44100;

// The sound effects of polar, each with the name of its MP3 under audio/.
// The penguin alarm is a whole number of siren cycles that starts and ends
// on silence, so it loops without a click.
std::vector<std::pair<std::string, Signal>> makeEffects();
