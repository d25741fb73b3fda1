// Frames per second of lighting the scene buffer onto a 1280 x 720 window,
// opened as the game opens it (OpenGL, programmable pipeline, multisampling
// asked for), for three ways of drawing it in one run:
//   passthrough  the library's own shader: the floor of what any lighting costs
//   naive32      one draw, the lighting loop over all 32 slots for every pixel
//   tiled        the game's path: screen tiles, each with the lights reaching it
// The scene is a stand-in for a busy view of the level: three lamps, three
// penguins and Santa on screen.
// The modes take turns in short slices, so load from elsewhere on a shared
// machine falls on all of them alike; the median and best slice are printed.
// Usage: polar_lighting_bench DATA_DIR BENCH_DIR [SLICE_SECONDS] [SLICES] [SAMPLES]
#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "effects/shader_system.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// A busy view: the camera where three lamps and three penguins show.
constexpr float kCamX = 1280.0f;
constexpr float kCamY = 160.0f;

void drawStandInScene(ALLEGRO_BITMAP* scene) {
    al_set_target_bitmap(scene);
    al_clear_to_color(al_map_rgb(167, 185, 194));
    for (int y = 0; y < kHeight; y += 32) {
        for (int x = 0; x < kWidth; x += 32) {
            if ((x / 32 * 7 + y / 32 * 3) % 11 == 0) {
                al_draw_filled_rectangle(x, y, x + 32, y + 32, al_map_rgb(220, 228, 233));
            }
        }
    }
    al_draw_filled_rectangle(0, 620, kWidth, kHeight, al_map_rgb(20, 60, 140));
    al_draw_filled_rectangle(500, 300, 556, 370, al_map_rgb(200, 30, 30));
}

struct Mode {
    const char* name;
    ALLEGRO_SHADER* shader;  // null: the library's own
    bool tiled;
};

double measure(const Mode& mode, _ShaderSystem& shaders, ALLEGRO_DISPLAY* display,
               ALLEGRO_BITMAP* scene, double seconds) {
    al_set_target_bitmap(al_get_backbuffer(display));
    int frames = 0;
    const double start = al_get_time();
    double now = start;
    while (now - start < seconds) {
        al_use_shader(mode.shader);
        if (mode.tiled) {
            shaders.drawScene(scene);
        } else {
            al_draw_bitmap(scene, 0, 0, 0);
        }
        al_use_shader(nullptr);
        al_flip_display();
        ++frames;
        now = al_get_time();
    }
    return frames / (now - start);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s DATA_DIR BENCH_DIR [SECONDS] [SAMPLES]\n", argv[0]);
        return 2;
    }
    const std::string benchDir = argv[2];
    const double seconds = argc > 3 ? std::atof(argv[3]) : 0.5;
    const int slices = argc > 4 ? std::atoi(argv[4]) : 10;
    const int samples = argc > 5 ? std::atoi(argv[5]) : 4;
    if (!al_init() || !al_init_primitives_addon()) {
        return 1;
    }
    al_set_new_display_flags(ALLEGRO_WINDOWED | ALLEGRO_OPENGL | ALLEGRO_PROGRAMMABLE_PIPELINE);
    al_set_new_display_option(ALLEGRO_SAMPLE_BUFFERS, samples > 0 ? 1 : 0, ALLEGRO_SUGGEST);
    al_set_new_display_option(ALLEGRO_SAMPLES, samples, ALLEGRO_SUGGEST);
    al_set_new_display_option(ALLEGRO_VSYNC, 2, ALLEGRO_SUGGEST);  // 2: off
    ALLEGRO_DISPLAY* display = al_create_display(kWidth, kHeight);
    if (display == nullptr) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP | ALLEGRO_NO_PRESERVE_TEXTURE |
                            ALLEGRO_CONVERT_BITMAP);
    ALLEGRO_BITMAP* scene = al_create_bitmap(kWidth, kHeight);
    drawStandInScene(scene);
    al_set_target_bitmap(al_get_backbuffer(display));

    // The game's shaders, from the shipped files, fed as at start-up and in
    // a world tick.
    // They are read from the working directory, as by the game; a scratch
    // one, since the shader system also writes the game log there.
    const fs::path work = fs::temp_directory_path() / "polar_lighting_bench";
    fs::create_directories(work);
    for (const char* file : {kVertexShaderFile, kLightsShaderFile, kClearShaderFile}) {
        fs::copy_file(fs::path(argv[1]) / file, work / file, fs::copy_options::overwrite_existing);
    }
    fs::copy_file(fs::path(benchDir) / "naive_lights.glsl", work / "naive_lights.glsl",
                  fs::copy_options::overwrite_existing);
    fs::current_path(work);
    _ShaderSystem shaders;
    shaders.initShaders();
    const std::vector<LampCell> lamps = {{66, 5, 105},  {3, 9, 105},   {25, 9, 105},
                                         {61, 15, 105}, {34, 20, 105}, {46, 23, 105},
                                         {10, 32, 105}, {67, 35, 105}};
    const std::vector<PenguinLight> penguins = {
        {penguinSlot(2), 48 * 32, 8 * 32},  {penguinSlot(1), 46 * 32, 17 * 32},
        {penguinSlot(3), 68 * 32, 17 * 32}, {penguinSlot(0), 22 * 32, 18 * 32},
        {penguinSlot(5), 27 * 32, 25 * 32}, {penguinSlot(4), 9 * 32, 28 * 32}};
    shaders.initLampLights(lamps);
    shaders.initPenguinLightList(penguins);
    shaders.useShader(kLightsShader);
    shaders.enableLight(kSantaLightSlot);
    shaders.setLight(kSantaLightSlot, 528, 358, kSantaPower, 1, 1, 1);
    shaders.updateLightPositions(kCamX, kCamY, penguins);
    shaders.setDaylight(400);

    // The reference: the same uniforms, set on the naive program.
    ALLEGRO_SHADER* naive = al_create_shader(ALLEGRO_SHADER_GLSL);
    if (!al_attach_shader_source_file(naive, ALLEGRO_VERTEX_SHADER, kVertexShaderFile) ||
        !al_attach_shader_source_file(naive, ALLEGRO_PIXEL_SHADER, "naive_lights.glsl") ||
        !al_build_shader(naive)) {
        std::fprintf(stderr, "naive shader: %s\n", al_get_shader_log(naive));
        return 1;
    }
    al_use_shader(naive);
    shaders.uploadAllSlots();
    al_use_shader(nullptr);

    const auto alive = [](const LightSlot& light) { return light.alive; };
    // A light reaches into the view when it touches any of its tiles.
    const auto inView = [&](const LightSlot& light) {
        return light.alive && lightReachesTile(light, {0, 0, kWidth, kHeight});
    };
    std::printf(
        "window %dx%d, samples granted %d, vsync %d, lights alive %d (in view %d)\n", kWidth,
        kHeight, al_get_display_option(display, ALLEGRO_SAMPLES),
        al_get_display_option(display, ALLEGRO_VSYNC),
        static_cast<int>(std::count_if(shaders.lights.begin(), shaders.lights.end(), alive)),
        static_cast<int>(std::count_if(shaders.lights.begin(), shaders.lights.end(), inView)));
    std::printf("renderer: %s\n", std::getenv("LIBGL_ALWAYS_SOFTWARE") ? "software" : "default");

    const Mode modes[] = {{"passthrough", nullptr, false},
                          {"naive32", naive, false},
                          {"tiled", shaders.shaderLights, true}};
    std::vector<std::vector<double>> rates(std::size(modes));
    for (int slice = 0; slice < slices; ++slice) {
        for (size_t m = 0; m < std::size(modes); ++m) {
            rates[m].push_back(measure(modes[m], shaders, display, scene, seconds));
        }
    }
    std::printf("%-12s %8s %8s   (frames/s over %d slices of %.1f s)\n", "mode", "median", "best",
                slices, seconds);
    for (size_t m = 0; m < std::size(modes); ++m) {
        std::vector<double> sorted = rates[m];
        std::sort(sorted.begin(), sorted.end());
        std::printf("%-12s %8.1f %8.1f\n", modes[m].name, sorted[sorted.size() / 2], sorted.back());
    }
    al_destroy_shader(naive);
    al_destroy_bitmap(scene);
    return 0;
}
