#include "platform/shader_api.h"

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
};
