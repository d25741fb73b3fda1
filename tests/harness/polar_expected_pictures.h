// What the game draws, drawn by the game's own code over a black
// window-sized picture and saved, for a test to compare with a screenshot.
// The texts are in the language the environment asks for, from the
// catalogues in the working directory's locale/, as the game chooses it.
// The text needs gfx/manaspc.ttf, read from the working directory.
#pragma once

namespace blackbox {

// polar_blackbox_helper message STATE OUT.png: the message of that state.
int message(int state, const char* out);

// polar_blackbox_helper startmenu SELECTION OUT.png: the start screen's
// menu with entry SELECTION (1 Play, 2 Exit) chosen, after the fade-in.
int startMenu(int selection, const char* out);

// polar_blackbox_helper paused OUT.png: what the pause draws over the game.
int paused(const char* out);

// polar_blackbox_helper victory TENTHS BEST NEWBEST OUT.png: the victory
// message with the game's time, the best time and, with NEWBEST 1, its mark.
int victory(int tenths, int bestTenths, bool newBest, const char* out);

// polar_blackbox_helper startbest BEST OUT.png: the best time as the start
// screen shows it.
int startBest(int bestTenths, const char* out);

// polar_blackbox_helper hud FISH LIVES OUT.png [RADAR]: the HUD of a game
// with these counters and radar reading.
int hud(int fish, int lives, const char* out, double radar);

// polar_blackbox_helper thanks INDEX X Y OUT.png: Santa's thanks line of
// the given dolphin with Santa at (x, y).
int thanks(int index, float x, float y, const char* out);

// polar_blackbox_helper dolphin INDEX RISE X Y OUT.png: the fed dolphin as
// Santa draws it beside him at (x, y), risen this far (0 to 1).
int dolphin(int index, double rise, float x, float y, const char* out);

}  // namespace blackbox
