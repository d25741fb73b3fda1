// The texture table: textures live in numbered slots so that particles can
// name theirs by number. Slot 0 holds "res/kz.png"; the rest stay empty.
#pragma once
#include <raylib.h>

constexpr int kTextureSlots = 255;

// Filled by Resources_Init after the window opens, emptied by Resources_Unload
// before it closes. A slot whose id is 0 is empty.
extern Texture2D textures[kTextureSlots];

void Resources_Init();
// A pointer to the slot, loaded or not; none for a number outside 0 to 254.
Texture2D* Resources_GetTexture(int slot);
void Resources_Unload();
