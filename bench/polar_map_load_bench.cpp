// Level load time and peak memory of the map, against a reference loader that
// keeps the two colour images as four-float colours and reads the scratch
// image pixel by pixel through the library, and draws the water and walls
// into it as the original loader did; and a level file of 160 x 160 cells
// (the tests' field level) against the built-in level's file, each with the
// tiles' pages on the card that a view can need at once (one for the
// built-in level, four for the large one). Prints figures; it is not a test.
//
// Usage: polar_map_load_bench [DATA_DIR [RUNS]]
//   DATA_DIR holds gfx/Tiles1.bmp and the overlays (default: data). Without
//   them, stand-in art of the same sizes is written to a temporary folder.
//   RUNS loads of each kind, the median counts (default 5).
// Under an X server the bitmaps are video bitmaps, as in the game; without
// one they are memory bitmaps. Each load runs in a child process of its own
// so that its peak resident memory is its own.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "map/colors.h"
#include "map/level_data.h"
#include "map/level_file.h"
#include "map/map.h"
#include "polar_field_level.h"
#include "polar_shipped_levels.h"

namespace {

int runCount = 5;
constexpr int kLargeSide = 160;
std::string largeLevelPath;
std::string shippedLevelPath;  // the largest level of the campaign table

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

// The reference: the same steps as the map's loader, with four-float colours
// read one pixel at a time and the water and walls drawn as rectangles.
struct ReferenceMap {
    std::unique_ptr<ALLEGRO_COLOR[][kLevelWidth]> terrainMap;
    std::unique_ptr<ALLEGRO_COLOR[][kLevelWidth]> collisionMap;
    ALLEGRO_BITMAP* tileSheet = nullptr;
    ALLEGRO_BITMAP* overlays[kOverlayCount] = {};

    void load() {
        tileSheet = al_load_bitmap("gfx/Tiles1.bmp");
        for (int i = 0; i < kOverlayCount; ++i) {
            char file[64];
            std::snprintf(file, sizeof(file), "gfx/tileOver_%02d.png", i + 1);
            overlays[i] = al_load_bitmap(file);
        }
        ALLEGRO_BITMAP* scratch = al_create_bitmap(kLevelWidth, kLevelHeight);
        al_set_target_bitmap(scratch);
        al_clear_to_color(al_map_rgb(255, 0, 255));
        const int sheetWidth = al_get_bitmap_width(tileSheet);
        for (int row = 0; row < kMapRows; ++row) {
            for (int col = 0; col < kMapColumns; ++col) {
                const int t = levelData[1][row][col];
                if (t >= 1) {
                    al_draw_bitmap_region(tileSheet, ((t - 1) * 32) % sheetWidth,
                                          ((t - 1) * 32) / sheetWidth * 32, 32, 32, col * 32,
                                          row * 32, 0);
                }
            }
        }
        terrainMap = std::make_unique<ALLEGRO_COLOR[][kLevelWidth]>(kLevelHeight);
        copyPixels(scratch, terrainMap.get());
        const ALLEGRO_COLOR blue = al_map_rgb(0, 0, 255);
        const ALLEGRO_COLOR black = al_map_rgb(0, 0, 0);
        for (int row = 0; row < kMapRows; ++row) {
            for (int col = 0; col < kMapColumns; ++col) {
                const float x0 = col * 32.0f;
                const float y0 = row * 32.0f;
                const int t = levelData[1][row][col];
                // The whole-cell class stands for every water class: one
                // rectangle per water cell, as the original drew them.
                if (t == 1 || t == 48 || t == 50 || t == 92 || t == 101) {
                    al_draw_filled_rectangle(x0, y0, x0 + 32, y0 + 32, blue);
                }
                const int walls = levelData[0][row][col] & 0xFF;
                if (isBitSet(walls, 1)) {
                    al_draw_filled_rectangle(x0, y0, x0 + 32, y0 + 4, black);
                }
                if (isBitSet(walls, 2)) {
                    al_draw_filled_rectangle(x0, y0, x0 + 4, y0 + 32, black);
                }
                if (isBitSet(walls, 4)) {
                    al_draw_filled_rectangle(x0 + 28, y0, x0 + 32, y0 + 32, black);
                }
                if (isBitSet(walls, 3)) {
                    al_draw_filled_rectangle(x0, y0 + 28, x0 + 32, y0 + 32, black);
                }
            }
        }
        collisionMap = std::make_unique<ALLEGRO_COLOR[][kLevelWidth]>(kLevelHeight);
        copyPixels(scratch, collisionMap.get());
        al_set_target_bitmap(nullptr);
        al_destroy_bitmap(scratch);
    }

    static void copyPixels(ALLEGRO_BITMAP* scratch, ALLEGRO_COLOR (*image)[kLevelWidth]) {
        al_lock_bitmap(scratch, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
        for (int y = 0; y < kLevelHeight; ++y) {
            for (int x = 0; x < kLevelWidth; ++x) {
                image[y][x] = al_get_pixel(scratch, x, y);
            }
        }
        al_unlock_bitmap(scratch);
    }
};

bool haveDisplay = false;
ALLEGRO_DISPLAY* display = nullptr;

void startAllegro() {
    al_init();
    al_init_image_addon();
    al_init_primitives_addon();
    if (std::getenv("DISPLAY") != nullptr) {
        al_set_new_display_flags(ALLEGRO_WINDOWED | ALLEGRO_OPENGL | ALLEGRO_PROGRAMMABLE_PIPELINE);
        display = al_create_display(1280, 720);
        haveDisplay = display != nullptr;
    }
    if (haveDisplay) {
        al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP | ALLEGRO_NO_PRESERVE_TEXTURE |
                                ALLEGRO_CONVERT_BITMAP);
    } else {
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    }
}

struct Result {
    double seconds;  // wall-clock time of the load
    double cpu;      // processor time of the load: steadier on a shared machine
    long maxRssKb;
    // What the load added to the resident memory (the peak of a child can
    // be the library's start-up's, which a small load stays under).
    double grownKb;
};

// The process's resident memory now, in kB.
double residentKb() {
    long pages = 0;
    long resident = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr || std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
        resident = 0;
    }
    if (statm != nullptr) {
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

// Runs one load in a child process: its load time and its peak resident size.
Result measure(int which) {
    int fds[2];
    if (pipe(fds) != 0) {
        std::exit(1);
    }
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        startAllegro();
        const double residentBefore = residentKb();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = cpuSeconds();
        if (which == 1) {
            auto* map = new _Map();
            map->loadLevel(1);
        } else if (which == 2) {
            auto* reference = new ReferenceMap();
            reference->load();
        } else if (which >= 3 && which <= 5) {
            auto* map = new _Map();
            std::string message;
            const std::string& path = which == 3 ? std::string(kFirstLevelFile)
                                                 : (which == 4 ? largeLevelPath : shippedLevelPath);
            if (map->loadLevelFile(path, &message) != 0) {
                std::fprintf(stderr, "%s\n", message.c_str());
                _exit(1);
            }
            // The pages a view can need at once, made with the window's
            // display current, as the game makes them (loading leaves none).
            if (haveDisplay) {
                al_set_target_backbuffer(display);
            }
            const int pages = which == 3 ? 1 : 2;
            for (int row = 0; row < pages && haveDisplay; ++row) {
                for (int col = 0; col < pages; ++col) {
                    if (map->tilePage(col, row) == nullptr) {
                        std::fprintf(stderr, "page (%d, %d) not made\n", col, row);
                    }
                }
            }
        }
        const double times[3] = {
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            cpuSeconds() - cpuStart, residentKb() - residentBefore};
        if (write(fds[1], times, sizeof(times)) != sizeof(times)) {
            _exit(1);
        }
        _exit(0);
    }
    close(fds[1]);
    Result result{0, 0, 0, 0};
    double times[3] = {0, 0, 0};
    if (read(fds[0], times, sizeof(times)) != sizeof(times)) {
        std::fprintf(stderr, "a load failed\n");
        std::exit(1);
    }
    result.seconds = times[0];
    result.cpu = times[1];
    result.grownKb = times[2];
    close(fds[0]);
    int status = 0;
    struct rusage usage {};
    wait4(child, &status, 0, &usage);
    result.maxRssKb = usage.ru_maxrss;
    return result;
}

Result medianOf(int which) {
    std::vector<Result> runs;
    for (int i = 0; i < runCount; ++i) {
        runs.push_back(measure(which));
    }
    std::sort(runs.begin(), runs.end(),
              [](const Result& a, const Result& b) { return a.cpu < b.cpu; });
    return runs[runs.size() / 2];
}

void writeStandInArt(const std::string& dir) {
    al_init();
    al_init_image_addon();
    al_init_primitives_addon();
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    mkdir(dir.c_str(), 0755);
    mkdir((dir + "/gfx").c_str(), 0755);
    ALLEGRO_BITMAP* sheet = al_create_bitmap(512, 256);
    al_set_target_bitmap(sheet);
    for (int t = 0; t < 128; ++t) {
        const float x = static_cast<float>(t % 16 * 32);
        const float y = static_cast<float>(t / 16 * 32);
        al_draw_filled_rectangle(x, y, x + 32, y + 32, al_map_rgb(t, 100, 77));
    }
    al_save_bitmap((dir + "/gfx/Tiles1.bmp").c_str(), sheet);
    // The built-in level's file, as the level compiler writes it.
    LevelLayers level;
    level.name = "The Ice Map";
    level.columns = kMapColumns;
    level.rows = kMapRows;
    level.tiles.assign(&levelData[1][0][0], &levelData[1][0][0] + kMapColumns * kMapRows);
    level.objects.assign(&levelData[0][0][0], &levelData[0][0][0] + kMapColumns * kMapRows);
    level.startX = static_cast<int>(kSantaStartX);
    level.startY = static_cast<int>(kSantaStartY);
    mkdir((dir + "/levels").c_str(), 0755);
    std::FILE* levelFile = std::fopen((dir + "/" + kFirstLevelFile).c_str(), "wb");
    if (levelFile != nullptr) {
        const std::string json = levelToJson(level);
        std::fwrite(json.data(), 1, json.size(), levelFile);
        std::fclose(levelFile);
    }
    ALLEGRO_BITMAP* overlay = al_create_bitmap(32, 32);
    for (int i = 1; i <= kOverlayCount; ++i) {
        char file[64];
        std::snprintf(file, sizeof(file), "/gfx/tileOver_%02d.png", i);
        al_save_bitmap((dir + file).c_str(), overlay);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string dataDir = argc > 1 ? argv[1] : "data";
    if (argc > 2) {
        runCount = std::atoi(argv[2]);
        if (runCount < 1) {
            std::fprintf(stderr, "usage: polar_map_load_bench [DATA_DIR [RUNS]]\n");
            return 2;
        }
    }
    struct stat info {};
    bool standIn = false;
    if (stat((dataDir + "/gfx/Tiles1.bmp").c_str(), &info) != 0) {
        char pattern[] = "/tmp/polar_bench_XXXXXX";
        dataDir = mkdtemp(pattern);
        // Written by a child of its own: a parent that had started Allegro
        // would fork its loads with the library's locks held by threads the
        // children do not have, and under an X server they waited for ever.
        const pid_t writer = fork();
        if (writer == 0) {
            writeStandInArt(dataDir);
            _exit(0);
        }
        int status = 0;
        if (writer < 0 || waitpid(writer, &status, 0) != writer || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "cannot write the stand-in art into %s\n", dataDir.c_str());
            return 1;
        }
        standIn = true;
    }
    if (chdir(dataDir.c_str()) != 0) {
        std::fprintf(stderr, "cannot enter %s\n", dataDir.c_str());
        return 1;
    }
    char largePattern[] = "/tmp/polar_bench_level_XXXXXX";
    const int largeFile = mkstemp(largePattern);
    const std::string largeJson = levelToJson(blackbox::fieldLevel(kLargeSide, kLargeSide));
    if (largeFile < 0 || write(largeFile, largeJson.data(), largeJson.size()) !=
                             static_cast<ssize_t>(largeJson.size())) {
        std::fprintf(stderr, "cannot write the large level\n");
        return 1;
    }
    close(largeFile);
    largeLevelPath = largePattern;
    // The largest level the campaign ships, when the data has the levels.
    const blackbox::ShippedLevel shipped = blackbox::largestShippedLevel();
    shippedLevelPath = shipped.path;
    // Allegro is started only in the children, each with a clean slate.
    const Result base = medianOf(0);
    const Result map = medianOf(1);
    const Result reference = medianOf(2);
    const Result builtInFile = medianOf(3);
    const Result largeFile160 = medianOf(4);
    const Result shippedFile = shipped.cells > 0 ? medianOf(5) : Result{};
    unlink(largeLevelPath.c_str());
    std::printf("polar level load, median of %d runs by CPU time, %s bitmaps, %s\n", runCount,
                std::getenv("DISPLAY") != nullptr ? "video" : "memory",
                standIn ? "stand-in art" : ("art from " + dataDir).c_str());
    std::printf("%-36s %9s %9s %12s %17s %10s\n", "", "CPU ms", "wall ms", "peak RSS MB",
                "over baseline MB", "grown MB");
    auto row = [&](const char* name, const Result& r) {
        std::printf("%-36s %9.1f %9.1f %12.1f %17.1f %10.1f\n", name, r.cpu * 1000,
                    r.seconds * 1000, r.maxRssKb / 1024.0, (r.maxRssKb - base.maxRssKb) / 1024.0,
                    r.grownKb / 1024.0);
    };
    row("Allegro set up, nothing loaded", base);
    row("_Map (8-bit, locked memory)", map);
    row("reference (four floats, per pixel)", reference);
    std::printf("load time: %.1fx faster in CPU time, %.1fx in wall time (target at least 5x)\n",
                reference.cpu / map.cpu, reference.seconds / map.seconds);
    std::printf("peak memory: %.1f MB less (target at least 80 MB)\n",
                (reference.maxRssKb - map.maxRssKb) / 1024.0);
    row("built-in level's file, 1 page", builtInFile);
    row("160 x 160 level file, 4 pages", largeFile160);
    std::printf(
        "160 x 160 level: loads in %.0f ms wall, %.0f ms CPU (target under 500 ms); "
        "%.1f MB more peak memory and %.1f MB more grown than the built-in level (target at "
        "most 64 MB)\n",
        largeFile160.seconds * 1000, largeFile160.cpu * 1000,
        (largeFile160.maxRssKb - builtInFile.maxRssKb) / 1024.0,
        (largeFile160.grownKb - builtInFile.grownKb) / 1024.0);
    if (shipped.cells > 0) {
        row("largest shipped level file, 4 pages", shippedFile);
        std::printf(
            "largest shipped level, %s: loads in %.0f ms wall, %.0f ms CPU; %.1f MB more peak "
            "memory and %.1f MB more grown than the built-in level\n",
            shipped.name.c_str(), shippedFile.seconds * 1000, shippedFile.cpu * 1000,
            (shippedFile.maxRssKb - builtInFile.maxRssKb) / 1024.0,
            (shippedFile.grownKb - builtInFile.grownKb) / 1024.0);
    }
    return 0;
}
