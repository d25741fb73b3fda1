/*
 * Loads a level file into the shared map, rebuilds what stands on that map, and keeps the last
 * failure's text to draw over the window. Both the named file and other levels pass through
 * levelLoadInto, which needs pMap but skips the penguins, lights and Santa while those do not
 * exist yet. The path and the message are kept here between calls.
 */
#include "shell/level_file_play.h"

#include <allegro5/allegro_primitives.h>

#include "effects/shader_system.h"
#include "map/map.h"
#include "penguins/penguin_system.h"
#include "platform/game_log.h"
#include "platform/window_size.h"
#include "santa/santa.h"
#include "shell/game_rules.h"
#include "shell/system.h"

namespace {
std::string fileName;
std::string message;

constexpr float kMessageMargin = 8;
constexpr float kMessageLineHeight = 22;
constexpr size_t kMessageLineChars = 110;  // what the small font fits across the window
}  // namespace

void levelFileSet(const std::string& path) {
    fileName = path;
}

const std::string& levelFileName() {
    return fileName;
}

bool levelLoadInto(const std::string& path) {
    std::string problem;
    // Zero means success. Penguins, lights and Santa are touched only after it, so a failed load
    // leaves them alone.
    if (pMap->loadLevelFile(path, &problem) != 0) {
        message = problem;
        writeLog(("Level not loaded: " + problem).c_str(), kStatusOk);
        return false;
    }
    message.clear();
    writeLog(("Level loaded: " + path + " (" + pMap->levelName + ")").c_str(), kStatusOk);
    if (pPenguinSystem != nullptr) {
        // The old penguins go first so that they do not mix with the new level's, and the lights
        // follow because initPenguinLights works from the new penguins.
        pPenguinSystem->removePenguins();
        pPenguinSystem->spawnPenguins(pMap);
    }
    if (pShaderSystem != nullptr) {
        pShaderSystem->clearLevelLights();
        pShaderSystem->initMapLights(pMap);
        pShaderSystem->initPenguinLights(pPenguinSystem);
        pShaderSystem->useShader(kLightsShader);
        pShaderSystem->enableLight(kSantaLightSlot);
        pShaderSystem->unuseShader();
    }
    if (pSanta != nullptr) {
        pSanta->clearFootsteps();
        pMap->placeAtStart(&pSanta->x, &pSanta->y);
    }
    return true;
}

bool levelFileLoad() {
    return levelLoadInto(fileName);
}

bool levelFileTakeEvent(const ALLEGRO_EVENT& event) {
    if (fileName.empty() || event.type != ALLEGRO_EVENT_KEY_DOWN ||
        event.keyboard.keycode != ALLEGRO_KEY_F5) {
        return false;
    }
    // After a failed reload the game goes on without levelChanged, but the key still counts as
    // taken.
    if (levelFileLoad()) {
        levelChanged();
    }
    // Loading leaves no drawing target.
    pSystem->targetBackbuffer();
    return true;
}

const std::string& levelFileMessage() {
    return message;
}

void drawLevelFileMessage() {
    if (message.empty() || pSystem->fontSmall == nullptr) {
        return;
    }
    // Long messages wrap at spaces, a line of the small font each.
    std::vector<std::string> lines;
    std::string rest = message;
    while (rest.size() > kMessageLineChars) {
        size_t cut = rest.rfind(' ', kMessageLineChars);
        // Without a space, or with only a leading one, the line is cut hard at 110 characters. The
        // cut is never 0, so the rest shrinks on each turn and the loop ends.
        cut = cut == std::string::npos || cut == 0 ? kMessageLineChars : cut;
        lines.push_back(rest.substr(0, cut));
        rest = rest.substr(cut == kMessageLineChars ? cut : cut + 1);
    }
    lines.push_back(rest);
    // Two lines make 16 + 44 = 60 pixels.
    const float height = kMessageMargin * 2 + kMessageLineHeight * lines.size();
    al_draw_filled_rectangle(0, 0, kWindowWidth, height, al_map_rgba(60, 0, 0, 230));
    for (size_t i = 0; i < lines.size(); ++i) {
        pSystem->drawText(pSystem->fontSmall, al_map_rgb(255, 230, 120), kMessageMargin,
                          kMessageMargin + kMessageLineHeight * i, ALLEGRO_ALIGN_LEFT,
                          lines[i].c_str());
    }
}
