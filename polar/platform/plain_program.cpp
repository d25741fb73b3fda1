/*
 * Builds a small GLSL pixel program on first use, pairs it with Allegro's default vertex program
 * and makes it current for the target bitmap. Callers draw between a successful use() and done().
 * The shader pointer and the failed flag record three states: not built yet, ready, or given up
 * until release() resets both.
 */
#include "platform/plain_program.h"

namespace {
// The library's own vertex program feeds these: the vertex colour and the
// texture coordinates, with the texture as al_tex.
const char* const kTexturedSource = R"(#ifdef GL_ES
precision lowp float;
#endif
uniform sampler2D al_tex;
varying vec4 varying_color;
varying vec2 varying_texcoord;
void main() {
    gl_FragColor = varying_color * texture2D(al_tex, varying_texcoord);
}
)";

const char* const kColouredSource = R"(#ifdef GL_ES
precision lowp float;
#endif
varying vec4 varying_color;
void main() {
    gl_FragColor = varying_color;
}
)";
}  // namespace

PlainProgram::PlainProgram(Kind programKind) : kind(programKind) {}

PlainProgram::~PlainProgram() {
    release();
}

// Clearing failed as well lets a program that could not be built be tried again, for instance on a
// new display.
void PlainProgram::release() {
    if (shader != nullptr) {
        al_destroy_shader(shader);
    }
    shader = nullptr;
    failed = false;
}

bool PlainProgram::use() {
    // Drawing into a memory bitmap runs no pixel program at all.
    ALLEGRO_BITMAP* target = al_get_target_bitmap();
    // Checked before building, so a call without a display or on a memory bitmap does not set
    // failed.
    if (target == nullptr || al_get_current_display() == nullptr ||
        (al_get_bitmap_flags(target) & ALLEGRO_MEMORY_BITMAP) != 0) {
        return false;
    }
    if (shader == nullptr && !failed) {
        shader = al_create_shader(ALLEGRO_SHADER_GLSL);
        const bool built =
            shader != nullptr &&
            al_attach_shader_source(
                shader, ALLEGRO_VERTEX_SHADER,
                al_get_default_shader_source(ALLEGRO_SHADER_GLSL, ALLEGRO_VERTEX_SHADER)) &&
            al_attach_shader_source(shader, ALLEGRO_PIXEL_SHADER,
                                    kind == Kind::kTextured ? kTexturedSource : kColouredSource) &&
            al_build_shader(shader);
        if (!built) {
            // A shader that was created but did not attach or build is destroyed here, so a
            // non-null pointer always means a built program.
            if (shader != nullptr) {
                al_destroy_shader(shader);
            }
            shader = nullptr;
            failed = true;
        }
    }
    return shader != nullptr && al_use_shader(shader);
}

void PlainProgram::done() {
    // Acts on the current target bitmap, so call it before switching targets.
    al_use_shader(nullptr);
}
