#pragma once

#include "mod_writer.h"

// "Jingle Bells" (James Lord Pierpont, 1857; public domain) arranged for
// four channels: a music-box lead, bass, chord stabs or a harmony line, and
// drums with sleigh bells, all on instrument samples synthesised here.
// Thirteen patterns of 7.68 seconds: an intro, the verse, and the chorus
// twice, about 100 seconds before the song starts over.
Module makeChristmasModule();
