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
//
// Where even that costs too much (a browser's software renderer), the sums
// go into a light map of a quarter of the window's resolution, LIGHT_MAP
// window pixels to a texel: the tile builds get LIGHT_MAP defined too and
// write each texel's softened sum, halved to fit, at the window point the
// texel stands for; the build with FROM_LIGHT_MAP then lights the scene in
// one draw, reading the sums back smoothly from lightMap. A pool fades
// without a kink, so the pixels stay within a level or two of the sums
// taken per pixel.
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
#ifdef FROM_LIGHT_MAP
uniform sampler2D lightMap;
// Where a window point is read in lightMap: u = x·[0] + [1],
// v = y·[2] + [3].
uniform vec4 lightMapCoords;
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
#ifdef FROM_LIGHT_MAP
    vec2 mapAt = varying_screen * lightMapCoords.xz + lightMapCoords.yw;
    vec3 light = 2.0 * texture2D(lightMap, mapAt).rgb;
#else
    // The pixel's centre, exactly: interpolation across quads of different
    // sizes differs in the last bits, and tiles must match the whole draw.
    vec2 p = floor(varying_screen) + 0.5;
#ifdef LIGHT_MAP
    // The texel's point in the window: texel i stands for window point
    // LIGHT_MAP·i, so every pixel lies between the points of two texels.
    p = floor(varying_screen) * float(LIGHT_MAP);
#endif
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
    // Overlapping pools saturate softly instead of burning to white.
    light = light / (1.0 + 0.5 * light);
#endif
#ifdef LIGHT_MAP
    // Softened sums stay below 2.
    gl_FragColor = vec4(0.5 * light, 1.0);
#else
    vec4 scene = varying_color * texture2D(al_tex, varying_texcoord);
    vec3 ambient = mix(NIGHT, DUSK, clamp(daylight / 3.0, 0.0, 1.0));
    vec3 lit = scene.rgb * (ambient + 1.4 * light);
    // A faint glow of the light itself, so pools read on dark ground too.
    lit += 0.12 * light * light;
    gl_FragColor = vec4(lit, scene.a);
#endif
}
