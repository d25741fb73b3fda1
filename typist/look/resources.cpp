/*
 * Fills, hands out pointers into and empties one fixed global table of textures.
 */
#include "look/resources.h"

Texture2D textures[kTextureSlots] = {};

void Resources_Init() {
    textures[0] = LoadTexture("res/kz.png");
}

Texture2D* Resources_GetTexture(int slot) {
    if (slot < 0 || slot >= kTextureSlots) {
        return nullptr;
    }
    return &textures[slot];
}

void Resources_Unload() {
    for (Texture2D& texture : textures) {
        UnloadTexture(texture);  // raylib skips empty slots
        // A zero id keeps a second unload from freeing it again.
        texture = Texture2D{};
    }
}
