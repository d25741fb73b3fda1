// Footprints: the print image with its tint colour and opacity, made fainter
// by "tint" so the prints read as soft hollows in the snow rather than stamps.
#ifdef GL_ES
precision mediump float;
#endif
uniform sampler2D al_tex;
uniform bool al_use_tex;
uniform float tint;
varying vec4 varying_color;
varying vec2 varying_texcoord;

void main()
{
    vec4 colour = varying_color;
    if (al_use_tex) {
        colour *= texture2D(al_tex, varying_texcoord);
    }
    // Images are stored with premultiplied alpha: colour and opacity scale
    // together. A little blue is kept back from the shadow of the print.
    gl_FragColor = colour * vec4(vec3(1.0 - tint) * vec3(0.9, 0.95, 1.0), 1.0 - tint);
}
