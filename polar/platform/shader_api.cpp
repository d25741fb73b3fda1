#include "platform/shader_api.h"

#include <allegro5/allegro_opengl.h>
#include <allegro5/allegro_primitives.h>

namespace {
ALLEGRO_SHADER* allegroCreate() {
    return al_create_shader(ALLEGRO_SHADER_GLSL);
}

bool allegroUse(ALLEGRO_SHADER* shader) {
    return al_use_shader(shader);
}

// The library may keep a drawn quad in its vertex cache until a later draw;
// the quad must reach the graphics card while this tile's uniforms are set,
// and ending a held batch sends it.
void allegroDrawRegion(ALLEGRO_BITMAP* bitmap, float x, float y, float width, float height) {
    al_hold_bitmap_drawing(true);
    al_draw_bitmap_region(bitmap, x, y, width, height, x, y, 0);
    al_hold_bitmap_drawing(false);
}
ALLEGRO_BITMAP* allegroCreateSmoothTarget(int width, int height) {
    ALLEGRO_STATE state;
    al_store_state(&state, ALLEGRO_STATE_NEW_BITMAP_PARAMETERS);
    al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP | ALLEGRO_MIN_LINEAR | ALLEGRO_MAG_LINEAR |
                            ALLEGRO_NO_PRESERVE_TEXTURE);
    ALLEGRO_BITMAP* bitmap = al_create_bitmap(width, height);
    al_restore_state(&state);
    return bitmap;
}

ALLEGRO_BITMAP* allegroSetTarget(ALLEGRO_BITMAP* bitmap) {
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    al_set_target_bitmap(bitmap);
    return previous;
}

void allegroFillRegion(float x, float y, float width, float height) {
    ALLEGRO_STATE state;
    al_store_state(&state, ALLEGRO_STATE_BLENDER);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    al_draw_filled_rectangle(x, y, x + width, y + height, al_map_rgb_f(1, 1, 1));
    al_restore_state(&state);
}

// The library keeps a bitmap's rows in its texture from the bottom up, each
// pixel at its left edge, and pads the texture where the driver wants it.
void allegroTextureCoords(ALLEGRO_BITMAP* bitmap, float (&scale)[4]) {
    int textureWidth = 0;
    int textureHeight = 0;
    if (!al_get_opengl_texture_size(bitmap, &textureWidth, &textureHeight) || textureWidth <= 0 ||
        textureHeight <= 0) {
        textureWidth = al_get_bitmap_width(bitmap);
        textureHeight = al_get_bitmap_height(bitmap);
    }
    const auto width = static_cast<float>(textureWidth);
    const auto height = static_cast<float>(textureHeight);
    scale[0] = 1.0f / width;
    scale[1] = 0.0f;
    scale[2] = -1.0f / height;
    scale[3] = static_cast<float>(al_get_bitmap_height(bitmap)) / height;
}
}  // namespace

const ShaderApi kAllegroShaderApi = {
    allegroCreate,
    al_attach_shader_source_file,
    al_attach_shader_source,
    al_build_shader,
    al_destroy_shader,
    allegroUse,
    al_set_shader_bool,
    al_set_shader_int,
    al_set_shader_float,
    al_set_shader_float_vector,
    al_set_shader_int_vector,
    allegroDrawRegion,
    allegroCreateSmoothTarget,
    al_destroy_bitmap,
    allegroSetTarget,
    allegroFillRegion,
    al_set_shader_sampler,
    allegroTextureCoords,
};
