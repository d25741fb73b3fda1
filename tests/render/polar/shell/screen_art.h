#pragma once

#include <filesystem>

#include "effects/snowflake_system.h"
#include "map/map.h"
#include "platform/present.h"
#include "santa/santa.h"
#include "shell/system.h"

// The art the title, the menus and the HUD draw, copied into the test's
// folder. Another suite of this program writes a stand-in title into the
// same folder: the shipped art is copied over it every time.
inline void provideScreenArt() {
    namespace fs = std::filesystem;
    const char* const fallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    fs::create_directories("gfx");
    const fs::path data = fs::path(TEST_DATA_DIR) / "gfx";
    for (const char* file : {"title.png", "snowflake.png", "icon_santa.png", "icon_fish.png"}) {
        fs::copy_file(data / file, fs::path("gfx") / file, fs::copy_options::overwrite_existing);
    }
    const fs::path font = data / "manaspc.ttf";
    fs::copy_file(fs::exists(font) ? font : fs::path(fallbackFont), kFontFile,
                  fs::copy_options::overwrite_existing);
}

// What the title and the menus draw with, made once for a suite: the art,
// the window (its timer's ticks kept out of the queue, so that a frame comes
// only when the test draws one), the title, Santa, the map and the snow.
inline void openScreenWorld() {
    provideScreenArt();
    pSystem = new _System();
    pSystem->init();
    al_unregister_event_source(pSystem->eventQueue, al_get_timer_event_source(pSystem->timer));
    pSystem->loadTitle();
    pSanta = new _Santa();
    pMap = new _Map();
    pSnowflakeSystem = new _SnowflakeSystem();
    windowDC = presentTakeWindow(pSystem->display);
}

// The system first, as the game releases it: the window goes before the
// objects' bitmaps.
inline void closeScreenWorld() {
    windowDC = nullptr;
    delete pSystem;
    pSystem = nullptr;
    delete pSanta;
    pSanta = nullptr;
    delete pMap;
    pMap = nullptr;
    delete pSnowflakeSystem;
    pSnowflakeSystem = nullptr;
}
