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
//   polar_blackbox_helper plan seen|dolphin|game
//       Plans a route (see "Routes planned around the penguins" below) to a
//       place where a penguin sees Santa, to the first dolphin fed, or to both
//       fed and the game won, and prints it as a script.
//   polar_blackbox_helper check seen|dolphin|game SCRIPT
//       Replays a script with starts and holds that drift; exits 1 if any fails.
//   polar_blackbox_helper hud FISH LIVES OUT.png [RADAR] | thanks INDEX X Y OUT.png
//       The HUD (radar reading 0 unless given), or Santa's thanks line with
//       Santa at (X, Y), over black.
//   polar_blackbox_helper maskdiff SHOT.png EXPECTED.png
//       Of EXPECTED's bright pixels, how many SHOT shows otherwise.
//   polar_blackbox_helper dolphin INDEX RISE X Y OUT.png
//       The fed dolphin drawn beside Santa at (X, Y), risen RISE (0 to 1).
//   polar_blackbox_helper shapematch SHOT.png SHAPE.png
//       How well SHOT shows the picture drawn in SHAPE (a correlation, -1..1).
//   polar_blackbox_helper maskfind SHOT.png EXPECTED.png RANGE
//       The same at the best of the shifts up to RANGE pixels each way:
//       prints the shift, the wrong count and how many were compared.
//   polar_blackbox_helper okmap | pixels X Y
//       Diagnostics: where routes may go (. free, D a penguin's reach, W wall,
//       ~ sea or off the level), and one row of collision pixels.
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

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "effects/shader_system.h"
#include "effects/snowflake_system.h"
#include "map/colors.h"
#include "map/map.h"
#include "penguins/penguin_system.h"
#include "platform/audio_engine.h"
#include "santa/santa.h"
#include "shell/game_rules.h"
#include "shell/hud.h"
#include "shell/system.h"
#include "sound/sound_music.h"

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

// The game's fonts on a system object without a window, for drawing text
// as the game does. False when the font cannot be read.
bool loadTextSystem() {
    al_init_font_addon();
    al_init_ttf_addon();
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    pSystem = new _System();
    pSystem->font = al_load_ttf_font("gfx/manaspc.ttf", 30, ALLEGRO_TTF_MONOCHROME);
    pSystem->fontSmall = al_load_ttf_font("gfx/manaspc.ttf", 24, ALLEGRO_TTF_MONOCHROME);
    pSystem->colorShadow = al_map_rgb(0, 0, 0);
    if (pSystem->font == nullptr || pSystem->fontSmall == nullptr) {
        std::fprintf(stderr, "cannot load gfx/manaspc.ttf\n");
        return false;
    }
    return true;
}

// A black window-sized memory picture, made the drawing target.
ALLEGRO_BITMAP* blackPicture() {
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* picture = al_create_bitmap(1280, 720);
    al_set_target_bitmap(picture);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    return picture;
}

int message(int state, const char* out) {
    if (!loadTextSystem()) {
        return 1;
    }
    ALLEGRO_BITMAP* picture = blackPicture();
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
        // The sheet's row of the tile: whole rows, on purpose.
        const float y = static_cast<float>((t - 1) / 16 * 32);  // NOLINT(bugprone-integer-division)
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

// ---- Routes planned around the penguins -----------------------------------
//
// A route is a script of lines a black-box test replays with real keys:
//   hold KEY TICKS   press KEY, keep it down TICKS ticks, release it
//   wait TICKS       touch nothing for TICKS ticks
//   begin TICKS      the first key comes TICKS updates after "Play"
//   mark NAME        a moment the test checks something at (no time passes)
//   seek KEY TAP REST MAX TAPS
//                    taps KEY (TAP ticks, then REST ticks of rest) until the
//                    radar reads full, at most MAX times; the plan took TAPS
//   santa X Y        Santa's screen position at that point
// Santa always comes to rest between two holds, so a hold that ends a tick or
// two early or late moves him a few pixels only; the penguins' patrols are
// kept out of reach altogether, so their timing never matters.

constexpr int kGrid = 8;  // planning step of the foot point, pixels
constexpr int kGridW = kLevelWidth / kGrid;
constexpr int kGridH = kLevelHeight / kGrid;
constexpr int kTurnCost = 24;
constexpr int kWallPastReach = 16;  // how far past a segment's end a wall still counts
constexpr int kIceCost = 6;         // 0 would keep routes off slick ice altogether
constexpr int kWaterMargin = 16;    // kept between the ground probe and the sea
constexpr int kEdgeMargin = 6;      // the same on a feeding spot
constexpr int kCloseCost = 4;
constexpr float kClearance = 40;     // pixels beyond the margin that still count as close
constexpr int kWallClearance = 24;   // the same for walls and the sea
constexpr int kHoldDrift = 1;        // ticks a replayed hold may end early or late
constexpr float kDangerMargin = 16;  // kept between a route and a penguin's reach
constexpr double kFriction = 0.1;    // speed lost a tick at full grip, key released

struct Box {
    float x0, x1, y0, y1;
    bool holds(float x, float y) const { return x > x0 && x < x1 && y > y0 && y < y1; }
};

// Where Santa's foot point (his top-left + (32, 59)) must never be: within
// sight of a penguin's patrol line or close enough to it that a print would
// be spotted. Sight: Santa's corner within (-110, +100) x (-80, +60) of the
// penguin; prints lie at the foot point + (-14 or +4, -3) and are seen within
// (-60, +50) x (-60, +50).
Box reachOf(const _Penguin* p, float margin) {
    const float minX = std::min(p->homeX, p->targetX);
    const float maxX = std::max(p->homeX, p->targetX);
    const float minY = std::min(p->homeY, p->targetY);
    const float maxY = std::max(p->homeY, p->targetY);
    return Box{minX - 78 - margin, maxX + 132 + margin, minY - 57 - margin, maxY + 119 + margin};
}

bool anyPixel(int x0, int x1, int y0, int y1, MapColor color) {
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (colorEquals(pMap->collisionAt(x, y), color)) {
                return true;
            }
        }
    }
    return false;
}

// Santa can stand with his foot point here: no wall under his feet and their
// probes, no sea and no slick ice near (ice would let him slide on), inside
// the level, out of every danger box.
bool standable(int fx, int fy, const std::vector<Box>& danger, int waterMargin = kWaterMargin) {
    if (fx < 48 || fx > kLevelWidth - 48 || fy < 72 || fy > kLevelHeight - 16) {
        return false;
    }
    for (const Box& box : danger) {
        if (box.holds(static_cast<float>(fx), static_cast<float>(fy))) {
            return false;
        }
    }
    return !anyPixel(fx - 20, fx + 19, fy - 11, fy + 4, kColorWall) &&
           !anyPixel(fx - waterMargin, fx + waterMargin, fy - 3 - waterMargin, fy + waterMargin,
                     kColorWater);
}

// Directions, as the keys of kKeys: up, down, left, right.
constexpr int kDX[4] = {0, 0, -1, 1};
constexpr int kDY[4] = {-1, 1, 0, 0};

struct Segment {
    int dir;
    int target;  // foot point coordinate along the segment's axis
};

// Fewest-turns shortest grid path from the foot point to a node for which
// goal() holds, arriving in the direction wanted (-1: any).
template <typename Goal>
std::vector<Segment> planPath(float startX, float startY, const std::vector<Box>& danger,
                              int arriveDir, Goal goal) {
    // Slick ice is crossed only where there is no way round: Santa slides far on it.
    // Close to a penguin's reach costs extra too: a replayed hold may drift.
    std::vector<Box> wide = danger;
    for (Box& box : wide) {
        box =
            Box{box.x0 - kClearance, box.x1 + kClearance, box.y0 - kClearance, box.y1 + kClearance};
    }
    const auto cells = static_cast<size_t>(kGridW) * kGridH;
    std::vector<char> ok(cells), slick(cells), close(cells);
    for (int gy = 0; gy < kGridH; ++gy) {
        for (int gx = 0; gx < kGridW; ++gx) {
            const int fx = gx * kGrid;
            const int fy = gy * kGrid;
            // The feeding spots lie at the water's edge: only there may Santa
            // come closer to it.
            ok[gy * kGridW + gx] =
                (standable(fx, fy, danger) ||
                 (goal(fx, fy) && standable(fx, fy, danger, kEdgeMargin))) &&
                (kIceCost > 0 || !anyPixel(fx - 12, fx + 12, fy - 12, fy + 8, kColorSlickIce));
            slick[gy * kGridW + gx] = anyPixel(fx - 12, fx + 12, fy - 12, fy + 8, kColorSlickIce);
            close[gy * kGridW + gx] =
                ok[gy * kGridW + gx] &&
                (!standable(fx, fy, wide, kWaterMargin + kWallClearance) ||
                 anyPixel(fx - 20 - kWallClearance, fx + 19 + kWallClearance,
                          fy - 11 - kWallClearance, fy + 4 + kWallClearance, kColorWall));
        }
    }
    const int sx = static_cast<int>(startX) / kGrid;
    const int sy = static_cast<int>(startY) / kGrid;
    const int n = kGridW * kGridH * 4;
    std::vector<int> cost(n, INT32_MAX), from(n, -1);
    using Item = std::pair<int, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
    for (int d = 0; d < 4; ++d) {
        cost[(sy * kGridW + sx) * 4 + d] = 0;
        queue.push({0, (sy * kGridW + sx) * 4 + d});
    }
    int found = -1;
    while (!queue.empty()) {
        const auto [c, state] = queue.top();
        queue.pop();
        if (c != cost[state]) {
            continue;
        }
        const int node = state / 4;
        const int dir = state % 4;
        const int gx = node % kGridW;
        const int gy = node / kGridW;
        if (from[state] >= 0 && (arriveDir < 0 || dir == arriveDir) &&
            goal(gx * kGrid, gy * kGrid)) {
            found = state;
            break;
        }
        for (int d = 0; d < 4; ++d) {
            const int nx = gx + kDX[d];
            const int ny = gy + kDY[d];
            if (nx < 0 || ny < 0 || nx >= kGridW || ny >= kGridH || !ok[ny * kGridW + nx]) {
                continue;
            }
            const int next = (ny * kGridW + nx) * 4 + d;
            const int nc = c + 1 + (d == dir ? 0 : kTurnCost) + kIceCost * slick[ny * kGridW + nx] +
                           kCloseCost * close[ny * kGridW + nx];
            if (nc < cost[next]) {
                cost[next] = nc;
                from[next] = state;
                queue.push({nc, next});
            }
        }
    }
    std::vector<Segment> segments;
    if (found < 0) {
        return segments;
    }
    std::vector<int> states;
    for (int s = found; s >= 0; s = from[s]) {
        states.push_back(s);
    }
    std::reverse(states.begin(), states.end());
    for (size_t i = 1; i < states.size(); ++i) {
        const int node = states[i] / 4;
        const int dir = states[i] % 4;
        const int coord = dir < 2 ? (node / kGridW) * kGrid : (node % kGridW) * kGrid;
        if (!segments.empty() && segments.back().dir == dir) {
            segments.back().target = coord;
        } else {
            segments.push_back({dir, coord});
        }
    }
    return segments;
}

float footX() {
    return pMap->camX + pSanta->x + 32;
}
float footY() {
    return pMap->camY + pSanta->y + 59;
}

// How far Santa still slides from this speed once the key is released.
double slideDistance(double v) {
    double d = 0;
    const double friction = kFriction * pSanta->traction;
    while (v > 1e-6) {
        v -= friction;
        d += std::max(v, 0.0);
    }
    return d;
}

struct Script {
    std::vector<std::string> lines;
    bool failed = false;
    bool won = false;
};

bool playing() {
    return gameState == kStatePlaying;
}

// Drives the game along the segments, writing the holds into the script.
void pushAgainstWall(int dir, Script* script);
bool probing = false;  // in a copy of the game that only tries a move

// True when a wall stands just past the end of a segment: holding the key
// until it stops Santa ends the leg in the same place however long the key
// is held, so that leg takes up the drift of the ones before.
bool wallPast(const Segment& seg) {
    const float sx = seg.dir < 2 ? footX() : static_cast<float>(seg.target);
    const float sy = seg.dir < 2 ? static_cast<float>(seg.target) : footY();
    const int fx = static_cast<int>(sx) + kDX[seg.dir] * kWallPastReach;
    const int fy = static_cast<int>(sy) + kDY[seg.dir] * kWallPastReach;
    return anyPixel(fx - 20, fx + 19, fy - 11, fy + 4, kColorWall) &&
           !anyPixel(std::min(static_cast<int>(sx), fx) - 8, std::max(static_cast<int>(sx), fx) + 8,
                     std::min(static_cast<int>(sy), fy) - 12,
                     std::max(static_cast<int>(sy), fy) + 8, kColorWater);
}

// The first segment of a path that moves Santa more than a pixel: the grid
// node he stands on may lie a pixel or two beside him, which makes a first
// segment that goes nowhere.
Segment firstMove(const std::vector<Segment>& path) {
    for (const Segment& seg : path) {
        const float along = seg.dir < 2 ? footY() : footX();
        if (std::fabs(static_cast<float>(seg.target) - along) > 1) {
            return seg;
        }
    }
    return path.back();
}

// Tries the push on a copy of the game: the wall must stop Santa, still
// playing, near the segment's end (ice or a gap in the wall may let him on).
constexpr float kPushLanding = 40;
bool pushStopsNear(const Segment& seg) {
    const pid_t child = fork();
    if (child == 0) {
        probing = true;
        Script scratch;
        pushAgainstWall(seg.dir, &scratch);
        const float along = seg.dir < 2 ? footY() : footX();
        _exit(!scratch.failed && std::fabs(along - static_cast<float>(seg.target)) <= kPushLanding
                  ? 0
                  : 1);
    }
    int status = 1;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void drive(const std::vector<Segment>& segments, Script* script) {
    for (const Segment& seg : segments) {
        const int key = seg.dir;
        const int sign = (seg.dir == 0 || seg.dir == 2) ? -1 : 1;
        auto along = [&]() { return seg.dir < 2 ? footY() : footX(); };
        auto speed = [&]() { return sign * (seg.dir < 2 ? pSanta->speedY : pSanta->speedX); };
        if (sign * (seg.target - along()) <= 1) {
            continue;
        }
        if (wallPast(seg) && pushStopsNear(seg)) {
            pushAgainstWall(seg.dir, script);
            if (script->failed) {
                return;
            }
            continue;
        }
        pSanta->handleKey(keyEvent(ALLEGRO_EVENT_KEY_DOWN, kKeys[key].code));
        int held = 0;
        do {
            updateGame();
            ++held;
        } while (playing() && held < 3000 &&
                 sign * (seg.target - along()) > slideDistance(speed()));
        pSanta->handleKey(keyEvent(ALLEGRO_EVENT_KEY_UP, kKeys[key].code));
        int waited = 0;
        while (playing() && (pSanta->speedX != 0 || pSanta->speedY != 0) && waited < 1000) {
            updateGame();
            ++waited;
        }
        for (int i = 0; i < 10 && playing(); ++i, ++waited) {
            updateGame();
        }
        if (std::getenv("ROUTE_TRACE") != nullptr) {
            std::fprintf(stderr, "leg %s to %d: foot (%.1f, %.1f)\n", kKeys[key].name, seg.target,
                         footX(), footY());
        }
        script->lines.push_back(std::string("hold ") + kKeys[key].name + " " +
                                std::to_string(held));
        script->lines.push_back("wait " + std::to_string(waited));
        if (!playing()) {
            std::fprintf(stderr, "state %d alert %d at (%.0f, %.0f) foot (%.0f, %.0f)\n", gameState,
                         pPenguinSystem->alertKind, pPenguinSystem->alertX, pPenguinSystem->alertY,
                         footX(), footY());
            script->failed = true;
            return;
        }
    }
}

std::vector<Box> allDanger(float margin) {
    std::vector<Box> boxes;
    for (const _Penguin* p : pPenguinSystem->penguins) {
        boxes.push_back(reachOf(p, margin));
    }
    return boxes;
}

// Holds a key until a wall stops Santa, and a little longer: wherever the
// hold began, he ends in the same place, which takes up the drift a replay
// has gathered so far.
constexpr int kPushExtra = 15;
constexpr int kAimShort = 3;
constexpr int kFaceReach = 12;  // pixels above and below the row
void pushAgainstWall(int dir, Script* script) {
    pSanta->handleKey(keyEvent(ALLEGRO_EVENT_KEY_DOWN, kKeys[dir].code));
    int held = 0;
    int still = 0;
    while (playing() && held < 600 && still < kPushExtra) {
        updateGame();
        ++held;
        const float v = dir < 2 ? pSanta->speedY : pSanta->speedX;
        still = v == 0 ? still + 1 : 0;
    }
    pSanta->handleKey(keyEvent(ALLEGRO_EVENT_KEY_UP, kKeys[dir].code));
    int waited = 0;
    while (playing() && (pSanta->speedX != 0 || pSanta->speedY != 0) && waited < 1000) {
        updateGame();
        ++waited;
    }
    script->lines.push_back(std::string("hold ") + kKeys[dir].name + " " + std::to_string(held));
    script->lines.push_back("wait " + std::to_string(waited + 10));
    for (int i = 0; i < 10; ++i) {
        updateGame();
    }
    if (!playing()) {
        if (!probing) {
            std::fprintf(stderr, "pushing %s: state %d, alert %d, foot (%.0f, %.0f)\n",
                         kKeys[dir].name, gameState, pPenguinSystem->alertKind, footX(), footY());
        }
        script->failed = true;
    }
}

// A place beside the feeding spot where a wall stops Santa walking the way
// he must face, with a straight way from there to the spot: first along the
// wall's face, then toward the dolphin.
struct Anchor {
    int x = 0, y = 0;  // foot point against the wall
    int goalX = 0, goalY = 0;
    bool found = false;
};
template <typename Goal>
Anchor findAnchor(int arriveDir, const std::vector<Box>& danger, Goal goal) {
    const int s = arriveDir == 2 ? -1 : 1;  // the way he walks into the spot
    Anchor best;
    int bestDistance = INT32_MAX;
    for (int gy = 0; gy < kLevelHeight; gy += kGrid) {
        for (int gx = 0; gx < kLevelWidth; gx += kGrid) {
            if (!goal(gx, gy) || !standable(gx, gy, danger, kEdgeMargin)) {
                continue;
            }
            for (int d = 16; d <= 160; d += kGrid) {
                const int fx = gx - s * d;
                for (int fy = gy - 320; fy <= gy + 320; fy += kGrid) {
                    const int distance = std::abs(fy - gy) + d;
                    if (distance >= bestDistance || !standable(fx, fy, danger)) {
                        continue;
                    }
                    const int faceLo = s < 0 ? fx - 36 : fx + 21;
                    // The face must be tall enough to catch Santa a few pixels
                    // above or below the planned row as well.
                    bool face = true;
                    for (int o = -kFaceReach; o <= kFaceReach && face; o += 4) {
                        face = anyPixel(faceLo, faceLo + 15, fy + o - 5, fy + o - 3, kColorWall);
                    }
                    if (!face) {
                        continue;
                    }
                    bool clear = true;
                    for (int y = std::min(fy, gy); y <= std::max(fy, gy) && clear; y += kGrid) {
                        clear = standable(fx, y, danger);
                    }
                    for (int x = std::min(fx, gx); x <= std::max(fx, gx) && clear; x += kGrid) {
                        clear = standable(x, gy, danger) ||
                                (goal(x, gy) && standable(x, gy, danger, kEdgeMargin));
                    }
                    if (clear) {
                        // Aim at the middle of the dry part of the spot's cell,
                        // a little short of it: the last step slides on a bit.
                        const int cellLeft = cellOf(static_cast<float>(gx)) * kCellSize;
                        int dryLo = cellLeft + kCellSize - 1;
                        int dryHi = cellLeft;
                        for (int x = cellLeft; x < cellLeft + kCellSize; ++x) {
                            if (!colorEquals(pMap->collisionAt(x, gy - 3), kColorWater)) {
                                dryLo = std::min(dryLo, x);
                                dryHi = std::max(dryHi, x);
                            }
                        }
                        const int aimX = (dryLo + dryHi) / 2 - s * kAimShort;
                        best = Anchor{fx, fy, aimX, gy, true};
                        bestDistance = distance;
                    }
                }
            }
        }
    }
    return best;
}

// The last steps onto a feeding spot, steered by the screen: short taps
// toward the dolphin, each followed by a rest, until the radar reads full
// (the player sees its bar reach the end). A replay that arrives a few
// pixels short taps on where the plan needed none. Returns the taps made.
constexpr int kSeekTap = 6;
constexpr int kSeekRest = 24;
constexpr int kSeekMax = 12;
template <typename Tick>
int seekSpot(int keyCode, Tick tick) {
    int taps = 0;
    while (pSanta->radarLevel < 1.0 && taps < kSeekMax && playing()) {
        pSanta->handleKey(keyEvent(ALLEGRO_EVENT_KEY_DOWN, keyCode));
        for (int i = 0; i < kSeekTap; ++i) {
            tick();
        }
        pSanta->handleKey(keyEvent(ALLEGRO_EVENT_KEY_UP, keyCode));
        for (int i = 0; i < kSeekRest; ++i) {
            tick();
        }
        ++taps;
    }
    return taps;
}

// Finds the current dolphin's feeding spot, feeds it and waits until play
// resumes. The first dolphin is approached walking left, the second right,
// so Santa already faces it when he stops.
constexpr int kFeedHold = 240;          // Space held: feeding takes 200 ticks
constexpr int kThanksWait = 100;        // ticks into the thanks and into the message
constexpr int kResumedMarkTicks = 240;  // after a respawn the picture has faded in again
constexpr int kWonMarkTicks = 120;
constexpr int kStartMarkTicks = 260;  // the start screen has faded in
constexpr int kRiseMarkTicks = 150;   // halfway up
constexpr int kRisenMarkTicks = 294;  // all but the last step, before the thanks show
void feedDolphin(int index, Script* script) {
    const int spotCode = index == 0 ? 10 : 11;
    const int arriveDir = index == 0 ? 2 : 3;
    auto goal = [&](int fx, int fy) {
        // Well inside the spot cell, so a few pixels of drift stay on it.
        return pMap->objectCode(cellOf(fx), cellOf(fy)) == spotCode &&
               pMap->objectCode(cellOf(fx), cellOf(fy - 24)) == spotCode &&
               pMap->objectCode(cellOf(fx), cellOf(fy + 24)) == spotCode;
    };
    // One leg at a time, planned again from where Santa came to rest.
    const int facing = index == 0 ? ALLEGRO_FLIP_HORIZONTAL : 0;
    const std::vector<Box> danger = allDanger(kDangerMargin);
    const Anchor anchor = findAnchor(arriveDir, danger, goal);
    if (anchor.found) {
        // To the anchor's row a little way out from the wall, then against it.
        const int startX = anchor.x + (arriveDir == 2 ? 24 : -24);
        auto nearStart = [&](int fx, int fy) {
            return std::abs(fx - startX) <= 8 && std::abs(fy - anchor.y) <= 4;
        };
        for (int legs = 0;
             legs < 60 && !nearStart(static_cast<int>(footX()), static_cast<int>(footY()));
             ++legs) {
            const std::vector<Segment> path = planPath(footX(), footY(), danger, -1, nearStart);
            if (path.empty() || script->failed) {
                break;
            }
            drive({firstMove(path)}, script);
        }
        if (script->failed) {
            return;
        }
        pushAgainstWall(arriveDir, script);
        drive({{anchor.goalY < footY() ? 0 : 1, anchor.goalY}, {arriveDir, anchor.goalX}}, script);
        if (script->failed) {
            return;
        }
    }
    for (int legs = 0; legs < 60; ++legs) {
        const float fx = footX();
        const float fy = footY();
        if (pMap->objectCode(cellOf(fx), cellOf(fy)) == spotCode && pSanta->flip == facing &&
            (legs > 0 || anchor.found)) {
            break;
        }
        const std::vector<Segment> path = planPath(fx, fy, danger, arriveDir, goal);
        if (path.empty()) {
            std::fprintf(stderr, "no path to dolphin %d from (%.0f, %.0f)\n", index + 1, fx, fy);
            script->failed = true;
            return;
        }
        drive({firstMove(path)}, script);
        if (script->failed) {
            return;
        }
    }
    // "seek KEY TAP REST MAX TAPS": the taps the plan needed, and how to tap.
    const int taps = seekSpot(kKeys[arriveDir].code, [] { updateGame(); });
    script->lines.push_back(std::string("seek ") + kKeys[arriveDir].name + " " +
                            std::to_string(kSeekTap) + " " + std::to_string(kSeekRest) + " " +
                            std::to_string(kSeekMax) + " " + std::to_string(taps));
    script->lines.push_back("mark spot" + std::to_string(index + 1));
    if (std::getenv("ROUTE_TRACE") != nullptr) {
        std::fprintf(stderr, "at spot: code %d flip %d pose %d speed %.2f %.2f foot %.1f %.1f\n",
                     pMap->objectCode(cellOf(footX()), cellOf(footY())), pSanta->flip, pSanta->pose,
                     pSanta->speedX, pSanta->speedY, footX(), footY());
    }
    pSanta->handleKey(keyEvent(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_SPACE));
    int held = 0;
    int fedAt = -1;
    for (; held < kFeedHold; ++held) {
        updateGame();
        if (fedAt < 0 && gameState == kStateDolphinRises) {
            fedAt = held + 1;
        }
    }
    pSanta->handleKey(keyEvent(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_SPACE));
    script->lines.push_back("hold space " + std::to_string(held));
    if (fedAt < 0) {
        std::fprintf(stderr,
                     "dolphin %d was not fed: code %d, flip %d, pose %d, index %d, state %d\n",
                     index + 1, pMap->objectCode(cellOf(footX()), cellOf(footY())), pSanta->flip,
                     pSanta->pose, pSanta->dolphinIndex, gameState);
        script->failed = true;
        return;
    }
    script->lines.push_back("fed " + std::to_string(fedAt));
    // Halfway through the rise (300 ticks from the feeding), nearly at its
    // end, and to its end.
    const int n = index + 1;
    const int alreadyRising = held - fedAt;
    int rising = alreadyRising;
    while (gameState == kStateDolphinRises && rising < kRiseMarkTicks) {
        updateGame();
        ++rising;
    }
    script->lines.push_back("wait " + std::to_string(rising - alreadyRising));
    script->lines.push_back("mark rising" + std::to_string(n));
    int markedAt = rising;
    while (gameState == kStateDolphinRises && rising < kRisenMarkTicks) {
        updateGame();
        ++rising;
    }
    script->lines.push_back("wait " + std::to_string(rising - markedAt));
    script->lines.push_back("mark risen" + std::to_string(n));
    markedAt = rising;
    while (gameState == kStateDolphinRises && rising < 1000) {
        updateGame();
        ++rising;
    }
    script->lines.push_back("wait " + std::to_string(rising - markedAt));
    // Well into the thanks, and well into the message that follows them.
    char santa[64];
    std::snprintf(santa, sizeof santa, "santa %.1f %.1f", pSanta->x, pSanta->y);
    script->lines.push_back(santa);
    auto waitInState = [&](int state, int ticks, const std::string& mark) {
        int waited = 0;
        while (gameState != state && waited < 2000) {
            updateGame();
            ++waited;
        }
        for (int i = 0; i < ticks; ++i, ++waited) {
            updateGame();
        }
        script->lines.push_back("wait " + std::to_string(waited));
        script->lines.push_back("mark " + mark + std::to_string(n));
    };
    waitInState(kStateDolphinThanks, kThanksWait, "thanks");
    waitInState(kStateDolphinFed, kThanksWait, "fed");
    int waited = 0;
    while (gameState != kStatePlaying && gameState != kStateWon && waited < 2000) {
        updateGame();
        ++waited;
    }
    if (gameState == kStateWon) {
        script->won = true;
        // Into the victory screen, and past it back to the start screen.
        int won = 0;
        while (gameState == kStateWon && won < 2000) {
            updateGame();
            ++won;
        }
        script->lines.push_back("wait " + std::to_string(waited + kWonMarkTicks));
        script->lines.push_back("mark won");
        script->lines.push_back("wait " + std::to_string(won - kWonMarkTicks + kStartMarkTicks));
        script->lines.push_back("mark start_screen");
        return;
    }
    // Once the picture has faded in again.
    for (int i = 0; i < kResumedMarkTicks && gameState == kStatePlaying; ++i, ++waited) {
        updateGame();
    }
    script->lines.push_back("wait " + std::to_string(waited));
    script->lines.push_back("mark playing");
}

// Walks Santa to a spot just below the patrol line of the first penguin
// that can be reached: it will see him as it passes, while his prints stay
// out of its reach.
void beSeen(Script* script) {
    for (size_t target = 0; target < pPenguinSystem->penguins.size(); ++target) {
        const _Penguin* p = pPenguinSystem->penguins[target];
        if (p->homeY != p->targetY) {
            continue;  // a horizontal patrol passes every point of its line
        }
        std::vector<Box> danger;
        for (size_t i = 0; i < pPenguinSystem->penguins.size(); ++i) {
            const Box reach = reachOf(pPenguinSystem->penguins[i], kDangerMargin);
            if (i != target) {
                danger.push_back(reach);
            } else {
                // Only the part above the line where he will be seen.
                danger.push_back(Box{reach.x0, reach.x1, reach.y0, p->homeY + 80});
            }
        }
        const float midX = (p->homeX + p->targetX) / 2 + 20;
        auto goal = [&](int fx, int fy) {
            return std::fabs(fx - midX) <= 40 && fy >= p->homeY + 84 && fy <= p->homeY + 100;
        };
        bool arrived = false;
        for (int legs = 0; legs < 60 && !script->failed; ++legs) {
            if (legs > 0 && goal(static_cast<int>(footX()), static_cast<int>(footY()))) {
                arrived = true;
                break;
            }
            const std::vector<Segment> path = planPath(footX(), footY(), danger, 0, goal);
            if (path.empty()) {
                break;
            }
            drive({firstMove(path)}, script);
            if (gameState == kStateAlarmPan && pPenguinSystem->alertKind == 1) {
                script->failed = false;  // seen on the way in: that is the aim
                arrived = true;
                break;
            }
        }
        if (!arrived) {
            if (script->failed) {
                return;
            }
            continue;
        }
        char santa[64];
        std::snprintf(santa, sizeof santa, "mark waiting");
        script->lines.push_back(santa);
        return;
    }
    script->failed = true;
}

// Once Santa has been seen: marks through the pan, the fade, the message
// and the respawn, for the screenshots and the sound a test checks there,
// each with the camera's place in the level ("camera X Y" after the mark).
// Each mark lies in the middle of its phase, so a tick or two of drift
// leaves it inside.
constexpr int kMessageMarkTicks = 100;
void followSpotted(Script* script) {
    int before = 0;
    while (gameState == kStatePlaying && before < 1500) {
        updateGame();
        ++before;
    }
    if (gameState != kStateAlarmPan) {
        script->failed = true;
        return;
    }
    // Spotted by the last of those updates. From here on, one entry per
    // update: the state it left and the camera.
    struct Step {
        int state;
        float camX, camY;
    };
    std::vector<Step> steps{{gameState, pMap->camX, pMap->camY}};
    int resumedFor = 0;
    while (resumedFor < kResumedMarkTicks && steps.size() < 3000) {
        updateGame();
        steps.push_back({gameState, pMap->camX, pMap->camY});
        resumedFor = gameState == kStatePlaying ? resumedFor + 1 : 0;
    }
    auto firstNot = [&](size_t from, int state) {
        while (from < steps.size() && steps[from].state == state) {
            ++from;
        }
        return from;
    };
    const size_t panEnd = firstNot(0, kStateAlarmPan);
    const size_t fadeEnd = firstNot(panEnd, kStateFadeOut);
    const size_t messageEnd = firstNot(fadeEnd, kStateSantaSeen);
    const std::pair<const char*, size_t> marks[] = {{"alarm", 0},
                                                    {"panning", panEnd / 2},
                                                    {"panned", panEnd},
                                                    {"fading", (panEnd + fadeEnd) / 2},
                                                    {"message_start", fadeEnd},
                                                    {"message", fadeEnd + kMessageMarkTicks},
                                                    {"respawn", messageEnd},
                                                    {"resumed", steps.size() - 1}};
    size_t at = 0;
    int waitTicks = before;
    for (const auto& [name, step] : marks) {
        waitTicks += static_cast<int>(step - at);
        at = step;
        script->lines.push_back("wait " + std::to_string(waitTicks));
        script->lines.push_back(std::string("mark ") + name);
        char camera[64];
        std::snprintf(camera, sizeof camera, "camera %.0f %.0f", steps[step].camX,
                      steps[step].camY);
        script->lines.push_back(camera);
        waitTicks = 0;
    }
}

void beginPlay(int startDelay) {
    gameState = kStatePlaying;
    pSystem->fade = 1;
    for (int i = 0; i < startDelay && playing(); ++i) {
        updateGame();
    }
}

// Replays a script in a child process, with every hold lengthened by drift
// ticks, and tells whether it reaches the same marks in the same states.
bool replayHolds(const std::vector<std::string>& lines, int startDelay, int drift,
                 const std::string& what) {
    const pid_t child = fork();
    if (child == 0) {
        beginPlay(startDelay);
        int alarms = 0;
        int firstAlarm = 0;  // the state and kind of the first alarm or fall
        int firstKind = 0;
        int dolphinsFed = 0;  // the most seen at once (a won game starts over at 0)
        bool won = false;
        auto tick = [&]() {
            updateGame();
            dolphinsFed = std::max(dolphinsFed, pSanta->dolphinIndex);
            won = won || gameState == kStateWon;
            if (gameState == kStateAlarmPan || gameState == kStateSinking) {
                if (alarms++ == 0) {
                    firstAlarm = gameState;
                    firstKind = pPenguinSystem->alertKind;
                    if (std::getenv("ROUTE_TRACE") != nullptr) {
                        std::fprintf(stderr, "  state %d at foot (%.0f, %.0f)\n", gameState,
                                     footX(), footY());
                    }
                }
            }
        };
        int holds = 0;
        for (const std::string& line : lines) {
            char word[16] = {}, name[32] = {};
            int n = 0;
            std::sscanf(line.c_str(), "%15s %31s %d", word, name, &n);
            if (std::strcmp(word, "hold") == 0) {
                int code = ALLEGRO_KEY_SPACE;
                for (const Key& k : kKeys) {
                    if (std::strcmp(k.name, name) == 0) {
                        code = k.code;
                    }
                }
                pSanta->handleKey(keyEvent(ALLEGRO_EVENT_KEY_DOWN, code));
                // drift 2 stands for holds alternately one tick short and long
                const int d = drift == 2    ? (holds % 2 == 0 ? -1 : 1)
                              : drift == -2 ? (holds % 2 == 0 ? 1 : -1)
                                            : drift;
                ++holds;
                const int ticks = code == ALLEGRO_KEY_SPACE ? n : std::max(1, n + d);
                for (int i = 0; i < ticks; ++i) {
                    tick();
                }
                pSanta->handleKey(keyEvent(ALLEGRO_EVENT_KEY_UP, code));
            } else if (std::strcmp(word, "seek") == 0) {
                for (const Key& k : kKeys) {
                    if (std::strcmp(k.name, name) == 0) {
                        seekSpot(k.code, tick);
                    }
                }
            } else if (std::strcmp(word, "wait") == 0) {
                const int ticks = std::atoi(name);
                for (int i = 0; i < ticks; ++i) {
                    tick();
                }
                if (std::getenv("ROUTE_TRACE") != nullptr) {
                    std::fprintf(stderr, "  rest at (%.1f, %.1f)\n", footX(), footY());
                }
            }
        }
        bool good = false;
        if (what == "seen") {
            // Standing still now: the penguin must come by within a round,
            // if it has not seen him on his way in already.
            for (int i = 0; i < 1500 && alarms == 0; ++i) {
                tick();
            }
            good = firstAlarm == kStateAlarmPan && firstKind == 1;
        } else {
            good = alarms == 0 && (what == "game" ? won : dolphinsFed >= 1);
        }
        if (!good) {
            std::fprintf(stderr, "  state %d, alarms %d, foot (%.1f, %.1f), feeding %d\n",
                         gameState, alarms, footX(), footY(), pSanta->feedTicks);
        }
        _exit(good ? 0 : 1);
    }
    int status = 1;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// polar_blackbox_helper plan seen|dolphin|game
int plan(const std::string& what) {
    buildGame();
    Script script;
    const int pid = fork();
    if (pid == 0) {
        beginPlay(kStartDelay);
        // First up against the top of the screen: a known place, whatever
        // became of the first key press.
        pushAgainstWall(0, &script);
        if (what == "seen") {
            beSeen(&script);
            if (!script.failed) {
                followSpotted(&script);
            }
        } else {
            feedDolphin(0, &script);
            if (what == "game" && !script.failed) {
                feedDolphin(1, &script);
                if (!script.won) {
                    script.failed = true;
                }
            }
        }
        if (script.failed) {
            for (const std::string& line : script.lines) {
                std::fprintf(stderr, "  %s\n", line.c_str());
            }
            _exit(1);
        }
        // The first key comes this many updates after Play.
        std::printf("begin %d\n", kStartDelay);
        for (const std::string& line : script.lines) {
            std::printf("%s\n", line.c_str());
        }
        std::fflush(stdout);
        _exit(0);
    }
    int status = 1;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// Checks a printed script against a start that comes earlier or later and
// holds that end a few ticks early or late, as a loaded machine may.
int check(const std::string& what, const std::string& file) {
    buildGame();
    std::vector<std::string> lines;
    if (FILE* f = std::fopen(file.c_str(), "r")) {
        char buffer[128];
        while (std::fgets(buffer, sizeof buffer, f) != nullptr) {
            lines.emplace_back(buffer);
        }
        std::fclose(f);
    }
    int failures = 0;
    for (int delay : {kStartDelay - kStartSlack, kStartDelay, kStartDelay + kStartSlack}) {
        for (int drift : {-kHoldDrift, 0, kHoldDrift, 2, -2}) {
            if (!replayHolds(lines, delay, drift, what)) {
                std::fprintf(stderr, "fails with start %d and holds %+d\n", delay, drift);
                ++failures;
            }
        }
    }
    return failures == 0 ? 0 : 1;
}

// The HUD of a game with these counters and radar reading, over black.
int hud(int fish, int lives, const char* out, double radar) {
    if (!loadTextSystem()) {
        return 1;
    }
    pSanta = new _Santa();
    pSanta->loadGfx();
    pSanta->setFish(fish);
    pSanta->setLives(lives);
    pSanta->radarLevel = radar;
    ALLEGRO_BITMAP* picture = blackPicture();
    drawHud();
    return al_save_bitmap(out, picture) ? 0 : 1;
}

// Santa's thanks line of the given dolphin with Santa at (x, y), over black.
int thanks(int index, float x, float y, const char* out) {
    if (!loadTextSystem()) {
        return 1;
    }
    pSanta = new _Santa();
    pSanta->dolphinIndex = index;
    pSanta->x = x;
    pSanta->y = y;
    ALLEGRO_BITMAP* picture = blackPicture();
    gameState = kStateDolphinThanks;
    drawMessages();
    return al_save_bitmap(out, picture) ? 0 : 1;
}

// Of the bright pixels of the expected picture (text, icons), how many the
// shot shows otherwise: prints the count and how many were compared.
int maskdiff(const char* shotFile, const char* expectedFile) {
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* shot = al_load_bitmap(shotFile);
    ALLEGRO_BITMAP* expected = al_load_bitmap(expectedFile);
    if (shot == nullptr || expected == nullptr) {
        return 2;
    }
    int compared = 0;
    int wrong = 0;
    const int w = std::min(al_get_bitmap_width(shot), al_get_bitmap_width(expected));
    const int h = std::min(al_get_bitmap_height(shot), al_get_bitmap_height(expected));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            unsigned char er, eg, eb, sr, sg, sb;
            al_unmap_rgb(al_get_pixel(expected, x, y), &er, &eg, &eb);
            if (er + eg + eb < 300) {
                continue;
            }
            al_unmap_rgb(al_get_pixel(shot, x, y), &sr, &sg, &sb);
            ++compared;
            if (std::abs(er - sr) + std::abs(eg - sg) + std::abs(eb - sb) > 60) {
                ++wrong;
            }
        }
    }
    std::printf("%d %d\n", wrong, compared);
    return 0;
}

// The fed dolphin as Santa draws it beside him at (X, Y), risen this far,
// over black.
int dolphin(int index, double rise, float x, float y, const char* out) {
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    pSanta = new _Santa();
    pSanta->loadGfx();
    pSanta->dolphinIndex = index;
    pSanta->dolphinRise = rise;
    pSanta->x = x;
    pSanta->y = y;
    ALLEGRO_BITMAP* picture = blackPicture();
    pSanta->drawDolphin();
    return al_save_bitmap(out, picture) ? 0 : 1;
}

// How well a shot shows a picture drawn over black: the correlation of
// their brightness over the picture's bounding box widened by 4 pixels,
// from -1 to 1. The light over the scene scales and shifts the shot's
// brightness, which leaves the correlation as it is; plain water next to a
// dolphin's shape gives about 0, the dolphin itself close to 1. Snowflakes
// in the shot are left out.
// Snowflakes fall over everything: whitish pixels, which nothing else in
// the night near the water is. Left out of comparisons of the scene.
constexpr int kFlakeChannelMin = 110;
bool isSnowflake(ALLEGRO_BITMAP* shot, int x, int y) {
    unsigned char r, g, b;
    al_unmap_rgb(al_get_pixel(shot, x, y), &r, &g, &b);
    return std::min({r, g, b}) > kFlakeChannelMin;
}

int shapematch(const char* shotFile, const char* shapeFile) {
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* shot = al_load_bitmap(shotFile);
    ALLEGRO_BITMAP* shape = al_load_bitmap(shapeFile);
    if (shot == nullptr || shape == nullptr) {
        return 2;
    }
    const int w = std::min(al_get_bitmap_width(shot), al_get_bitmap_width(shape));
    const int h = std::min(al_get_bitmap_height(shot), al_get_bitmap_height(shape));
    auto brightness = [](ALLEGRO_BITMAP* bitmap, int x, int y) {
        unsigned char r, g, b;
        al_unmap_rgb(al_get_pixel(bitmap, x, y), &r, &g, &b);
        return (r + g + b) / 3.0;
    };
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (brightness(shape, x, y) > 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) {
        return 2;
    }
    constexpr int kAround = 4;
    std::vector<double> a, b;
    for (int y = std::max(0, y0 - kAround); y <= std::min(h - 1, y1 + kAround); ++y) {
        for (int x = std::max(0, x0 - kAround); x <= std::min(w - 1, x1 + kAround); ++x) {
            if (isSnowflake(shot, x, y)) {
                continue;
            }
            a.push_back(brightness(shot, x, y));
            b.push_back(brightness(shape, x, y));
        }
    }
    const double n = static_cast<double>(a.size());
    double ma = 0, mb = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        ma += a[i] / n;
        mb += b[i] / n;
    }
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    std::printf("%.3f\n", aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0);
    return 0;
}

// Where in the shot the bright pixels of the expected picture show best,
// moved by up to RANGE pixels each way: prints "DX DY WRONG COMPARED".
int maskfind(const char* shotFile, const char* expectedFile, int range) {
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* shot = al_load_bitmap(shotFile);
    ALLEGRO_BITMAP* expected = al_load_bitmap(expectedFile);
    if (shot == nullptr || expected == nullptr) {
        return 2;
    }
    struct Lit {
        int x, y, r, g, b;
    };
    std::vector<Lit> lit;
    for (int y = 0; y < al_get_bitmap_height(expected); ++y) {
        for (int x = 0; x < al_get_bitmap_width(expected); ++x) {
            unsigned char r, g, b;
            al_unmap_rgb(al_get_pixel(expected, x, y), &r, &g, &b);
            if (r + g + b >= 300) {
                lit.push_back({x, y, r, g, b});
            }
        }
    }
    const int w = al_get_bitmap_width(shot);
    const int h = al_get_bitmap_height(shot);
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
            al_unmap_rgb(al_get_pixel(shot, x, y), &p[0], &p[1], &p[2]);
        }
    }
    int best = INT32_MAX, bestX = 0, bestY = 0;
    for (int dy = -range; dy <= range; ++dy) {
        for (int dx = -range; dx <= range; ++dx) {
            int wrong = 0;
            for (const Lit& l : lit) {
                const int x = l.x + dx;
                const int y = l.y + dy;
                if (x < 0 || y < 0 || x >= w || y >= h) {
                    ++wrong;
                    continue;
                }
                const unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
                if (std::abs(l.r - p[0]) + std::abs(l.g - p[1]) + std::abs(l.b - p[2]) > 60) {
                    ++wrong;
                }
            }
            if (wrong < best) {
                best = wrong;
                bestX = dx;
                bestY = dy;
            }
        }
    }
    std::printf("%d %d %d %zu\n", bestX, bestY, best, lit.size());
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
    if (argc == 4 && std::strcmp(argv[1], "pixels") == 0) {
        buildGame();
        const int y = std::atoi(argv[3]);
        for (int x = std::atoi(argv[2]); x < std::atoi(argv[2]) + 64; ++x) {
            const MapColor c = pMap->collisionAt(x, y);
            std::putchar(colorEquals(c, kColorWater)      ? '~'
                         : colorEquals(c, kColorWall)     ? 'W'
                         : colorEquals(c, kColorSlickIce) ? '='
                                                          : '.');
        }
        std::putchar('\n');
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "okmap") == 0) {
        buildGame();
        const std::vector<Box> danger = allDanger(kDangerMargin);
        for (int y = 16; y < kLevelHeight; y += 32) {
            for (int x = 16; x < kLevelWidth; x += 32) {
                std::putchar(
                    standable(x, y, danger)
                        ? '.'
                        : (standable(x, y, {})
                               ? 'D'
                               : (anyPixel(x - 20, x + 19, y - 11, y + 4, kColorWall) ? 'W'
                                                                                      : '~')));
            }
            std::putchar('\n');
        }
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "plan") == 0) {
        return plan(argv[2]);
    }
    if (argc == 4 && std::strcmp(argv[1], "check") == 0) {
        return check(argv[2], argv[3]);
    }
    if ((argc == 5 || argc == 6) && std::strcmp(argv[1], "hud") == 0) {
        return hud(std::atoi(argv[2]), std::atoi(argv[3]), argv[4],
                   argc == 6 ? std::strtod(argv[5], nullptr) : 0.0);
    }
    if (argc == 6 && std::strcmp(argv[1], "thanks") == 0) {
        return thanks(std::atoi(argv[2]), std::strtof(argv[3], nullptr),
                      std::strtof(argv[4], nullptr), argv[5]);
    }
    if (argc == 7 && std::strcmp(argv[1], "dolphin") == 0) {
        return dolphin(std::atoi(argv[2]), std::strtod(argv[3], nullptr),
                       std::strtof(argv[4], nullptr), std::strtof(argv[5], nullptr), argv[6]);
    }
    if (argc == 4 && std::strcmp(argv[1], "shapematch") == 0) {
        return shapematch(argv[2], argv[3]);
    }
    if (argc == 5 && std::strcmp(argv[1], "maskfind") == 0) {
        return maskfind(argv[2], argv[3], std::atoi(argv[4]));
    }
    if (argc == 4 && std::strcmp(argv[1], "maskdiff") == 0) {
        return maskdiff(argv[2], argv[3]);
    }
    std::fprintf(stderr,
                 "usage: %s route | message STATE OUT.png | art DIR | plan seen|dolphin|game |"
                 " check seen|dolphin|game SCRIPT | hud FISH LIVES OUT.png [RADAR] |"
                 " thanks INDEX X Y OUT.png | maskdiff SHOT.png EXPECTED.png |"
                 " maskfind SHOT.png EXPECTED.png RANGE | dolphin INDEX RISE X Y OUT.png |"
                 " shapematch SHOT.png SHAPE.png\n",
                 argv[0]);
    return 2;
}
