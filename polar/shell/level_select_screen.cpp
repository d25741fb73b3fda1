#include "shell/level_select_screen.h"

#include <string>

#include "effects/snowflake_system.h"
#include "lang/translate.h"
#include "map/map.h"
#include "platform/event_wait.h"
#include "platform/game_log.h"
#include "platform/pad.h"
#include "platform/window_mode.h"
#include "records/storage.h"
#include "replay/level_identity.h"
#include "replay/replay_check.h"
#include "replay/replay_files.h"
#include "replay/replay_session.h"
#include "replay/replay_watch.h"
#include "shell/game_events.h"
#include "shell/game_rules.h"
#include "shell/game_run.h"
#include "shell/level_file_play.h"
#include "shell/level_select.h"
#include "shell/menu_pointer.h"
#include "shell/sound_control.h"
#include "shell/start_screen.h"
#include "shell/system.h"

Campaign campaign;
int levelChosen = 1;

namespace {
// The rows under the title's line of text: the name from the left, the best
// to the right, its smaller letters lowered onto the name's line.
constexpr float kRowsTop = 390.0f;
constexpr float kRowHeight = 36.0f;
// The 30-pixel font's middle below a row's y.
constexpr float kRowMiddle = 15.0f;
constexpr float kStatusDrop = 6.0f;
constexpr float kNameX = 300.0f;
constexpr float kMarkerX = 270.0f;
constexpr float kStatusX = 980.0f;
constexpr float kHintX = 640.0f;
constexpr float kHintY = 684.0f;
constexpr const char* kHint = TR_NOOP("Space: play    Escape: back");
constexpr float kNameWidth = 420.0f;
constexpr float kStatusWidth = 250.0f;
constexpr float kHintWidth = 1200.0f;
constexpr float kHintHeight = 34.0f;
// A won level's row may have its best run to watch.
constexpr const char* kWatchHint = TR_NOOP("Space: play    B: watch the best run    Escape: back");

// B watches the chosen level's best run.
constexpr int kWatchKey = ALLEGRO_KEY_B;

constexpr const char* kLevelsFolder = "levels/";
// The level file the map holds: the first level's from start-up on.
std::string pathLoaded = kFirstLevelFile;
bool listDue = false;
bool shown = false;

}  // namespace

void drawLevelSelectRows(const LevelSelect& select) {
    const ALLEGRO_COLOR white = al_map_rgb(255, 255, 255);
    const ALLEGRO_COLOR highlight = al_map_rgb(255, 250, 100);
    const ALLEGRO_COLOR best = al_map_rgb(200, 220, 255);
    const ALLEGRO_COLOR locked = al_map_rgb(110, 120, 140);
    for (const LevelRow& row : select.rows) {
        const float y = kRowsTop + kRowHeight * static_cast<float>(row.level - 1);
        const bool chosen = row.level == select.chosen;
        ALLEGRO_COLOR nameColour = row.open ? white : locked;
        if (chosen) {
            nameColour = highlight;
            pSystem->drawText(pSystem->font, highlight, kMarkerX, y, ALLEGRO_ALIGN_RIGHT, ">");
        }
        // The campaign's own names are in the catalogue; a level maker's
        // name stays as written.
        const std::string name = std::to_string(row.level) + ". " + Tr(row.name.c_str());
        pSystem->drawTextIn(pSystem->font, nameColour,
                            textPlaceLeft(kNameX, y, kNameWidth, kRowHeight), name.c_str());
        pSystem->drawTextIn(
            pSystem->fontSmall, row.won ? best : locked,
            textPlaceRight(kStatusX, y + kStatusDrop, kStatusWidth, kRowHeight - kStatusDrop),
            row.status.c_str());
    }
    const bool won = select.chosen >= 1 && select.chosen <= static_cast<int>(select.rows.size()) &&
                     select.rows[static_cast<size_t>(select.chosen - 1)].won;
    pSystem->drawTextIn(pSystem->fontSmall, locked,
                        textPlaceCentred(kHintX, kHintY, kHintWidth, kHintHeight),
                        Tr(won ? kWatchHint : kHint));
}

namespace {

void logWarnings(Campaign* read) {
    for (const std::string& warning : read->warnings) {
        writeLog(warning.c_str(), kStatusOk);
    }
    read->warnings.clear();
}

// Back from watching a level's best run: the list again, on that level, and
// the next game from the level's start.
void backFromWatching(int level) {
    replayKeepFiles = true;
    levelChanged();
    levelChosen = level;
    listDue = true;
}

// The chosen level's best run, watched in the window as `polar --replay`
// plays it; false, with a log line, when the level has none that plays.
bool watchBest(int level) {
    if (!levelLoad(level)) {
        return false;
    }
    gameRunChooseLevel(level);
    const std::string name = bestReplayFileName(levelIdentityOf(*pMap).name);
    Replay best;
    std::string why;
    if (!replayLoad(storagePath(name.c_str()), &best, &why)) {
        writeLog(("No best run to watch: " + why).c_str(), kStatusOk);
        return false;
    }
    const std::string refusal = replayRefusal(best);
    if (!refusal.empty()) {
        writeLog(("Replay refused: " + refusal).c_str(), kStatusOk);
        return false;
    }
    writeLog(("Playing back " + name).c_str(), kStatusOk);
    replayKeepFiles = false;
    replayWatchBegin(best, [level] { backFromWatching(level); });
    return true;
}

bool play(LevelSelect* select, LevelSelectExit* exit) {
    if (!levelLoad(select->chosen)) {
        return false;
    }
    gameRunChooseLevel(select->chosen);
    startPlay();
    *exit = LevelSelectExit::kPlay;
    return true;
}

// Pointing at a row chooses it, a click plays it (an open one), the wheel
// moves the cursor.
bool takePointer(const PointerInput& pointer, LevelSelect* select, LevelSelectExit* exit) {
    pSystem->redraw = true;
    if (pointer.kind == PointerInput::Kind::kWheel) {
        levelSelectMove(select, -pointer.wheel);
        levelChosen = select->chosen;
        return false;
    }
    const int row = menuRowAt(pointer.y, kRowsTop + kRowMiddle, kRowHeight,
                              static_cast<int>(select->rows.size()));
    if (row < 0) {
        return false;
    }
    select->chosen = row + 1;
    levelChosen = select->chosen;
    return pointer.kind == PointerInput::Kind::kClick && levelSelectTake(*select) > 0 &&
           play(select, exit);
}

// One event of the list's loop; true when the list is left.
bool takeEvent(const ALLEGRO_EVENT& event, LevelSelect* select, LevelSelectExit* exit) {
    const PointerInput pointer = pointerInputOf(event);
    if (pointer.kind != PointerInput::Kind::kNone) {
        return takePointer(pointer, select, exit);
    }
    if (event.type == ALLEGRO_EVENT_KEY_DOWN && event.keyboard.keycode == kWatchKey) {
        const int level = levelSelectTake(*select);
        if (level > 0 && watchBest(level)) {
            *exit = LevelSelectExit::kPlay;
            return true;
        }
        pSystem->redraw = true;
        return false;
    }
    for (const ControlCommand& command : controlCommandsOf(event)) {
        const LevelSelectAction action = levelSelectTakeCommand(select, command);
        levelChosen = select->chosen;
        if (action == LevelSelectAction::kBack) {
            *exit = LevelSelectExit::kBack;
            return true;
        }
        if (action == LevelSelectAction::kPlay && play(select, exit)) {
            return true;
        }
        if (action == LevelSelectAction::kNone && command.command != Command::kSantaKeyDown) {
            soundControlTake(command.command);
        }
    }
    pSystem->redraw = true;
    return false;
}

// The list's loop (runLevelSelect).
LevelSelectExit runLevelSelectLoop() {
    LevelSelect select = levelSelectMake(campaign, resultsBook, levelChosen);
    levelChosen = select.chosen;
    pSystem->redraw = true;
    while (pSystem->running) {
        ALLEGRO_EVENT event;
        if (waitForEvent(pSystem->eventQueue, &event, kEventWaitSeconds)) {
            if (windowModeTakeEvent(pSystem->display, event, kWindowWidth, kWindowHeight)) {
                continue;
            }
            LevelSelectExit exit = LevelSelectExit::kBack;
            switch (event.type) {
                case ALLEGRO_EVENT_TIMER:
                    soundControlTick();
                    pSnowflakeSystem->update(pMap);
                    pSystem->redraw = true;
                    break;
                case ALLEGRO_EVENT_DISPLAY_CLOSE:
                    pSystem->running = false;
                    return LevelSelectExit::kClosed;
                case ALLEGRO_EVENT_JOYSTICK_CONFIGURATION:
                    padReconfigure();
                    gameControls.forgetAll();
                    break;
                default:
                    if (takeEvent(event, &select, &exit)) {
                        return exit;
                    }
                    break;
            }
        }
        if (pSystem->redraw && al_is_event_queue_empty(pSystem->eventQueue)) {
            drawTitleFrame([&select] { drawLevelSelectRows(select); });
        }
    }
    return LevelSelectExit::kClosed;
}
}  // namespace

void levelSelectLoad() {
    campaign = campaignLoad(kCampaignFileName);
    logWarnings(&campaign);
    levelChosen = campaignNextLevel(campaign, resultsBook);
}

void levelSelectAfterWonGame(int wonLevel) {
    if (wonLevel == kNoCampaignLevel) {
        return;  // a level maker's file: back to the start screen
    }
    levelChosen = levelSelectAfterWin(campaign, wonLevel);
    listDue = true;
}

bool levelSelectDue() {
    const bool due = listDue;
    listDue = false;
    return due;
}

bool levelLoad(int level) {
    const std::string& file = campaign.levels[static_cast<size_t>(level - 1)].file;
    const std::string path = file == kBuiltInLevelFile ? kFirstLevelFile : kLevelsFolder + file;
    if (path == pathLoaded) {
        return true;  // the world of that file is the one there
    }
    // A file that cannot be played keeps the level that was there; the list
    // stays, with the message over it.
    const bool loaded = levelLoadInto(path);
    pSystem->targetBackbuffer();
    if (!loaded) {
        return false;
    }
    pathLoaded = path;
    levelChanged();
    return true;
}

bool levelSelectShown() {
    return shown;
}

LevelSelectExit runLevelSelect() {
    shown = true;
    const LevelSelectExit exit = runLevelSelectLoop();
    shown = false;
    return exit;
}
