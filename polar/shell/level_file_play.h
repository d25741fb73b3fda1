#pragma once

#include <allegro5/allegro.h>

#include <string>

// polar --level FILE: the one level file a level maker plays, read again
// with F5 while the game runs. A file that cannot be played leaves the level
// that was there, and its message shows on screen and goes to the log.

// The file the command line named; empty in ordinary play.
void levelFileSet(const std::string& path);
const std::string& levelFileName();

// Reads the file into the map and builds the penguins and lights on it. On
// failure the level stays as it was and the message shows; false then.
bool levelFileLoad();
// The same for any level file: the campaign's levels load through it.
bool levelLoadInto(const std::string& path);

// F5, while a file is named: reads it again and starts the game over on it.
// True when the event was taken.
bool levelFileTakeEvent(const ALLEGRO_EVENT& event);

// The last failed load's message, shown until a load succeeds; empty when
// there is none.
const std::string& levelFileMessage();
// Draws the message, if any, over the top of the window.
void drawLevelFileMessage();
