/*
 * Plays a recorded run through the rules without a window and compares its end with what its
 * header claims. The file is parsed first, then the world is built in the game's global objects
 * and the level is chosen; only then can the run be refused or played, as the refusal reads the
 * loaded map. The outcome comes back through the session's shared replayResult.
 */
#include "replay/replay_check.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>

#include <cstdio>
#include <cstdlib>

#include "effects/shader_system.h"
#include "effects/snowflake_system.h"
#include "map/map.h"
#include "penguins/penguin_system.h"
#include "platform/audio_engine.h"
#include "replay/level_identity.h"
#include "replay/replay_files.h"
#include "replay/replay_player.h"
#include "replay/replay_session.h"
#include "santa/santa.h"
#include "shell/command_line.h"
#include "shell/game_rules.h"
#include "shell/game_run.h"
#include "shell/system.h"
#include "sound/sound_music.h"

namespace {
// A game the rules never end (Santa standing still out of sight) stops
// here past the run's end: the recorded end was not reached.
constexpr int kTicksPastEnd = 1;

// Words both the played and the claimed end, so the two read alike in one message: "won" and 9135
// give "won in 9135 ticks".
std::string ending(const std::string& outcome, int ticks) {
    return outcome + " in " + std::to_string(ticks) + " ticks";
}
}  // namespace

bool replayBuildWorldWithoutWindow(const std::string& levelFile, std::string* why) {
    // Allegro applies these flags only to bitmaps made after the call, so it comes before any art
    // is loaded.
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    pSystem = new _System();
    pSanta = new _Santa();
    pSanta->loadGfx();
    pMap = new _Map();
    if (pMap->loadLevelFile(levelFile.empty() ? kFirstLevelFile : levelFile, why) != 0) {
        return false;
    }
    // Santa's place and the penguins both come from the map, so they wait until the level has
    // loaded.
    pMap->placeAtStart(&pSanta->x, &pSanta->y);
    pPenguinSystem = new _PenguinSystem();
    pPenguinSystem->spawnPenguins(pMap);
    pShaderSystem = new _ShaderSystem();
    pSnowflakeSystem = new _SnowflakeSystem();
    pSoundMusic = new _SoundMusic(createSilentAudioEngine());
    return true;
}

std::string replayRefusal(const Replay& replay) {
    if (replay.version != polarVersion()) {
        return std::string("this run was recorded by polar ") + replay.version +
               ", this is polar " + polarVersion() + ": its rules may differ, so it is not played";
    }
    // Reads both pMap and gameRun.level, so the map must be loaded and the level chosen before
    // this is called.
    const ReplayLevel level = levelIdentityOf(*pMap);
    if (replay.level != level.name) {
        return "this run was recorded on the level \"" + replay.level +
               "\", which this polar has not";
    }
    // The name alone is not enough: a level edited in place keeps its name, but its data gives
    // another hash.
    if (replay.levelData != level.dataHash) {
        return "this run was recorded on other data of the level \"" + replay.level + "\" (" +
               replay.levelData + ", this build's is " + level.dataHash + "), so it is not played";
    }
    return "";
}

bool replayLoad(const std::string& path, Replay* replay, std::string* why) {
    std::string text;
    std::string problem;
    if (!replayReadFile(path, &text, &problem) || !replayParse(text, replay, &problem)) {
        *why = "cannot play " + path + ": " + problem;
        return false;
    }
    return true;
}

ReplayCheck replayCheckRun(const Replay& replay) {
    ReplayCheck check;
    // In this mode replayGameBegins seeds the game from the run, so the mode and seed must be set
    // before play starts.
    replayPlayBack(replay, ReplayMode::kChecking);
    gameState = kStateStartScreen;
    startPlay();
    ReplayPlayer player(replay);
    // The second test stops a game that reports no end: with an end tick of 9135 the loop gives up
    // once the count is 9137.
    while (!player.ended() && gameRun.ticks <= replay.endTick + kTicksPastEnd) {
        player.prepareTick();
        player.runTick(false);
    }
    replayMode = ReplayMode::kRecording;
    check.resultLine = replayResult.line;
    const std::string played = ending(replayResult.outcome, replayResult.ticks);
    const std::string claimed = ending(replay.outcome, replay.ticks);
    // Tested first, because a game that has not ended has left no outcome or time to compare.
    if (!player.ended()) {
        check.status = kReplayCheckDiffers;
        check.problem = "the run did not end where it was recorded (tick " +
                        std::to_string(replay.endTick) + "); its header says " + claimed;
    } else if (replayResult.outcome != replay.outcome || replayResult.ticks != replay.ticks) {
        check.status = kReplayCheckDiffers;
        check.problem = "the run ended " + played + ", its header says " + claimed;
    } else {
        // A matching outcome and time are not enough: a snow switch at another tick still fails
        // the run.
        check.problem = player.snowDifference();
        check.status = check.problem.empty() ? kReplayCheckPassed : kReplayCheckDiffers;
    }
    return check;
}

int replayVerifyFile(const std::string& path, const std::string& levelFile) {
    Replay replay;
    std::string why;
    if (!replayLoad(path, &replay, &why)) {
        std::fprintf(stderr, "polar: %s\n", why.c_str());
        return kReplayCheckUnreadable;
    }
    if (!al_init() || !al_init_image_addon() || !al_init_primitives_addon()) {
        std::fputs("polar: the game library cannot start\n", stderr);
        return kReplayCheckUnreadable;
    }
    if (!replayBuildWorldWithoutWindow(levelFile, &why)) {
        std::fprintf(stderr, "polar: %s\n", why.c_str());
        return kReplayCheckRefused;
    }
    // Must come before replayRefusal: outside the campaign the level's name is made from the
    // map's, so a level "ice-1" is compared as "file_ice_1".
    gameRunChooseLevel(levelFile.empty() ? kResultsFirstLevel : kNoCampaignLevel);
    const std::string refusal = replayRefusal(replay);
    if (!refusal.empty()) {
        std::fprintf(stderr, "polar: %s: %s\n", path.c_str(), refusal.c_str());
        return kReplayCheckRefused;
    }
    const ReplayCheck check = replayCheckRun(replay);
    if (!check.resultLine.empty()) {
        std::printf("%s\n", check.resultLine.c_str());
    }
    if (check.status != kReplayCheckPassed) {
        std::fprintf(stderr, "polar: %s: %s\n", path.c_str(), check.problem.c_str());
    } else {
        std::printf("The run checks: %s, as its header says\n",
                    ending(replay.outcome, replay.ticks).c_str());
    }
    std::fflush(stdout);
    return check.status;
}
