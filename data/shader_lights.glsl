// Lights the finished scene: a cool night ambient that follows "daylight"
// (0 in the heaviest snow, 3 under a clear sky) plus up to 32 point lights.
//
// Each alive slot has its position (lightX, lightY), power and colour. The
// game works out once, from power and colour, how the light looks: its
// falloff (1 / reach², reach 1.5 pixels per unit of power), its colour at the
// centre and at the rim, both scaled by its strength; those come in as
// lightFalloff, lightCore and lightEdge.
//
// A light adds exactly nothing beyond its reach. So the game also builds this
// file with TILE_LIGHTS defined (0 to 8) and draws the scene in screen tiles,
// each through the build made for the number of lights that reach it, with
// those lights packed in slot order into tileShape (x, y, falloff), tileCore
// and tileEdge: the same terms in the same order as the walk over all 32
// slots, hence the same pixels, without paying for lights that are not there
// (a software renderer runs every branch of a pixel shader).
#ifdef GL_ES
precision highp float;
#endif
uniform sampler2D al_tex;
uniform bool lightAlive[32];
uniform float lightX[32];
uniform float lightY[32];
uniform float lightPower[32];
uniform vec3 lightDiffuse[32];
uniform float lightFalloff[32];
uniform vec3 lightCore[32];
uniform vec3 lightEdge[32];
uniform float daylight;
#ifdef TILE_LIGHTS
#if TILE_LIGHTS > 0
uniform vec4 tileShape[TILE_LIGHTS];
uniform vec3 tileCore[TILE_LIGHTS];
uniform vec3 tileEdge[TILE_LIGHTS];
#endif
#endif
varying vec4 varying_color;
varying vec2 varying_texcoord;
varying vec2 varying_screen;

const vec3 NIGHT = vec3(0.05, 0.07, 0.16);
const vec3 DUSK = vec3(0.34, 0.42, 0.64);

vec3 lightAt(vec2 p, vec2 position, float falloff, vec3 core, vec3 edge)
{
    vec2 d = p - position;
    float f = max(1.0 - dot(d, d) * falloff, 0.0);
    f *= f;
    return mix(edge, core, f) * f;
}

void main()
{
    vec4 scene = varying_color * texture2D(al_tex, varying_texcoord);
    // The pixel's centre, exactly: interpolation across quads of different
    // sizes differs in the last bits, and tiles must match the whole draw.
    vec2 p = floor(varying_screen) + 0.5;
    vec3 light = vec3(0.0);
#ifdef TILE_LIGHTS
#if TILE_LIGHTS > 0
    for (int k = 0; k < TILE_LIGHTS; k++) {
        light += lightAt(p, tileShape[k].xy, tileShape[k].z, tileCore[k], tileEdge[k]);
    }
#endif
#else
    for (int i = 0; i < 32; i++) {
        if (lightAlive[i]) {
            light += lightAt(p, vec2(lightX[i], lightY[i]), lightFalloff[i], lightCore[i],
                             lightEdge[i]);
        }
    }
#endif
    vec3 ambient = mix(NIGHT, DUSK, clamp(daylight / 3.0, 0.0, 1.0));
    // Overlapping pools saturate softly instead of burning to white.
    light = light / (1.0 + 0.5 * light);
    vec3 lit = scene.rgb * (ambient + 1.4 * light);
    // A faint glow of the light itself, so pools read on dark ground too.
    lit += 0.12 * light * light;
    gl_FragColor = vec4(lit, scene.a);
}
