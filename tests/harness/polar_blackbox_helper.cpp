// What the polar black-box tests need to know about the game beyond what a
// player sees, worked out with the game's own code:
//
//   polar_blackbox_helper route
//       Run in a folder laid out as the game's working directory. Plays the
//       built-in level headless from the moment "Play" is chosen and prints
//       the arrow keys that walk Santa from his start into open water
//       without a penguin seeing him, as lines "hold KEY TICKS" (hold KEY
//       for TICKS ticks, then release it), the last one ending in the sea.
//       Exits 1 when no such route is found.
//   polar_blackbox_helper message STATE OUT.png
//       Renders the message of the given state as the game draws it over a
//       black picture into OUT.png (1280 x 720), using gfx/manaspc.ttf.
//   polar_blackbox_helper paused OUT.png | victory TENTHS BEST NEWBEST OUT.png |
//                         startbest BEST OUT.png
//       What the pause draws, the victory message with the game's time and
//       the best (times in tenths of a second), the start screen's best
//       time, each over black.
//   polar_blackbox_helper plan seen|dolphin|game [LEVEL]
//       Plans a route (see "Routes planned around the penguins" below) to a
//       place where a penguin sees Santa, to the first dolphin fed, or to both
//       fed and the game won, on the level file (the first level unless
//       given), and prints it as a script.
//   polar_blackbox_helper check seen|dolphin|game SCRIPT [LEVEL]
//       Replays a script with starts and holds that drift; exits 1 if any fails.
//   polar_blackbox_helper record SCRIPT OUT.replay [TAIL [keep]]
//       Plays a script from "Play" as the game records it and writes the run
//       as a replay file (polar_route_record.h).
//   polar_blackbox_helper hud FISH LIVES OUT.png [RADAR] | thanks INDEX X Y OUT.png
//       The HUD (radar reading 0 unless given), or Santa's thanks line with
//       Santa at (X, Y), over black.
//   polar_blackbox_helper maskdiff SHOT.png EXPECTED.png
//       Of EXPECTED's bright pixels, how many SHOT shows otherwise.
//   polar_blackbox_helper dolphin INDEX RISE X Y OUT.png
//       The fed dolphin drawn beside Santa at (X, Y), risen RISE (0 to 1).
//   polar_blackbox_helper shapematch SHOT.png SHAPE.png
//       How well SHOT shows the picture drawn in SHAPE (a correlation, -1..1).
//   polar_blackbox_helper maskfind SHOT.png EXPECTED.png RANGE
//       The same at the best of the shifts up to RANGE pixels each way:
//       prints the shift, the wrong count and how many were compared.
//   polar_blackbox_helper okmap [LEVEL] | pixels X Y
//       Diagnostics: where routes may go (. free, D a penguin's reach, W wall,
//       ~ sea or off the level), and one row of collision pixels.
//   polar_blackbox_helper art DIR
//       Writes stand-in art under DIR/gfx: every image the game loads, in
//       plain colours, so the game can be run before the shipped art exists.
//
// Each subcommand lives in a unit of its own, named for what it does; this
// file only reads the command line.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "lang/language.h"
#include "map/map.h"
#include "polar_expected_pictures.h"
#include "polar_picture_checks.h"
#include "polar_route_map.h"
#include "polar_route_planner.h"
#include "polar_route_record.h"
#include "polar_route_replay.h"
#include "polar_sea_route.h"
#include "polar_stand_in_art.h"
#include "shell/player_language.h"

int main(int argc, char** argv) {
    if (!al_init() || !al_init_image_addon() || !al_init_primitives_addon()) {
        std::fprintf(stderr, "cannot start Allegro\n");
        return 2;
    }
    // The pictures' texts in the language the game would speak here.
    lang::useLanguage(kPolarCatalogue, "");
    if (argc == 2 && std::strcmp(argv[1], "route") == 0) {
        return blackbox::route();
    }
    if (argc == 4 && std::strcmp(argv[1], "message") == 0) {
        return blackbox::message(std::atoi(argv[2]), argv[3]);
    }
    if (argc == 4 && std::strcmp(argv[1], "startmenu") == 0) {
        return blackbox::startMenu(std::atoi(argv[2]), argv[3]);
    }
    if (argc == 3 && std::strcmp(argv[1], "paused") == 0) {
        return blackbox::paused(argv[2]);
    }
    if (argc == 6 && std::strcmp(argv[1], "victory") == 0) {
        return blackbox::victory(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]) != 0,
                                 argv[5]);
    }
    if (argc == 4 && std::strcmp(argv[1], "startbest") == 0) {
        return blackbox::startBest(std::atoi(argv[2]), argv[3]);
    }
    if (argc == 3 && std::strcmp(argv[1], "art") == 0) {
        return blackbox::art(argv[2]);
    }
    if (argc == 4 && std::strcmp(argv[1], "pixels") == 0) {
        return blackbox::pixels(std::atoi(argv[2]), std::atoi(argv[3]));
    }
    if ((argc == 2 || argc == 3) && std::strcmp(argv[1], "okmap") == 0) {
        return blackbox::okmap(argc == 3 ? argv[2] : kFirstLevelFile);
    }
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "plan") == 0) {
        return blackbox::plan(argv[2], argc == 4 ? argv[3] : kFirstLevelFile);
    }
    if (argc >= 4 && argc <= 6 && std::strcmp(argv[1], "record") == 0) {
        return blackbox::record(argv[2], argv[3], argc >= 5 ? std::atoi(argv[4]) : 0,
                                argc == 6 && std::strcmp(argv[5], "keep") == 0);
    }
    if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "check") == 0) {
        return blackbox::check(argv[2], argv[3], argc == 5 ? argv[4] : kFirstLevelFile);
    }
    if ((argc == 5 || argc == 6) && std::strcmp(argv[1], "hud") == 0) {
        return blackbox::hud(std::atoi(argv[2]), std::atoi(argv[3]), argv[4],
                             argc == 6 ? std::strtod(argv[5], nullptr) : 0.0);
    }
    if (argc == 6 && std::strcmp(argv[1], "thanks") == 0) {
        return blackbox::thanks(std::atoi(argv[2]), std::strtof(argv[3], nullptr),
                                std::strtof(argv[4], nullptr), argv[5]);
    }
    if (argc == 7 && std::strcmp(argv[1], "dolphin") == 0) {
        return blackbox::dolphin(std::atoi(argv[2]), std::strtod(argv[3], nullptr),
                                 std::strtof(argv[4], nullptr), std::strtof(argv[5], nullptr),
                                 argv[6]);
    }
    if (argc == 4 && std::strcmp(argv[1], "shapematch") == 0) {
        return blackbox::shapematch(argv[2], argv[3]);
    }
    if (argc == 5 && std::strcmp(argv[1], "maskfind") == 0) {
        return blackbox::maskfind(argv[2], argv[3], std::atoi(argv[4]));
    }
    if (argc == 4 && std::strcmp(argv[1], "maskdiff") == 0) {
        return blackbox::maskdiff(argv[2], argv[3]);
    }
    std::fprintf(
        stderr,
        "usage: %s route | message STATE OUT.png | paused OUT.png |"
        " victory TENTHS BEST NEWBEST OUT.png | startbest BEST OUT.png | art DIR | plan "
        "seen|dolphin|game |"
        " check seen|dolphin|game SCRIPT [LEVEL] | record SCRIPT OUT.replay [TAIL [keep]] | hud "
        "FISH LIVES OUT.png [RADAR] |"
        " thanks INDEX X Y OUT.png | maskdiff SHOT.png EXPECTED.png |"
        " maskfind SHOT.png EXPECTED.png RANGE | dolphin INDEX RISE X Y OUT.png |"
        " shapematch SHOT.png SHAPE.png\n",
        argv[0]);
    return 2;
}
