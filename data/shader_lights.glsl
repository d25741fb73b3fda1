// Lights the finished scene: a cool night ambient that follows "daylight"
// (0 in the heaviest snow, 3 under a clear sky) plus up to 32 point lights.
//
// Each alive slot has its position (lightX, lightY), power and colour. The
// game works out once, from power and colour, how the light looks: its
// falloff (1 / reach², reach 1.5 pixels per unit of power), its colour at the
// centre and at the rim, both scaled by its strength; those come in as
// lightFalloff, lightCore and lightEdge. A light adds exactly nothing beyond
// its reach, so the game draws the scene in screen tiles and, with "tiled"
// set, passes only the lights that reach the tile, packed in slot order into
// tileShape (x, y, falloff), tileCore and tileEdge: the same terms in the
// same order as the walk over all 32 slots, hence the same pixels, at a
// fraction of the cost.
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
uniform bool tiled;
uniform int tileLightCount;
uniform vec4 tileShape[8];
uniform vec3 tileCore[8];
uniform vec3 tileEdge[8];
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
    if (tiled) {
        for (int k = 0; k < 8; k++) {
            if (k < tileLightCount) {
                light += lightAt(p, tileShape[k].xy, tileShape[k].z, tileCore[k], tileEdge[k]);
            }
        }
    } else {
        for (int i = 0; i < 32; i++) {
            if (lightAlive[i]) {
                light += lightAt(p, vec2(lightX[i], lightY[i]), lightFalloff[i], lightCore[i],
                                 lightEdge[i]);
            }
        }
    }
    vec3 ambient = mix(NIGHT, DUSK, clamp(daylight / 3.0, 0.0, 1.0));
    // Overlapping pools saturate softly instead of burning to white.
    light = light / (1.0 + 0.5 * light);
    vec3 lit = scene.rgb * (ambient + 1.4 * light);
    // A faint glow of the light itself, so pools read on dark ground too.
    lit += 0.12 * light * light;
    gl_FragColor = vec4(lit, scene.a);
}
