// Lights the finished scene: a cool night ambient that follows "daylight"
// (0 in the heaviest snow, 3 under a clear sky) plus up to 32 point lights.
// A light adds nothing beyond its reach (1.8 pixels per unit of power), so the
// game draws the scene in screen tiles and, with "tiled" set, walks only the
// tile's own list of slots ("tileLight"): the same terms in the same order as
// the walk over all 32 slots, hence the same pixels at a fraction of the cost.
#ifdef GL_ES
precision highp float;
#endif
uniform sampler2D al_tex;
uniform bool lightAlive[32];
uniform float lightX[32];
uniform float lightY[32];
uniform float lightPower[32];
uniform vec3 lightDiffuse[32];
uniform float daylight;
uniform bool tiled;
uniform int tileLightCount;
uniform int tileLight[32];
varying vec4 varying_color;
varying vec2 varying_texcoord;
varying vec2 varying_screen;

const float REACH_PER_POWER = 1.8;
const vec3 NIGHT = vec3(0.05, 0.07, 0.16);
const vec3 DUSK = vec3(0.34, 0.42, 0.64);
// Where a light's pool fades out it takes on an edge colour: cool blue for
// white lights, deep orange for warm ones.
const vec3 COOL_EDGE = vec3(0.55, 0.70, 1.0);
const vec3 WARM_EDGE = vec3(1.0, 0.36, 0.04);
const vec3 WARM_CORE = vec3(1.0, 0.66, 0.26);

vec3 lightAt(int i, vec2 p)
{
    vec2 d = p - vec2(lightX[i], lightY[i]);
    float reach = lightPower[i] * REACH_PER_POWER;
    float f = max(1.0 - dot(d, d) / (reach * reach), 0.0);
    f *= f;
    vec3 diffuse = lightDiffuse[i];
    // Warmth: how much less blue than red and green the light is.
    float warm = clamp((0.5 * (diffuse.r + diffuse.g) - diffuse.b) * 12.0, 0.0, 1.0);
    vec3 core = mix(diffuse, diffuse * WARM_CORE, warm);
    vec3 edge = mix(COOL_EDGE * diffuse, WARM_EDGE * diffuse, warm);
    // Small lights are soft, big ones bright.
    float strength = clamp(lightPower[i] / 150.0, 0.4, 1.0);
    return mix(edge, core, f) * (f * strength);
}

void main()
{
    vec4 scene = varying_color * texture2D(al_tex, varying_texcoord);
    // The pixel's centre, exactly: interpolation across quads of different
    // sizes differs in the last bits, and tiles must match the whole draw.
    vec2 p = floor(varying_screen) + 0.5;
    vec3 light = vec3(0.0);
    if (tiled) {
        for (int k = 0; k < 32; k++) {
            if (k >= tileLightCount) {
                break;
            }
            // The list holds alive slots only.
            light += lightAt(tileLight[k], p);
        }
    } else {
        for (int i = 0; i < 32; i++) {
            if (lightAlive[i]) {
                light += lightAt(i, p);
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
