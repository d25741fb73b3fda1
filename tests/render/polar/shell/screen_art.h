#pragma once

#include <filesystem>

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
