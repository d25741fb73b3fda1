// What the game's browser units ask of the page, defined in JavaScript in
// page_library.js.
#pragma once

extern "C" {
// Starts catching Escape; Web_TakeEscape then says (1) whether it went down
// since the last call, and forgets it.
void Web_CatchEscape();
int Web_TakeEscape();
// The WebGL renderer's name, "" when unknown; malloc'd, the caller frees it.
char* Web_RendererName();
// Under Asyncify only: returns at the browser's next animation frame.
void Web_WaitForAnimationFrame();
// After a write in the save folder: copy it to the browser's storage.
void Web_FlushSaves();
// Loads the page again once the storage writes have landed.
void Web_RestartPage();
// 1 when the last copy of the save folder to the browser's storage failed.
int Web_StorageFailed();
// Shows a message on the page itself, over the canvas, for players who never
// open the console.
void Web_ShowMessage(const char* text);
}
