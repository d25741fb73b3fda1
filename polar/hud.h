#pragma once

// The counters and the radar over the picture; once per frame of play.
void drawHud();
