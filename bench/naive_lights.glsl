// Reference for the lighting benchmark only: the game's lighting formula with
// the plain loop that evaluates all 32 slots for every pixel, dead or alive.
#ifdef GL_ES
precision highp float;
#endif
uniform sampler2D al_tex;
uniform bool lightAlive[32];
uniform float lightX[32];
uniform float lightY[32];
uniform float lightFalloff[32];
uniform vec3 lightCore[32];
uniform vec3 lightEdge[32];
uniform float daylight;
varying vec4 varying_color;
varying vec2 varying_texcoord;
varying vec2 varying_screen;

const vec3 NIGHT = vec3(0.05, 0.07, 0.16);
const vec3 DUSK = vec3(0.34, 0.42, 0.64);

void main()
{
    vec4 scene = varying_color * texture2D(al_tex, varying_texcoord);
    vec2 p = floor(varying_screen) + 0.5;
    vec3 light = vec3(0.0);
    for (int i = 0; i < 32; i++) {
        vec2 d = p - vec2(lightX[i], lightY[i]);
        float f = max(1.0 - dot(d, d) * lightFalloff[i], 0.0);
        f *= f;
        light += mix(lightEdge[i], lightCore[i], f) * f * float(lightAlive[i]);
    }
    vec3 ambient = mix(NIGHT, DUSK, clamp(daylight / 3.0, 0.0, 1.0));
    light = light / (1.0 + 0.5 * light);
    vec3 lit = scene.rgb * (ambient + 1.4 * light);
    lit += 0.12 * light * light;
    gl_FragColor = vec4(lit, scene.a);
}
