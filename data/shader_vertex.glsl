// Shared by the lighting and the footprint programs: Allegro's own vertex
// stage, plus the pixel's place on the target (window pixels, y down) for the
// lights, which works the same on the window and on an off-screen bitmap.
attribute vec4 al_pos;
attribute vec4 al_color;
attribute vec2 al_texcoord;
uniform mat4 al_projview_matrix;
uniform bool al_use_tex_matrix;
uniform mat4 al_tex_matrix;
varying vec4 varying_color;
varying vec2 varying_texcoord;
varying vec2 varying_screen;

void main()
{
    varying_color = al_color;
    if (al_use_tex_matrix) {
        vec4 uv = al_tex_matrix * vec4(al_texcoord, 0.0, 1.0);
        varying_texcoord = uv.xy;
    } else {
        varying_texcoord = al_texcoord;
    }
    varying_screen = al_pos.xy;
    gl_Position = al_projview_matrix * al_pos;
}
