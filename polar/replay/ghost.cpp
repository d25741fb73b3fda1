/*
 * Shows the best run's path beside the game being played and times the two against each other at
 * each dolphin fed. One path and one note are held here for the whole program. ghostGameBegins has
 * to run first for each game, because it replaces the path that the tick and drawing functions
 * then read. An empty path stands for "no ghost", so those functions need no separate flag.
 */
#include "replay/ghost.h"

#include <allegro5/allegro_font.h>

#include <cmath>

#include "map/map.h"
#include "records/storage.h"
#include "replay/replay_files.h"
#include "replay/replay_format.h"
#include "santa/santa.h"
#include "shell/game_run.h"
#include "shell/settings_store.h"
#include "shell/system.h"

namespace {
constexpr float kGhostAlpha = 0.35f;
// About three seconds.
constexpr int kNoteTicks = 180;
constexpr float kNoteX = 640;
constexpr float kNoteY = 120;

GhostTrack track;
std::string note;
int noteTicks = 0;
}  // namespace

std::string ghostFileName(const std::string& level) {
    return level + "-best.ghost";
}

void ghostGameBegins(const std::string& level) {
    // Cleared before anything is read, so that an early return leaves no ghost rather than the
    // last game's.
    track = GhostTrack{};
    note.clear();
    noteTicks = 0;
    const std::string best = bestReplayFileName(level);
    const std::string ghost = ghostFileName(level);
    std::string replayText;
    std::string ghostText;
    std::string why;
    if (!replayReadFile(storagePath(best.c_str()), &replayText, &why) ||
        !replayReadFile(storagePath(ghost.c_str()), &ghostText, &why)) {
        return;  // no best run yet
    }
    // The hash of the replay's bytes ties the ghost to that very run: one left over from another
    // run is refused. A failed parse may have filled part of the track, hence the clearing.
    if (!ghostParse(ghostText, replayHash(replayText.data(), replayText.size()), &track, &why)) {
        track = GhostTrack{};
    }
}

void ghostNoteTick(int tick, bool dolphinJustFed, int dolphinIndex) {
    // Counts down before the early return below, so a note also runs out on ticks when no dolphin
    // is fed.
    if (noteTicks > 0) {
        noteTicks -= 1;
    }
    if (!dolphinJustFed || dolphinIndex < 0 ||
        static_cast<size_t>(dolphinIndex) >= track.fedTicks.size()) {
        return;
    }
    note = ghostSplitText(tick, track.fedTicks[static_cast<size_t>(dolphinIndex)]);
    noteTicks = kNoteTicks;
}

bool ghostTakeEvent(const ALLEGRO_EVENT& event) {
    if (event.type != ALLEGRO_EVENT_KEY_DOWN || event.keyboard.keycode != ALLEGRO_KEY_G) {
        return false;
    }
    // A player who gave G to an action keeps it for that action; the
    // options screen still shows and hides the ghost.
    Action action;
    if (keyMapActionOf(playerSettings.controls.keys, ALLEGRO_KEY_G, &action)) {
        return false;
    }
    // The copy must be taken before the flip, because the store is given the old settings to save
    // the change from.
    const PlayerSettings before = playerSettings;
    playerSettings.ghost = !playerSettings.ghost;
    settingsStoreSave(before);
    return true;
}

void drawGhost() {
    if (!playerSettings.ghost || !gameRun.running) {
        return;
    }
    // The game's tick is the index into the path. Once this game lasts longer than the best run,
    // the ghost is no longer drawn, but a note still can be.
    const size_t tick = static_cast<size_t>(gameRun.ticks);
    ALLEGRO_BITMAP* image = pSanta->images[kSlotIdle];
    if (tick < track.x.size() && image != nullptr) {
        // Facing the way it last went sideways, as Santa does.
        int flip = 0;
        // Walks back to the last sideways move. With x at 10, 12, 11, 11 and tick 3, the step into
        // 3 is 0 and the step into 2 is -1, so the image is flipped. A path with no sideways move
        // so far stays unflipped.
        for (size_t i = tick; i > 0; --i) {
            if (track.x[i] != track.x[i - 1]) {
                flip = track.x[i] < track.x[i - 1] ? ALLEGRO_FLIP_HORIZONTAL : 0;
                break;
            }
        }
        const float x = static_cast<float>(track.x[tick]) - pMap->camX;
        const float y = static_cast<float>(track.y[tick]) - pMap->camY;
        // The colour is scaled together with the alpha, as premultiplied blending, Allegro's
        // default, expects.
        al_draw_tinted_bitmap(
            image, al_map_rgba_f(kGhostAlpha, kGhostAlpha, kGhostAlpha, kGhostAlpha), x, y, flip);
    }
    if (noteTicks > 0) {
        // The colour follows the sign ghostSplitText writes first, so an exact tie, "+0:00.0", is
        // drawn as behind.
        const bool ahead = !note.empty() && note[0] == '-';
        pSystem->drawText(pSystem->font,
                          ahead ? al_map_rgb(120, 255, 120) : al_map_rgb(255, 120, 120), kNoteX,
                          kNoteY, ALLEGRO_ALIGN_CENTRE, note.c_str());
    }
}

const GhostTrack& ghostShown() {
    return track;
}

// The text stays in note after its time is up, so noteTicks decides; the static empty string gives
// the reference something lasting to refer to.
const std::string& ghostNote() {
    static const std::string none;
    return noteTicks > 0 ? note : none;
}
