/*
 * Builds the sprites in memory, each from layered shapes with hard-coded coordinates, and returns
 * them paired with their output paths. Santa and the penguin are each one drawing function driven
 * by a pose, so the frames of an animation differ only in small offsets. Later shapes cover
 * earlier ones, which makes the order of calls part of the picture: back to front, then the
 * outline, then the ground shadow slipped underneath. Other pictures are derived from finished
 * ones, such as the frozen Santa and the dolphin's reflection. Scatter comes from a hash with
 * fixed seeds, so repeated runs place it alike.
 */
#include "sprites.h"

#include <cmath>

#include "palette.h"

namespace {

using pal::kOutline;
using Ramp = std::vector<Rgba>;

// The casts keep just the low eight bits, so callers must pass values from 0 to 255.
constexpr Rgba rgba(int r, int g, int b, int a) {
    return Rgba{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(a)};
}

// Ramps run from dark to light and are split into equal bands of brightness. Repeating the middle
// red gives it half the range: brightness 0.25 to 0.75 of four tones lands on index 1 or 2.
const Ramp kRedRamp = {pal::kRedDark, pal::kRed, pal::kRed, pal::kRedLight};
const Ramp kFurRamp = {rgb(190, 200, 214), rgb(228, 234, 242), rgb(246, 248, 252)};
const Ramp kSkinRamp = {rgb(208, 140, 112), rgb(238, 184, 150), rgb(250, 208, 178)};
const Ramp kBootRamp = {rgb(40, 30, 40), rgb(62, 46, 54), rgb(92, 70, 76)};
const Ramp kSackRamp = {rgb(110, 76, 50), rgb(150, 108, 70), rgb(184, 142, 96)};
const Ramp kMittenRamp = {rgb(24, 70, 56), rgb(40, 104, 78), rgb(70, 140, 104)};
const Ramp kPenguinRamp = {rgb(26, 30, 50), rgb(40, 46, 72), rgb(62, 70, 104)};
const Ramp kBellyRamp = {rgb(188, 198, 214), rgb(226, 232, 242), rgb(244, 246, 250)};
const Ramp kOrangeRamp = {rgb(204, 110, 36), rgb(244, 158, 56), rgb(255, 196, 96)};
const Ramp kDolphinRamp = {rgb(70, 100, 136), rgb(96, 130, 166), rgb(130, 164, 196),
                           rgb(170, 200, 224)};
const Ramp kFishRamp = {rgb(88, 116, 146), rgb(140, 168, 192), rgb(196, 214, 228)};

// An ellipse turned by angle (radians), lit from the upper left.
void shadeTurned(Canvas& c, float cx, float cy, float rx, float ry, float angle, const Ramp& ramp) {
    float ca = std::cos(angle), sa = std::sin(angle);
    // A turned ellipse stays within its longer radius at any angle, and the 2 covers the
    // truncation of the centre: radii 8 and 4.5 give a reach of 10.
    int reach = static_cast<int>(std::max(rx, ry)) + 2;
    for (int y = static_cast<int>(cy) - reach; y <= static_cast<int>(cy) + reach; ++y) {
        for (int x = static_cast<int>(cx) - reach; x <= static_cast<int>(cx) + reach; ++x) {
            float px = x + 0.5f - cx, py = y + 0.5f - cy;
            // Turns the pixel's offset back into the ellipse's own axes, so the plain circle test
            // works. As y grows downwards, a negative angle lifts the right end.
            float u = (px * ca + py * sa) / rx;
            float v = (-px * sa + py * ca) / ry;
            float d2 = u * u + v * v;
            if (d2 > 1.0f) {
                continue;
            }
            // The light uses the unturned offsets, so the highlight stays at the upper left
            // whatever the angle. The centre gets 1 / 1.4 = 0.71, index 2 of either three or four
            // tones.
            float lum = (-(px / reach) * 0.6f - (py / reach) * 0.7f + std::sqrt(1.0f - d2)) / 1.4f;
            int n = static_cast<int>(ramp.size());
            int idx = std::max(0, std::min(n - 1, static_cast<int>(lum * n)));
            c.blend(x, y, ramp[idx]);
        }
    }
}

// Rebuilds the canvas with the shadow below the figure. Call it after outline(): the shadow's
// alpha of 90 is under that method's threshold of 128, so outlining afterwards would draw over the
// shadow beside the boots or feet.
void groundShadow(Canvas& c, float cx, float cy, float rx, float ry) {
    Canvas s(c.width(), c.height());
    s.fillEllipse(cx, cy, rx, ry, rgba(22, 26, 46, 90));
    Canvas out(c.width(), c.height());
    out.draw(s, 0, 0);
    out.draw(c, 0, 0);
    c = out;
}

// ---------------------------------------------------------------- Santa

struct SantaPose {
    // makeSprites() fills these fields by position, so a new or moved field must be matched in its
    // pose tables.
    int bob = 0;        // body offset, pixels down
    int frontFoot = 0;  // front boot offset, pixels forward
    int backFoot = 0;   // back boot offset
    int arm = 0;        // front arm swing
    // Positive values move the pompom right and down; the tip of the hat follows.
    int pompomX = 0, pompomY = 0;
    bool blink = false;
    // Switched off for the fish frame, which draws an arm of its own.
    bool frontArm = true;
};

constexpr int kSantaW = 66;
constexpr int kSantaH = 58;

// The bob is added to everything but the boots and the shadow, so the body rises and sinks while
// the feet keep their height.
Canvas santa(const SantaPose& p) {
    Canvas c(kSantaW, kSantaH);
    int b = p.bob;
    // the sack over his back
    c.shadeEllipse(20, 31 + b, 8, 10, kSackRamp);
    c.fillRect(19, 20 + b, 3, 3, rgb(110, 76, 50));
    c.fillEllipse(17, 27 + b, 2, 1.5f, rgb(196, 42, 52));  // a ribbon peeking out
    // boots and legs
    c.shadeEllipse(27 + p.backFoot, 53, 5.5f, 3.5f, kBootRamp);
    // The height shrinks by the same bob that lowers the top, so the legs still end at the boots:
    // a bob of 1 starts at 44 with height 8, a bob of 0 at 43 with height 9, and both end at 52.
    c.fillRect(25, 43 + b, 15, 9 - b, pal::kRedDark);
    c.fillRect(26, 43 + b, 12, 8 - b, pal::kRed);
    c.shadeEllipse(38 + p.frontFoot, 53.5f, 6.5f, 3.5f, kBootRamp);
    // coat
    c.shadeEllipse(32, 36 + b, 13.5f, 12.5f, kRedRamp);
    c.fillEllipse(32, 46.5f + b, 13, 3, kFurRamp[1]);
    c.fillEllipse(32, 47.5f + b, 12, 2, kFurRamp[0]);
    c.fillRect(40, 26 + b, 3, 20, kFurRamp[2]);
    c.fillRect(19, 39 + b, 26, 3, rgb(46, 34, 40));
    c.fillRect(37, 38 + b, 6, 5, pal::kGold);
    c.fillRect(39, 39 + b, 2, 3, rgb(46, 34, 40));
    // head, beard and face
    c.shadeEllipse(35, 19 + b, 7, 7, kSkinRamp);
    c.shadeEllipse(38, 25 + b, 8, 7.5f, kFurRamp);
    c.fillEllipse(41, 21.5f + b, 4.5f, 2, kFurRamp[2]);
    c.fillEllipse(43.5f, 19.5f + b, 2, 1.7f, rgb(236, 130, 120));
    c.fillEllipse(38, 20 + b, 1.6f, 1.2f, rgb(240, 150, 140));
    // The closed eye is a flat dash, the open one an upright mark that starts a row higher.
    if (p.blink) {
        c.fillRect(39, 17 + b, 2, 1, rgb(60, 40, 50));
    } else {
        c.fillRect(40, 16 + b, 1, 2, rgb(40, 30, 46));
    }
    c.fillRect(38, 14 + b, 3, 1, kFurRamp[1]);  // eyebrow
    // hat, its fur band and pompom
    c.fillPolygon({27, 15.0f + b, 44, 14.0f + b, 36, 5.0f + b, 24, 3.0f + b + p.pompomY,
                   16.0f + p.pompomX, 8.0f + b + p.pompomY},
                  pal::kRed);
    // The float literals matter: a bare int variable inside these braces would be a narrowing
    // conversion, which the language rejects.
    c.fillPolygon({24, 4.0f + b + p.pompomY, 34, 6.0f + b, 26, 9.0f + b}, pal::kRedLight);
    // Painted after the hat, so the band hides its lower edge.
    c.shadeEllipse(35.5f, 14 + b, 10, 3, kFurRamp);
    // The centre repeats the hat's last corner, so the two must change together or the pompom
    // comes off the tip.
    c.shadeEllipse(16.0f + p.pompomX, 8.0f + b + p.pompomY, 3.5f, 3.5f, kFurRamp);
    if (p.frontArm) {
        c.shadeEllipse(41 + p.arm, 34 + b, 5, 6.5f, kRedRamp);
        c.fillEllipse(43 + p.arm, 40 + b, 4, 2, kFurRamp[2]);
        c.shadeEllipse(44 + p.arm, 43 + b, 3.2f, 3, kMittenRamp);
    }
    c.outline(kOutline);
    // Placed without the bob, so the shadow stays still while the body moves.
    groundShadow(c, 33, 55.5f, 17, 3.2f);
    return c;
}

// Recolours a copy of a finished Santa, so the pose given is left as it was.
Canvas frozen(const Canvas& base) {
    Canvas c = base;
    c.recolour([](Rgba p) {
        // The comparison includes alpha. The ground shadow shares the outline's colour but has
        // alpha 90, so it is tinted with the rest and keeps its transparency.
        if (p == pal::kOutline) {
            return p;  // keep the silhouette's outline
        }
        // The weights add up to 10, so l stays within 0 to 255. Black becomes (90, 130, 170) and
        // white (240, 245, 252), which squeezes the whole figure into pale blues.
        int l = (p.r * 3 + p.g * 5 + p.b * 2) / 10;
        return rgb(90 + l * 150 / 255, 130 + l * 115 / 255, 170 + l * 82 / 255);
    });
    // icicles on the hat's brim and the beard, frost on the coat
    for (int x = 27; x <= 44; x += 3) {
        // Gives uneven lengths without a random source: x = 27, 30, 33, 36 yield 3, 4, 5, 2.
        int len = 2 + (x * 7) % 4;
        c.fillRect(x, 16, 1, len, rgb(236, 244, 252));
    }
    for (int x = 32; x <= 44; x += 4) {
        c.fillRect(x, 32, 1, 3, rgb(236, 244, 252));
    }
    for (int i = 0; i < 14; ++i) {
        int x = 20 + static_cast<int>(hash3(i, 3, 91) % 26);
        int y = 26 + static_cast<int>(hash3(i, 4, 91) % 24);
        // The specks are scattered over a rectangle, x 20 to 45 and y 26 to 49; those that miss
        // the figure are dropped, so none float beside it.
        if (c.get(x, y).a) {
            c.set(x, y, rgb(244, 250, 255));
        }
    }
    return c;
}

Canvas santaWithFish() {
    // Drawn 11 pixels right of the other frames, so the body sits 11 further left.
    constexpr int kShift = 11;
    SantaPose p;
    p.frontArm = false;
    Canvas body = santa(p);
    Canvas c(68, kSantaH);
    // The negative x cuts off the leftmost 11 columns and frees room on the right for the fish.
    c.draw(body, -kShift, 0);
    // The arm and fish get a canvas of their own so that they get a full outline. outline() paints
    // only pixels that are empty or faint, so an arm drawn straight onto the coat would have no
    // line where the two overlap.
    Canvas arm(68, kSantaH);
    shadeTurned(arm, 35, 34, 8, 4.5f, 0.0f, kRedRamp);
    arm.fillEllipse(42, 34, 2, 4, kFurRamp[2]);
    // the fish, held up by its tail
    arm.fillPolygon({44, 28, 50, 33, 44, 38}, kFishRamp[0]);
    shadeTurned(arm, 57, 33, 9, 4.5f, -0.1f, kFishRamp);
    arm.fillEllipse(58, 35, 6, 1.5f, rgb(214, 226, 236));
    arm.fillRect(62, 31, 2, 2, rgb(30, 34, 50));
    arm.fillRect(62, 31, 1, 1, rgb(250, 250, 255));
    arm.fillPolygon({54, 29, 58, 26, 60, 29}, kFishRamp[0]);
    // Comes after the tail, so the mitten closes over it.
    arm.shadeEllipse(45, 34, 3.5f, 3.5f, kMittenRamp);
    arm.outline(kOutline);
    c.draw(arm, 0, 0);
    return c;
}

// Translucent and without an outline, so the ground shows through. The darker patch lies on the
// first ellipse and comes out denser there: 230 + 220 * 25 / 255 = 251.
Canvas footprint() {
    Canvas c(10, 7);
    c.fillEllipse(5, 2.2f, 3.6f, 2.2f, rgba(96, 112, 138, 220));
    c.fillEllipse(5, 5.6f, 2.6f, 1.4f, rgba(96, 112, 138, 220));
    c.fillEllipse(4.5f, 2, 2.2f, 1.2f, rgba(80, 96, 124, 230));
    return c;
}

Canvas santaIcon() {
    Canvas c(46, 46);
    c.shadeEllipse(23, 24, 12, 12, kSkinRamp);
    c.shadeEllipse(23, 33, 14, 11, kFurRamp);
    c.fillEllipse(18, 27, 5, 2.5f, kFurRamp[2]);
    c.fillEllipse(28, 27, 5, 2.5f, kFurRamp[2]);
    c.fillEllipse(23, 25, 3, 2.5f, rgb(236, 130, 120));
    c.fillRect(17, 19, 2, 3, rgb(40, 30, 46));
    c.fillRect(28, 19, 2, 3, rgb(40, 30, 46));
    c.fillPolygon({8, 15, 38, 15, 34, 4, 20, 1, 6, 6}, pal::kRed);
    c.fillPolygon({18, 3, 28, 4, 20, 9}, pal::kRedLight);
    // The fur band spans rows 11 to 19 and hides the hat's straight lower edge at 15.
    c.shadeEllipse(23, 15, 16, 4, kFurRamp);
    c.shadeEllipse(6, 7, 4.5f, 4.5f, kFurRamp);
    c.outline(kOutline);
    return c;
}

Canvas fishIcon() {
    Canvas c(56, 30);
    // The last corner, at (7, 15), cuts the notch into the tail. In row 10 the crossings are about
    // 5.2 and 9.05, so columns 5 to 8 are filled.
    c.fillPolygon({3, 5, 14, 15, 3, 25, 7, 15}, kFishRamp[0]);
    shadeTurned(c, 30, 15, 19, 9, 0.0f, kFishRamp);
    c.fillEllipse(31, 19, 14, 3, rgb(214, 226, 236));
    c.fillPolygon({22, 7, 30, 1, 38, 7}, kFishRamp[0]);
    c.fillRect(41, 11, 4, 4, rgb(30, 34, 50));
    c.fillRect(41, 11, 2, 2, rgb(250, 250, 255));
    c.line(36, 9, 34, 20, kFishRamp[0]);
    c.outline(kOutline);
    return c;
}

// ---------------------------------------------------------------- dolphin

Canvas dolphin() {
    Canvas c(59, 28);
    // Shared by body, beak and belly so that they stay in line; about 26 degrees, with the head
    // end up.
    constexpr float kTilt = -0.45f;
    c.fillPolygon({19, 16, 23, 5, 31, 13}, kDolphinRamp[1]);  // dorsal fin
    shadeTurned(c, 30, 20, 25, 8.5f, kTilt, kDolphinRamp);
    shadeTurned(c, 52, 6.5f, 6, 2.6f, kTilt, kDolphinRamp);  // beak
    shadeTurned(c, 38, 20.5f, 13, 2.6f, kTilt, kBellyRamp);
    c.fillPolygon({34, 20, 37, 26, 41, 19}, kDolphinRamp[0]);  // flipper
    c.fillRect(46, 9, 2, 2, rgb(24, 30, 48));
    c.set(46, 9, rgb(240, 246, 252));
    c.line(49, 12, 55, 8, kDolphinRamp[0]);  // smile
    c.outline(kOutline);
    // Added after the outline, so the drops have no dark rim. The remainders keep x within 6 to 51
    // and y within 24 to 27, so the second pixel of each drop also fits the canvas.
    for (int i = 0; i < 9; ++i) {  // splash at the water line
        int x = 6 + static_cast<int>(hash3(i, 1, 61) % 46);
        int y = 24 + static_cast<int>(hash3(i, 2, 61) % 4);
        c.set(x, y, rgb(200, 224, 240));
        c.set(x + 1, y, rgb(150, 190, 220));
    }
    return c;
}

// Mirrors the picture top to bottom, so row 0 shows the lowest row of the original, and shifts
// each row sideways along a sine to suggest ripples. For the dolphin's 28 rows the shift is -1, 0
// or 1.
Canvas reflection(const Canvas& main) {
    Canvas c(main.width(), main.height());
    for (int y = 0; y < main.height(); ++y) {
        int wobble = static_cast<int>(std::lround(1.5 * std::sin(y * 0.9)));
        for (int x = 0; x < main.width(); ++x) {
            Rgba p = main.get(x - wobble, main.height() - 1 - y);
            if (p.a == 0) {
                continue;
            }
            // Fades away from the water line: alpha 150 in row 0 and 42 in row 27. The floor of 30
            // takes over from row 30, in taller pictures.
            int fade = 150 - y * 4;
            // Dividing by three before adding keeps the channels in range: white becomes (105,
            // 125, 155).
            c.set(x, y, rgba(p.r / 3 + 20, p.g / 3 + 40, p.b / 3 + 70, std::max(fade, 30)));
        }
    }
    return c;
}

// ---------------------------------------------------------------- radar

Canvas radarBackground() {
    Canvas c(122, 24);
    // Three nested rectangles, each one pixel further in, leave a two-pixel frame round a 118 by
    // 20 field, the size radarBar() draws.
    c.fillRect(0, 0, 122, 24, rgb(26, 34, 58));
    c.fillRect(1, 1, 120, 22, rgb(96, 124, 164));
    c.fillRect(2, 2, 118, 20, rgb(12, 18, 34));
    for (int x = 2; x < 120; x += 12) {
        c.fillRect(x, 20, 1, 2, rgb(46, 60, 92));
    }
    for (int i : {35, 71}) {  // the far and near zone marks
        // The 2 skips the frame, so mark 35 sits in column 37, over column 35 of the bar.
        c.fillRect(2 + i, 2, 1, 20, rgb(40, 54, 86));
    }
    // Goes over the frame's top edge again in a lighter tone, so it must follow the rectangles.
    c.fillRect(1, 1, 120, 1, rgb(150, 176, 210));
    return c;
}

Canvas radarBar() {
    Canvas c(118, 20);
    for (int x = 0; x < 118; ++x) {
        // Dividing by 117, the last column, makes t run from exactly 0 to 1.
        float t = x / 117.0f;
        // Red climbs during the first half and green falls during the second, so the bar passes
        // from green (70, 210, 80) through yellow to red (250, 70, 80).
        int r = static_cast<int>(t < 0.5f ? 70 + t * 2 * 180 : 250);
        int g = static_cast<int>(t < 0.5f ? 210 : 210 - (t - 0.5f) * 2 * 140);
        int b = 80;
        // Leaves every sixth column transparent, so the bar reads as segments five pixels wide.
        bool gap = x % 6 == 5;
        for (int y = 0; y < 20; ++y) {
            if (gap) {
                continue;
            }
            // Lightens the top four rows and darkens the bottom four. The clamp below is needed,
            // as 250 + 40 would wrap round in a byte.
            int shade = y < 4 ? 40 : (y > 15 ? -40 : 0);
            c.set(x, y,
                  rgb(std::max(0, std::min(255, r + shade)), std::max(0, std::min(255, g + shade)),
                      std::max(0, std::min(255, b + shade))));
        }
    }
    return c;
}

// ---------------------------------------------------------------- penguins

struct PenguinPose {
    // Filled by position in makeSprites(), like Santa's pose.
    int bob = 0;
    int leftFoot = 0, rightFoot = 0;  // forward offsets
    int lean = 0;
    bool blink = false;
    bool flippersUp = false;
};

// The lean grows with height: the feet ignore it, the body takes 0.5 of it, the scarf 0.7 and the
// head all of it, so the penguin tips over its feet instead of sliding. The bob likewise leaves
// the feet and shadow where they are.
Canvas penguin(const PenguinPose& p) {
    Canvas c(40, 48);
    int b = p.bob;
    int l = p.lean;
    c.shadeEllipse(16 + p.leftFoot, 44, 4, 2.2f, kOrangeRamp);
    // back flipper
    c.fillPolygon({10.0f, 25.0f + b, 5.0f, p.flippersUp ? 24.0f + b : 36.0f + b, 11.0f, 34.0f + b},
                  kPenguinRamp[0]);
    c.shadeEllipse(19 + l * 0.5f, 29 + b, 11, 14, kPenguinRamp);
    c.shadeEllipse(23 + l * 0.5f, 32 + b, 7, 10.5f, kBellyRamp);
    // This foot follows the body and lies in front of it, while the other was drawn first and is
    // partly covered.
    c.shadeEllipse(25 + p.rightFoot, 44.5f, 4.5f, 2.4f, kOrangeRamp);
    // head
    c.shadeEllipse(21 + l, 13 + b, 8.5f, 8, kPenguinRamp);
    c.shadeEllipse(25 + l, 14 + b, 4.5f, 4, kBellyRamp);
    c.fillPolygon({28.0f + l, 12.0f + b, 36.0f + l, 15.0f + b, 28.0f + l, 17.5f + b},
                  kOrangeRamp[1]);
    c.fillRect(28 + l, 15 + b, 7, 1, kOrangeRamp[0]);
    if (p.blink) {
        c.fillRect(25 + l, 12 + b, 3, 1, rgb(26, 30, 50));
    } else {
        c.fillRect(26 + l, 11 + b, 2, 2, rgb(26, 30, 50));
        c.set(26 + l, 11 + b, rgb(250, 250, 255));
    }
    // a green scarf
    c.fillEllipse(20 + l * 0.7f, 21 + b, 9, 2.5f, pal::kPine);
    c.fillEllipse(20 + l * 0.7f, 20.5f + b, 8, 1.2f, pal::kPineLight);
    c.fillPolygon({12.0f, 21.0f + b, 8.0f, 29.0f + b, 12.0f, 28.0f + b, 14.0f, 22.0f + b},
                  pal::kPine);
    // the lantern in the front flipper
    c.fillRect(31, 26 + b, 1, 5, rgb(60, 64, 80));
    c.fillRect(29, 31 + b, 6, 7, pal::kGoldDark);
    c.fillRect(30, 32 + b, 4, 5, pal::kLampGlow);
    c.fillRect(29, 30 + b, 6, 1, rgb(60, 64, 80));
    // Drawn after the lantern, so the flipper's tip overlaps the handle. Raising it moves the tip,
    // not the lantern.
    c.fillPolygon({24.0f, 24.0f + b, p.flippersUp ? 33.0f : 31.0f,
                   p.flippersUp ? 26.0f + b : 30.0f + b, 26.0f, 31.0f + b},
                  kPenguinRamp[0]);
    c.outline(kOutline);
    groundShadow(c, 20, 45, 12, 2.8f);
    return c;
}

// ---------------------------------------------------------------- snow

Canvas snowflake() {
    Canvas c(16, 15);
    const float cx = 7.5f, cy = 7.0f;
    for (int k = 0; k < 6; ++k) {
        // Six arms 60 degrees apart, turned by about 15 degrees so that none lies along a pixel
        // row.
        float a = k * 3.14159265f / 3.0f + 0.26f;
        for (int s = 0; s <= 6; ++s) {
            float x = cx + std::cos(a) * s, y = cy + std::sin(a) * s;
            // Fades the arm from 255 at the centre to 123 at its tip, where s is 6.
            int alpha = 255 - s * 22;
            c.blend(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                    rgba(240, 246, 255, alpha));
            if (s == 4) {  // little branches
                for (float side : {-0.8f, 0.8f}) {
                    c.blend(static_cast<int>(std::lround(x + std::cos(a + side) * 1.5f)),
                            static_cast<int>(std::lround(y + std::sin(a + side) * 1.5f)),
                            rgba(220, 232, 250, 170));
                }
            }
        }
    }
    c.fillEllipse(cx + 0.5f, cy + 0.5f, 1.6f, 1.6f, rgba(255, 255, 255, 255));
    return c;
}

}  // namespace

// The paths are relative; the caller puts its output folder in front of them and writes each
// canvas.
std::vector<std::pair<std::string, Canvas>> makeSprites() {
    std::vector<std::pair<std::string, Canvas>> out;
    // A breathing loop: the body sinks by one pixel in the third and fourth frames while the
    // pompom drifts, and the fourth frame blinks.
    const SantaPose idle[5] = {{0, 0, 0, 0, 0, 0, false, true},
                               {0, 0, 0, 0, 1, 0, false, true},
                               {1, 0, 0, 0, 1, 1, false, true},
                               {1, 0, 0, 0, 0, 1, true, true},
                               {0, 0, 0, 0, -1, 0, false, true}};
    out.reserve(out.size() + 5);
    for (int i = 0; i < 5; ++i) {
        out.emplace_back("gfx/santa/santa_idle_0" + std::to_string(i + 1) + ".png", santa(idle[i]));
    }
    // The first and third frames are opposite strides, with the arm swinging against the front
    // foot (foot 5, arm -3). The two between them are alike: feet together and the body one pixel
    // up.
    const SantaPose run[4] = {{0, 5, -5, -3, -1, 1, false, true},
                              {-1, 0, 0, 0, -2, 0, false, true},
                              {0, -5, 5, 3, -1, 1, false, true},
                              {-1, 0, 0, 0, -2, 0, false, true}};
    for (int i = 0; i < 4; ++i) {
        out.emplace_back("gfx/santa/santa_run_0" + std::to_string(i + 1) + ".png", santa(run[i]));
    }
    out.emplace_back("gfx/santa/footstep_snow_01.png", footprint());
    out.emplace_back("gfx/santa/santa_frozen.png", frozen(santa(idle[0])));
    out.emplace_back("gfx/santa/santa_fish.png", santaWithFish());
    out.emplace_back("gfx/icon_santa.png", santaIcon());
    out.emplace_back("gfx/icon_fish.png", fishIcon());
    // Kept in a variable because the reflection is made from the same picture, so a change to the
    // dolphin reaches both files.
    Canvas d = dolphin();
    out.emplace_back("gfx/dolphin_main.png", d);
    out.emplace_back("gfx/dolphin_reflect.png", reflection(d));
    out.emplace_back("gfx/radar_bg.png", radarBackground());
    out.emplace_back("gfx/radar_bar.png", radarBar());
    const PenguinPose idlePenguin[3] = {
        {0, 0, 0, 0, false, false}, {1, 0, 0, 0, false, false}, {0, 0, 0, 0, true, false}};
    const char* idleNames[3] = {"01", "02", "03"};
    for (int i = 0; i < 3; ++i) {
        out.emplace_back(std::string("gfx/penguin/penguin_idle_") + idleNames[i] + ".png",
                         penguin(idlePenguin[i]));
    }
    // The strides swap the feet, lean one pixel each way and raise the flippers; the frames
    // between them stand upright, one pixel higher.
    const PenguinPose runPenguin[4] = {{0, 3, -3, 1, false, true},
                                       {-1, 0, 0, 0, false, false},
                                       {0, -3, 3, -1, false, true},
                                       {-1, 0, 0, 0, false, false}};
    for (int i = 0; i < 4; ++i) {
        out.emplace_back("gfx/penguin/penguin_running_0" + std::to_string(i + 1) + ".png",
                         penguin(runPenguin[i]));
    }
    out.emplace_back("gfx/snowflake.png", snowflake());
    return out;
}
