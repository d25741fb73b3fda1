/*
 * Sets up Allegro, the window, the timer, the event queue, the fonts and the off-screen images,
 * and provides the drawing calls that work on them. init must come before any of those calls, and
 * its steps depend on their order: the queue, for example, can only listen to a timer and display
 * that exist.
 */
#include "system.h"

#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <initializer_list>

#include "game_log.h"

_System* pSystem = nullptr;

namespace {
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;
constexpr double kTickSeconds = 0.016766666666666666;
constexpr const char* kFontFile = "gfx/manaspc.ttf";
}  // namespace

// The null tests allow for an object whose init never ran or whose title was never loaded.
_System::~_System() {
    if (display != nullptr) {
        al_destroy_display(display);
    }
    if (eventQueue != nullptr) {
        al_destroy_event_queue(eventQueue);
    }
    if (timer != nullptr) {
        al_destroy_timer(timer);
    }
    for (ALLEGRO_BITMAP* image : {imgBuffer, imgBuffer2, imgTitle}) {
        if (image != nullptr) {
            al_destroy_bitmap(image);
        }
    }
    writeLog("System cleaned successfully", 0);
}

void _System::init() {
    if (!al_init() || !al_init_image_addon() || !al_install_keyboard()) {
        writeLog("Failed to initialize allegro...", 91);
    }
    // Flags and options only affect displays created afterwards, so they come before
    // al_create_display. Vertical sync is merely suggested: a driver without it still gives a
    // window.
    al_set_new_display_flags(ALLEGRO_WINDOWED | ALLEGRO_OPENGL | ALLEGRO_PROGRAMMABLE_PIPELINE);
    al_set_new_display_option(ALLEGRO_VSYNC, 1, ALLEGRO_SUGGEST);
    display = al_create_display(kWindowWidth, kWindowHeight);
    if (display == nullptr) {
        writeLog("Failed to create display...", 92);
    }
    al_hide_mouse_cursor(display);
    // Applies to bitmaps made from here on, so it precedes both buffers and the title image.
    al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP | ALLEGRO_NO_PRESERVE_TEXTURE |
                            ALLEGRO_CONVERT_BITMAP);
    timer = al_create_timer(kTickSeconds);
    if (timer == nullptr) {
        writeLog("Failed to create timer...", 93);
    }
    eventQueue = al_create_event_queue();
    if (eventQueue == nullptr) {
        writeLog("Failed to create event queue...", 94);
    }
    // Ticks, keys and window events share one queue, so a loop needs only a single wait to see
    // them all.
    al_register_event_source(eventQueue, al_get_timer_event_source(timer));
    al_register_event_source(eventQueue, al_get_keyboard_event_source());
    al_register_event_source(eventQueue, al_get_display_event_source(display));
    al_init_primitives_addon();
    // The font addon has to be up before the TTF addon, which registers its loader with it.
    al_init_font_addon();
    al_init_ttf_addon();
    font = al_load_ttf_font(kFontFile, 30, ALLEGRO_TTF_MONOCHROME);
    fontSmall = al_load_ttf_font(kFontFile, 24, ALLEGRO_TTF_MONOCHROME);
    fontLarge = al_load_ttf_font(kFontFile, 34, ALLEGRO_TTF_MONOCHROME);
    if (font == nullptr || fontSmall == nullptr || fontLarge == nullptr) {
        writeLog("Unable to load ttf font: gfx/manaspc.ttf", 921);
    }
    imgBuffer = al_create_bitmap(kWindowWidth, kWindowHeight);
    if (imgBuffer == nullptr) {
        writeLog("Could not create _System::imgBuffer", 143);
    }
    imgBuffer2 = al_create_bitmap(kWindowWidth, kWindowHeight);
    if (imgBuffer2 == nullptr) {
        writeLog("Could not create _System::imgBuffer2", 143);
    }
    // Filled with opaque black because drawFade lays this image over the picture. It stays the
    // drawing target until another one is set.
    al_set_target_bitmap(imgBuffer2);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    colorShadow = al_map_rgb(0, 0, 0);
}

void _System::targetBuffer() {
    al_set_target_bitmap(imgBuffer);
}

void _System::targetBackbuffer() {
    al_set_target_bitmap(al_get_backbuffer(display));
}

void _System::drawBuffer() {
    al_draw_bitmap(imgBuffer, 0, 0, 0);
}

void _System::drawText(ALLEGRO_FONT* textFont, ALLEGRO_COLOR color, float x, float y, int align,
                       const char* text) {
    // The shadow goes first so the text covers it: text at y 380 has its shadow at 382.
    al_draw_text(textFont, colorShadow, x, y + 2, align, text);
    al_draw_text(textFont, color, x, y, align, text);
}

void _System::drawFade() {
    // The tint only scales the black image's alpha. With Allegro's default blending, a fade of
    // 0.25 leaves 75 % of the picture's brightness, and 1 hides it completely.
    al_draw_tinted_bitmap(imgBuffer2, al_map_rgba_f(1, 1, 1, fade), 0, 0, 0);
}

void _System::loadTitle() {
    // A repeated call releases the earlier title before loading it again.
    if (imgTitle != nullptr) {
        al_destroy_bitmap(imgTitle);
    }
    imgTitle = nullptr;
    imgTitle = al_load_bitmap("gfx/title.png");
    if (imgTitle == nullptr) {
        writeLog("Error loading gfx/title.png", 1011);
    }
}
