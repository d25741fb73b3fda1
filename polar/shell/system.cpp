#include "shell/system.h"

#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <algorithm>

#include "platform/display_options.h"
#include "platform/game_log.h"
#include "platform/gl_driver.h"
#include "platform/present.h"
#include "platform/window_mode.h"

_System* pSystem = nullptr;

namespace {
// Every bitmap made after the window exists lives on the graphics card and is
// not kept in memory behind it.
constexpr int kBitmapFlags =
    ALLEGRO_VIDEO_BITMAP | ALLEGRO_NO_PRESERVE_TEXTURE | ALLEGRO_CONVERT_BITMAP;
constexpr int kDisplayFlags = ALLEGRO_WINDOWED | ALLEGRO_OPENGL | ALLEGRO_PROGRAMMABLE_PIPELINE;

ALLEGRO_FONT* loadGameFont(int size) {
    ALLEGRO_FONT* loaded = al_load_ttf_font(kFontFile, size, ALLEGRO_TTF_MONOCHROME);
    if (loaded == nullptr) {
        writeLog("Unable to load ttf font: gfx/manaspc.ttf", kStatusFont);
    }
    return loaded;
}
}  // namespace

_System::_System() = default;

_System::~_System() {
    presentRelease();
    fadeProgram.release();
    if (display != nullptr) {
        al_destroy_display(display);
    }
    if (eventQueue != nullptr) {
        al_destroy_event_queue(eventQueue);
    }
    if (timer != nullptr) {
        al_destroy_timer(timer);
    }
    if (imgBuffer != nullptr) {
        al_destroy_bitmap(imgBuffer);
    }
    if (imgBuffer2 != nullptr) {
        al_destroy_bitmap(imgBuffer2);
    }
    if (imgTitle != nullptr) {
        al_destroy_bitmap(imgTitle);
    }
    writeLog("System cleaned successfully", kStatusOk);
}

void _System::init() {
    // al_init registers the library's shutdown among the exit handlers, so a
    // fatal log entry still closes the window.
    if (!al_init() || !al_init_image_addon() || !al_install_keyboard()) {
        writeLog("Failed to initialize allegro...", kStatusAllegroInit);
    }

    al_set_new_display_refresh_rate(kDisplayRefreshRate);
    al_set_new_display_flags(kDisplayFlags | windowModeDisplayFlags());
    display = createGameDisplay(kWindowWidth, kWindowHeight);
    if (display == nullptr) {
        writeLog("Failed to create display...", kStatusDisplay);
    }
    // The scene is drawn into an image and lit on its way to the window;
    // without framebuffer objects the library draws into no image (under
    // Mesa it crashes loading the first one), so nothing could be shown.
    if (!glDriverFeatures().framebufferObjects) {
        writeLog(
            "The graphics driver cannot draw into images: polar needs OpenGL 3.0 or "
            "GL_EXT_framebuffer_object",
            kStatusOpenGl);
    }
    al_hide_mouse_cursor(display);
    al_set_new_bitmap_flags(kBitmapFlags);
    // A full-screen window shows the game's picture scaled.
    windowModeStart(display, kWindowWidth, kWindowHeight, startFullscreen);

    timer = al_create_timer(kTickSeconds);
    if (timer == nullptr) {
        writeLog("Failed to create timer...", kStatusTimer);
    }
    eventQueue = al_create_event_queue();
    if (eventQueue == nullptr) {
        writeLog("Failed to create event queue...", kStatusEventQueue);
    }
    al_register_event_source(eventQueue, al_get_timer_event_source(timer));
    al_register_event_source(eventQueue, al_get_keyboard_event_source());
    al_register_event_source(eventQueue, al_get_display_event_source(display));

    al_init_primitives_addon();
    al_init_font_addon();
    al_init_ttf_addon();
    font = loadGameFont(kFontSize);
    fontSmall = loadGameFont(kFontSmallSize);
    fontLarge = loadGameFont(kFontLargeSize);
    fontTiny = loadGameFont(kFontTinySize);

    imgBuffer = al_create_bitmap(kWindowWidth, kWindowHeight);
    if (imgBuffer == nullptr) {
        writeLog("Could not create _System::imgBuffer", kStatusSceneBuffer);
    }
    imgBuffer2 = al_create_bitmap(kWindowWidth, kWindowHeight);
    if (imgBuffer2 == nullptr) {
        writeLog("Could not create _System::imgBuffer2", kStatusSceneBuffer);
    }
    // Left as the target; main switches to the window later.
    al_set_target_bitmap(imgBuffer2);
    al_clear_to_color(al_map_rgb(0, 0, 0));

    colorShadow = al_map_rgb(0, 0, 0);
}

std::function<void(const DrawnText&)> textDrawnObserver;

void _System::targetBuffer() {
    al_set_target_bitmap(imgBuffer);
}

// The window's back buffer, or the picture that is scaled onto a window of
// another size.
void _System::targetBackbuffer() {
    al_set_target_bitmap(presentWindowTarget(display));
}

void _System::drawBuffer() {
    al_draw_bitmap(imgBuffer, 0, 0, 0);
}

void _System::drawText(ALLEGRO_FONT* textFont, ALLEGRO_COLOR color, float x, float y, int align,
                       const char* text) {
    al_draw_text(textFont, colorShadow, x, y + kTextShadowOffset, align, text);
    al_draw_text(textFont, color, x, y, align, text);
}

void _System::drawTextIn(ALLEGRO_FONT* textFont, ALLEGRO_COLOR color, const TextPlace& place,
                         const char* text) {
    // The text's own font and every smaller one of the game's, largest first.
    std::vector<ALLEGRO_FONT*> fonts;
    for (ALLEGRO_FONT* candidate : {fontLarge, font, fontSmall, fontTiny}) {
        if (candidate == textFont || (!fonts.empty() && candidate != nullptr)) {
            fonts.push_back(candidate);
        }
    }
    if (fonts.empty()) {
        fonts.push_back(textFont);
    }
    const auto sizeOf = [this](ALLEGRO_FONT* each) {
        if (each == fontLarge) {
            return kFontLargeSize;
        }
        if (each == fontSmall) {
            return kFontSmallSize;
        }
        return each == fontTiny ? kFontTinySize : kFontSize;
    };
    std::vector<TextMeasure> measures;
    measures.reserve(fonts.size());
    for (ALLEGRO_FONT* each : fonts) {
        measures.push_back({static_cast<float>(al_get_font_line_height(each)),
                            static_cast<float>(sizeOf(each)), [each](const std::string& line) {
                                return static_cast<float>(al_get_text_width(each, line.c_str()));
                            }});
    }
    // The shadow lies below the letters and must stay in the place too.
    TextPlace room = place;
    room.bottom -= kTextShadowOffset;
    const TextFit fit = fitText(text, room, measures);
    ALLEGRO_FONT* chosen = fonts[fit.font];
    const float lineHeight = measures[fit.font].lineHeight;
    // A text that shrank stays centred on the line its own font would fill.
    const float block =
        lineHeight * static_cast<float>(fit.lines.size() - 1) + measures[fit.font].letters;
    float top = place.top;
    if (fit.font > 0 && block < measures[0].lineHeight) {
        top += std::max(
            0.0f, std::min((measures[0].lineHeight - block) / 2, room.bottom - place.top - block));
    }
    for (size_t i = 0; i < fit.lines.size(); ++i) {
        drawText(chosen, color, place.anchorX(), top + lineHeight * static_cast<float>(i),
                 place.align, fit.lines[i].c_str());
    }
    if (textDrawnObserver) {
        textDrawnObserver({text, place, chosen, fit.lines, top, lineHeight});
    }
}

void _System::drawFade() {
    drawDim(fade);
}

void _System::drawDim(float alpha) {
    const bool plain = fadeProgram.use();
    al_draw_filled_rectangle(0, 0, kWindowWidth, kWindowHeight, al_map_rgba_f(0, 0, 0, alpha));
    if (plain) {
        PlainProgram::done();
    }
}

void _System::loadTitle() {
    if (imgTitle != nullptr) {
        al_destroy_bitmap(imgTitle);
    }
    imgTitle = nullptr;
    imgTitle = al_load_bitmap(kTitleFile);
    if (imgTitle == nullptr) {
        writeLog("Error loading gfx/title.png", kStatusTitleImage);
    }
}
