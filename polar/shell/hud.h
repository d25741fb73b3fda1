#pragma once

// The radar, the lives and the fish over the picture; drawn once per frame of
// play, after the snow and before the fade overlay, so it darkens with it.
void drawHud();

// Width in pixels of the radar bar's visible part for a reading of 0 to 1.
float radarBarWidth(double radarLevel);
