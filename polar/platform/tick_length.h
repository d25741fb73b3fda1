#pragma once

// The game's tick: one every 1/60 + 0.0001 seconds, about 59.64 a second.
// Speeds, phases and the snow's clocks all count in it.
constexpr double kTickSeconds = 0.016766666666666666;
