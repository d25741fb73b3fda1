#include "platform/present.h"

#include <algorithm>

#include "platform/gl_driver.h"

ALLEGRO_DISPLAY* windowDC = nullptr;

namespace {
// The game's picture for a window of another size, made the first time it
// is needed and kept: an image made again after one was freed was seen
// drawing into the window itself under Mesa's software renderer.
ALLEGRO_BITMAP* picture = nullptr;
ALLEGRO_DISPLAY* pictureDisplay = nullptr;
// Whether the window is of another size now, so the picture is in use.
bool scaling = false;
PictureRect pictureRect{};
PictureScaling lastScaling = PictureScaling::kNone;
unsigned long framesShown = 0;

// OpenGL ES (a browser's WebGL) draws into the one buffer it has and has no
// call to choose.
void selectDrawBuffer(GLenum buffers) {
#ifdef ALLEGRO_CFG_OPENGLES
    (void)buffers;
#else
    glDrawBuffer(buffers);
#endif
}

// OpenGL's names for the framebuffer blit (OpenGL 3.0, or GL_ARB_framebuffer_object),
// which Allegro's stable headers leave out.
constexpr GLenum kReadFramebuffer = 0x8CA8;
using BindFramebuffer = void (*)(GLenum, GLuint);
using BlitFramebuffer = void (*)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield,
                                 GLenum);

// Scales the picture onto the window's back buffer (the current target) with
// a framebuffer blit, smoothly. Under a software renderer the blit costs
// about a quarter less than drawing the picture through the library's pixel
// program. False when the driver has no blit, the picture no framebuffer or
// the window samples; nothing is drawn then.
bool blitPicture() {
    if (!glDriverFeatures().framebufferBlit) {
        return false;
    }
    static const auto bind =
        reinterpret_cast<BindFramebuffer>(al_get_opengl_proc_address("glBindFramebuffer"));
    static const auto blit =
        reinterpret_cast<BlitFramebuffer>(al_get_opengl_proc_address("glBlitFramebuffer"));
    const GLuint pictureFramebuffer = al_get_opengl_fbo(picture);
    // OpenGL blits into no multisampled framebuffer; such a window gets the
    // picture drawn instead.
    const bool multisampled = al_get_display_option(pictureDisplay, ALLEGRO_SAMPLE_BUFFERS) > 0;
    if (bind == nullptr || blit == nullptr || pictureFramebuffer == 0 || multisampled) {
        return false;
    }
    // Both keep their rows from the bottom up, so the picture is not turned
    // over; only the window's rectangle is counted from the bottom.
    const int windowHeight = al_get_display_height(pictureDisplay);
    bind(kReadFramebuffer, pictureFramebuffer);
    blit(0, 0, al_get_bitmap_width(picture), al_get_bitmap_height(picture), pictureRect.x,
         windowHeight - pictureRect.y - pictureRect.height, pictureRect.x + pictureRect.width,
         windowHeight - pictureRect.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // The window's own framebuffer again, as the library left it.
    bind(kReadFramebuffer, 0);
    return true;
}
}  // namespace

// The bars are cleared on every frame: the back buffer's old contents are
// undefined after a swap.
void presentScalePicture() {
    if (!scaling) {
        return;
    }
    ALLEGRO_STATE state;
    al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP | ALLEGRO_STATE_BLENDER);
    al_set_target_bitmap(al_get_backbuffer(pictureDisplay));
    selectDrawBuffer(kWindowDrawBuffers);
    // A plain copy: the picture's alpha has no meaning on the window.
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    // A picture that covers the whole window (same aspect ratio) leaves no
    // bar to clear; a software renderer pays for every pixel it touches.
    const bool bars = pictureRect.x > 0 || pictureRect.y > 0 ||
                      pictureRect.width < al_get_display_width(pictureDisplay) ||
                      pictureRect.height < al_get_display_height(pictureDisplay);
    if (bars) {
        al_clear_to_color(al_map_rgb(0, 0, 0));
    }
    lastScaling = PictureScaling::kBlitted;
    if (!blitPicture()) {
        lastScaling = PictureScaling::kDrawn;
        al_draw_scaled_bitmap(picture, 0, 0, static_cast<float>(al_get_bitmap_width(picture)),
                              static_cast<float>(al_get_bitmap_height(picture)),
                              static_cast<float>(pictureRect.x), static_cast<float>(pictureRect.y),
                              static_cast<float>(pictureRect.width),
                              static_cast<float>(pictureRect.height), 0);
    }
    al_restore_state(&state);
}

ALLEGRO_DISPLAY* presentTakeWindow(ALLEGRO_DISPLAY* display) {
    return display;
}

void presentSwapBuffers(const ALLEGRO_DISPLAY* window) {
    // Allegro flips the display of the current target; the shell always
    // targets the window's layers when it presents.
    if (window == nullptr || al_get_current_display() != window) {
        return;
    }
    if (pictureDisplay == window) {
        presentScalePicture();
    }
    al_flip_display();
    ++framesShown;
}

unsigned long presentFramesShown() {
    return framesShown;
}

void presentSelectWindowBuffers() {
    selectDrawBuffer(kWindowDrawBuffers);
}

void presentDrawBuffer(GLenum buffers) {
    if (!scaling) {
        selectDrawBuffer(buffers);
    }
}

PictureRect presentFit(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight) {
    if (windowWidth <= 0 || windowHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) {
        return {0, 0, 0, 0};
    }
    // Compared as whole products, so a window of exactly the picture's
    // aspect ratio gets no bar at all.
    const long long wide = static_cast<long long>(windowWidth) * pictureHeight;
    const long long tall = static_cast<long long>(windowHeight) * pictureWidth;
    PictureRect rect{};
    if (wide >= tall) {
        // Bars left and right.
        rect.height = windowHeight;
        rect.width = static_cast<int>(tall / pictureHeight);
    } else {
        // Bars above and below.
        rect.width = windowWidth;
        rect.height = static_cast<int>(wide / pictureWidth);
    }
    rect.width = std::max(rect.width, 1);
    rect.height = std::max(rect.height, 1);
    rect.x = (windowWidth - rect.width) / 2;
    rect.y = (windowHeight - rect.height) / 2;
    return rect;
}

void presentFollowWindowSize(ALLEGRO_DISPLAY* display, int pictureWidth, int pictureHeight) {
    const int width = al_get_display_width(display);
    const int height = al_get_display_height(display);
    if (width == pictureWidth && height == pictureHeight) {
        // The layers go to the window again, so the picture may be the
        // current target.
        if (scaling && al_get_target_bitmap() == picture) {
            al_set_target_bitmap(al_get_backbuffer(display));
        }
        scaling = false;
        return;
    }
    pictureRect = presentFit(width, height, pictureWidth, pictureHeight);
    if (picture != nullptr) {
        scaling = true;
        return;
    }
    ALLEGRO_STATE state;
    al_store_state(&state, ALLEGRO_STATE_NEW_BITMAP_PARAMETERS);
    // Smooth scaling; otherwise made like the game's other images.
    al_set_new_bitmap_flags(al_get_new_bitmap_flags() | ALLEGRO_MIN_LINEAR | ALLEGRO_MAG_LINEAR);
    picture = al_create_bitmap(pictureWidth, pictureHeight);
    al_restore_state(&state);
    pictureDisplay = display;
    // Without the picture the frame is drawn unscaled at the top left.
    scaling = picture != nullptr;
}

ALLEGRO_BITMAP* presentWindowTarget(ALLEGRO_DISPLAY* display) {
    if (scaling && pictureDisplay == display) {
        return picture;
    }
    return al_get_backbuffer(display);
}

bool presentScaling() {
    return scaling;
}

PictureScaling presentLastScaling() {
    return lastScaling;
}

void presentRelease() {
    if (picture != nullptr) {
        // The layers go to the window again, so the picture may be the
        // current target; Allegro keeps no target pointing at a freed image.
        if (al_get_target_bitmap() == picture) {
            al_set_target_bitmap(al_get_backbuffer(pictureDisplay));
        }
        al_destroy_bitmap(picture);
    }
    picture = nullptr;
    pictureDisplay = nullptr;
    scaling = false;
}
