// What the polar black-box tests need to know about the game beyond what a
// player sees, worked out with the game's own code:
//
//   polar_blackbox_helper route
//       Run in a folder laid out as the game's working directory. Plays the
//       built-in level headless from the moment "Play" is chosen and prints
//       the arrow keys that walk Santa from his start into open water
//       without a penguin seeing him, as lines "hold KEY TICKS" (hold KEY
//       for TICKS ticks, then release it), the last one ending in the sea.
//       Exits 1 when no such route is found.
//   polar_blackbox_helper message STATE OUT.png
//       Renders the message of the given state as the game draws it over a
//       black picture into OUT.png (1280 x 720), using gfx/manaspc.ttf.
//   polar_blackbox_helper art DIR
//       Writes stand-in art under DIR/gfx: every image the game loads, in
//       plain colours, so the game can be run before the shipped art exists.
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "audio_engine.h"
#include "game_rules.h"
#include "map.h"
#include "penguin_system.h"
#include "santa.h"
#include "shader_system.h"
#include "snowflake_system.h"
#include "sound_music.h"
#include "system.h"

namespace {

constexpr int kTickLimit = 1800;  // about 30 seconds of walking
// The black-box script presses the first arrow this many ticks after "Play",
// give or take the slack: every start in that window must work.
constexpr int kStartDelay = 240;
constexpr int kStartSlack = 60;
constexpr int kDelayStep = 10;
constexpr int kLegSlack = 12;  // how far a leg's release may drift, in ticks

struct Key {
    const char* name;  // as xdotool names it
    int code;
};
const Key kKeys[] = {{"Up", ALLEGRO_KEY_UP},
                     {"Down", ALLEGRO_KEY_DOWN},
                     {"Left", ALLEGRO_KEY_LEFT},
                     {"Right", ALLEGRO_KEY_RIGHT}};

ALLEGRO_EVENT keyEvent(ALLEGRO_EVENT_TYPE type, int code) {
    ALLEGRO_EVENT event{};
    event.type = type;
    event.keyboard.type = type;
    event.keyboard.keycode = code;
    return event;
}

void buildGame() {
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    pSystem = new _System();
    pSanta = new _Santa();
    pSanta->loadGfx();
    pMap = new _Map();
    pMap->loadLevel(1);
    pPenguinSystem = new _PenguinSystem();
    pPenguinSystem->spawnPenguins(pMap);
    pShaderSystem = new _ShaderSystem();
    pSnowflakeSystem = new _SnowflakeSystem();
    // Every attempt runs in a forked child. The snowfall's clocks tick on the
    // library's timer thread, which would now and then hold the timers' lock
    // at the moment of the fork and leave the child waiting for it forever;
    // stopped clocks leave that thread asleep with the lock free. The snow
    // plays no part in the route.
    al_stop_timer(pSnowflakeSystem->timerShift);
    al_stop_timer(pSnowflakeSystem->timerChange);
    pSoundMusic = new _SoundMusic(createSilentAudioEngine());
    al_set_target_bitmap(al_create_bitmap(16, 16));
}

// One leg of a route: hold a key for a number of ticks (0: until the sea).
struct Leg {
    int key;
    int ticks;
};

// Plays one attempt in a child process so that every attempt starts from the
// same game. Returns the ticks from the first key press to the fall into the
// sea, or -1 when Santa is seen, stops short or runs out of time.
int attempt(int startDelay, const std::vector<Leg>& legs) {
    int pipeFd[2];
    if (pipe(pipeFd) != 0) {
        return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFd[0]);
        int result = -1;
        gameState = kStatePlaying;
        pSystem->fade = 1;
        for (int i = 0; i < startDelay && gameState == kStatePlaying; ++i) {
            updateGame();
        }
        int elapsed = 0;
        for (const Leg& leg : legs) {
            if (gameState != kStatePlaying) {
                break;
            }
            pSanta->handleKey(keyEvent(ALLEGRO_EVENT_KEY_DOWN, kKeys[leg.key].code));
            const int limit = leg.ticks > 0 ? leg.ticks : kTickLimit;
            for (int i = 0; i < limit && gameState == kStatePlaying; ++i) {
                updateGame();
                ++elapsed;
            }
            pSanta->handleKey(keyEvent(ALLEGRO_EVENT_KEY_UP, kKeys[leg.key].code));
        }
        if (gameState == kStateSinking) {
            result = elapsed;
        }
        if (write(pipeFd[1], &result, sizeof(result)) != sizeof(result)) {
            _exit(1);
        }
        _exit(0);
    }
    close(pipeFd[1]);
    int result = -1;
    if (read(pipeFd[0], &result, sizeof(result)) != sizeof(result)) {
        result = -1;
    }
    close(pipeFd[0]);
    waitpid(child, nullptr, 0);
    return result;
}

// The longest time to the sea over every start in the window, or -1 when
// some start fails.
int worstCase(const std::vector<Leg>& legs) {
    int worst = 0;
    for (int delay = kStartDelay - kStartSlack; delay <= kStartDelay + kStartSlack;
         delay += kDelayStep) {
        // The first leg's release drifts with the machine too.
        for (int drift : {0, -kLegSlack, kLegSlack}) {
            std::vector<Leg> drifted = legs;
            if (drifted.size() > 1) {
                drifted[0].ticks += drift;
            } else if (drift != 0) {
                continue;
            }
            const int ticks = attempt(delay, drifted);
            if (ticks < 0) {
                return -1;
            }
            worst = std::max(worst, ticks);
        }
    }
    return worst;
}

int route() {
    buildGame();
    int bestTicks = -1;
    std::vector<Leg> best;
    for (int k = 0; k < 4; ++k) {
        const std::vector<Leg> legs = {{k, 0}};
        const int ticks = worstCase(legs);
        if (ticks >= 0 && (bestTicks < 0 || ticks < bestTicks)) {
            bestTicks = ticks;
            best = legs;
        }
    }
    if (bestTicks < 0) {
        // Two legs: walk one way for a while, then another way into the sea.
        for (int first = 0; first < 4 && bestTicks < 0; ++first) {
            for (int hold = 60; hold <= 600 && bestTicks < 0; hold += 60) {
                for (int second = 0; second < 4; ++second) {
                    if (second == first) {
                        continue;
                    }
                    const std::vector<Leg> legs = {{first, hold}, {second, 0}};
                    const int ticks = worstCase(legs);
                    if (ticks >= 0) {
                        bestTicks = ticks;
                        best = legs;
                        break;
                    }
                }
            }
        }
    }
    if (bestTicks < 0) {
        std::fprintf(stderr, "no route into the sea found\n");
        return 1;
    }
    for (size_t i = 0; i < best.size(); ++i) {
        const bool last = i + 1 == best.size();
        const int elapsedBefore = last ? (best.size() > 1 ? best[0].ticks : 0) : 0;
        std::printf("hold %s %d\n", kKeys[best[i].key].name,
                    last ? bestTicks - elapsedBefore : best[i].ticks);
    }
    return 0;
}

int message(int state, const char* out) {
    al_init_font_addon();
    al_init_ttf_addon();
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    pSystem = new _System();
    pSystem->font = al_load_ttf_font("gfx/manaspc.ttf", 30, ALLEGRO_TTF_MONOCHROME);
    pSystem->fontSmall = al_load_ttf_font("gfx/manaspc.ttf", 24, ALLEGRO_TTF_MONOCHROME);
    if (pSystem->font == nullptr || pSystem->fontSmall == nullptr) {
        std::fprintf(stderr, "cannot load gfx/manaspc.ttf\n");
        return 1;
    }
    pSystem->colorShadow = al_map_rgb(0, 0, 0);
    ALLEGRO_BITMAP* picture = al_create_bitmap(1280, 720);
    al_set_target_bitmap(picture);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    gameState = state;
    drawMessages();
    return al_save_bitmap(out, picture) ? 0 : 1;
}

void makeDirs(const std::string& path) {
    for (size_t pos = path.find('/'); pos != std::string::npos; pos = path.find('/', pos + 1)) {
        mkdir(path.substr(0, pos).c_str(), 0755);
    }
}

void writeSolid(const std::string& path, int w, int h, ALLEGRO_COLOR color) {
    makeDirs(path);
    ALLEGRO_BITMAP* image = al_create_bitmap(w, h);
    al_set_target_bitmap(image);
    al_clear_to_color(color);
    al_save_bitmap(path.c_str(), image);
    al_destroy_bitmap(image);
}

int art(const std::string& dir) {
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    const std::string gfx = dir + "/gfx/";
    // Tiles: 1 open sea, 3 snow, 5 slick ice, the rest grey shades.
    makeDirs(gfx + "Tiles1.bmp");
    ALLEGRO_BITMAP* sheet = al_create_bitmap(512, 256);
    al_set_target_bitmap(sheet);
    for (int t = 1; t <= 128; ++t) {
        ALLEGRO_COLOR color = al_map_rgb(120 + t % 100, 130 + t % 100, 140 + t % 100);
        if (t == 1) {
            color = al_map_rgb(20, 40, 120);
        } else if (t == 3) {
            color = al_map_rgb(167, 185, 194);
        } else if (t == 5) {
            color = al_map_rgb(220, 228, 233);
        }
        const float x = static_cast<float>((t - 1) % 16 * 32);
        const float y = static_cast<float>((t - 1) / 16 * 32);
        al_draw_filled_rectangle(x, y, x + 32, y + 32, color);
    }
    al_save_bitmap((gfx + "Tiles1.bmp").c_str(), sheet);
    al_destroy_bitmap(sheet);
    for (int i = 1; i <= 11; ++i) {
        char name[32];
        std::snprintf(name, sizeof(name), "tileOver_%02d.png", i);
        writeSolid(gfx + name, 32, 32, al_map_rgba(60, 60, 70, 255));
    }
    const char* santaFrames[] = {"santa/santa_idle_01.png", "santa/santa_idle_02.png",
                                 "santa/santa_idle_03.png", "santa/santa_idle_04.png",
                                 "santa/santa_idle_05.png", "santa/santa_run_01.png",
                                 "santa/santa_run_02.png",  "santa/santa_run_03.png",
                                 "santa/santa_run_04.png",  "santa/santa_fish.png"};
    for (const char* frame : santaFrames) {
        writeSolid(gfx + frame, 66, 58, al_map_rgb(200, 20, 20));
    }
    writeSolid(gfx + "santa/santa_frozen.png", 66, 58, al_map_rgb(150, 220, 255));
    writeSolid(gfx + "santa/footstep_snow_01.png", 8, 8, al_map_rgb(90, 90, 90));
    const char* others[] = {"icon_santa.png",
                            "icon_fish.png",
                            "dolphin_main.png",
                            "dolphin_reflect.png",
                            "radar_bg.png",
                            "radar_bar.png",
                            "snowflake.png",
                            "title.png",
                            "penguin/penguin_idle_01.png",
                            "penguin/penguin_idle_02.png",
                            "penguin/penguin_idle_03.png",
                            "penguin/penguin_running_01.png",
                            "penguin/penguin_running_02.png",
                            "penguin/penguin_running_03.png",
                            "penguin/penguin_running_04.png"};
    for (const char* other : others) {
        writeSolid(gfx + other, 40, 40, al_map_rgb(30, 30, 30));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (!al_init() || !al_init_image_addon() || !al_init_primitives_addon()) {
        std::fprintf(stderr, "cannot start Allegro\n");
        return 2;
    }
    if (argc == 2 && std::strcmp(argv[1], "route") == 0) {
        return route();
    }
    if (argc == 4 && std::strcmp(argv[1], "message") == 0) {
        return message(std::atoi(argv[2]), argv[3]);
    }
    if (argc == 3 && std::strcmp(argv[1], "art") == 0) {
        return art(argv[2]);
    }
    std::fprintf(stderr, "usage: %s route | message STATE OUT.png | art DIR\n", argv[0]);
    return 2;
}
