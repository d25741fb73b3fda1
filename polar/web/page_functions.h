// What the game's browser units ask of the page, defined in JavaScript in
// page_library.js.
#pragma once

// The game's data folder in the page: page.js mounts the browser's storage
// there before the program starts. After a write there, Web_FlushSaves.
constexpr const char* kPageDataFolder = "/polar-data";

extern "C" {
// The WebGL renderer's name, "" when unknown; malloc'd, the caller frees it.
char* Web_RendererName();
// After a write in the data folder: copy it to the browser's storage.
void Web_FlushSaves();
// Returns at the browser's next animation frame; the browser runs meanwhile.
void Web_AwaitAnimationFrame();
}
