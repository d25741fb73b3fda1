#pragma once

// The counters and the radar label over the picture; drawn once per frame of
// play, after the snow and before the fade overlay.
void drawHud();
