#include "platform/screen.h"

#include <SDL2/SDL.h>
#include <rlgl.h>

#include "platform/audio.h"
#include "platform/gl_driver.h"

namespace {
bool toggleRequested = false;
bool scaling = false;
RenderTexture2D canvas{};
SDL_EventFilter previousFilter = nullptr;
void* previousFilterData = nullptr;
bool fullscreen = false;
// The window's place before it went full screen, to go back to.
Vector2 windowedPosition{};
int windowedWidth = kScreenWidth;
int windowedHeight = kScreenHeight;

// Full screen on the monitor the window is on, at the desktop's resolution.
// A window manager does it on SDL's request; without one (a bare X server, a
// kiosk) the window is made borderless and laid over the monitor here. With
// one, that asks for what it does anyway.
void EnterFullscreen() {
    windowedPosition = GetWindowPosition();
    windowedWidth = GetScreenWidth();
    windowedHeight = GetScreenHeight();
    const int monitor = GetCurrentMonitor();
    const Vector2 origin = GetMonitorPosition(monitor);
    SetWindowState(FLAG_WINDOW_UNDECORATED);
    SetWindowPosition(static_cast<int>(origin.x), static_cast<int>(origin.y));
    SetWindowSize(GetMonitorWidth(monitor), GetMonitorHeight(monitor));
    ToggleBorderlessWindowed();
    fullscreen = true;
}

void LeaveFullscreen() {
    ToggleBorderlessWindowed();
    ClearWindowState(FLAG_WINDOW_UNDECORATED);
    SetWindowSize(windowedWidth, windowedHeight);
    SetWindowPosition(static_cast<int>(windowedPosition.x), static_cast<int>(windowedPosition.y));
    fullscreen = false;
}

void ToggleFullscreenWindow() {
    if (fullscreen) {
        LeaveFullscreen();
    } else {
        EnterFullscreen();
    }
}

// Runs inside SDL's event pump, which raylib drives once a frame; the
// switch itself waits for the next frame's start, outside the pump.
int CatchToggleKeys(void* /*userdata*/, SDL_Event* event) {
    if (event->type == SDL_KEYDOWN &&
        Screen_IsToggleKey(event->key.keysym.scancode, event->key.keysym.mod)) {
        if (event->key.repeat == 0) {
            toggleRequested = true;
        }
        return 0;
    }
    if (previousFilter != nullptr) {
        return previousFilter(previousFilterData, event);
    }
    return 1;
}

// The canvas: a colour texture in a framebuffer, without the depth buffer
// raylib's render textures carry. The game draws in two dimensions, so a
// depth buffer was only ever cleared, each frame, with the canvas.
RenderTexture2D LoadCanvas() {
    RenderTexture2D target{};
    target.id = rlLoadFramebuffer();
    if (target.id == 0) {
        return RenderTexture2D{};
    }
    target.texture.id =
        rlLoadTexture(nullptr, kScreenWidth, kScreenHeight, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8, 1);
    target.texture.width = kScreenWidth;
    target.texture.height = kScreenHeight;
    target.texture.format = PIXELFORMAT_UNCOMPRESSED_R8G8B8A8;
    target.texture.mipmaps = 1;
    rlFramebufferAttach(target.id, target.texture.id, RL_ATTACHMENT_COLOR_CHANNEL0,
                        RL_ATTACHMENT_TEXTURE2D, 0);
    if (target.texture.id == 0 || !rlFramebufferComplete(target.id)) {
        UnloadRenderTexture(target);
        return RenderTexture2D{};
    }
    return target;
}

// OpenGL's names for the framebuffer blit (OpenGL 3.0), asked of SDL, since
// raylib's own blit filters to the nearest pixel. An address says nothing of
// the driver (GLX gives one for every name): the context's version does.
constexpr int kBlitMajor = 3;
constexpr int kBlitMinor = 0;
constexpr unsigned kReadFramebuffer = 0x8CA8;
constexpr unsigned kColorBufferBit = 0x4000;
constexpr int kLinear = 0x2601;
using BindFramebuffer = void (*)(unsigned, unsigned);
using BlitFramebuffer = void (*)(int, int, int, int, int, int, int, int, unsigned, int);

// Scales the canvas onto the window's back buffer with a framebuffer blit,
// smoothly, as polar scales its picture. Both keep
// their rows from the bottom up, so the canvas is not turned over; only the
// window's rectangle is counted from the bottom. False when the driver has
// no blit or the window samples; nothing is drawn then.
bool BlitCanvas(const ScreenRect& rect) {
    static const auto bind =
        reinterpret_cast<BindFramebuffer>(SDL_GL_GetProcAddress("glBindFramebuffer"));
    static const auto blit =
        reinterpret_cast<BlitFramebuffer>(SDL_GL_GetProcAddress("glBlitFramebuffer"));
    // OpenGL blits into no multisampled framebuffer; such a window gets the
    // canvas drawn instead. The window keeps its samples for its lifetime.
    static const bool multisampled = []() {
        int buffers = 0;
        return SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers) == 0 && buffers > 0;
    }();
    static const bool driverBlits =
        GlDriver_AtLeast(GlDriver_ContextVersion(), kBlitMajor, kBlitMinor);
    if (!driverBlits || bind == nullptr || blit == nullptr || multisampled) {
        return false;
    }
    const int windowHeight = GetScreenHeight();
    bind(kReadFramebuffer, canvas.id);
    blit(0, 0, kScreenWidth, kScreenHeight, rect.x, windowHeight - rect.y - rect.height,
         rect.x + rect.width, windowHeight - rect.y, kColorBufferBit, kLinear);
    bind(kReadFramebuffer, 0);
    return true;
}

void ScaleCanvasOntoWindow() {
    const int windowWidth = GetScreenWidth();
    const int windowHeight = GetScreenHeight();
    const ScreenRect rect = Screen_Fit(windowWidth, windowHeight, kScreenWidth, kScreenHeight);
    Screen_ClearBars(rect, windowWidth, windowHeight);
    if (BlitCanvas(rect)) {
        return;
    }
    // A plain copy: the canvas's alpha has no meaning on the window. Render
    // textures are stored upside down, hence the negative height.
    rlSetBlendFactors(RL_ONE, RL_ZERO, RL_FUNC_ADD);
    BeginBlendMode(BLEND_CUSTOM);
    DrawTexturePro(
        canvas.texture,
        Rectangle{0, 0, static_cast<float>(kScreenWidth), -static_cast<float>(kScreenHeight)},
        Rectangle{static_cast<float>(rect.x), static_cast<float>(rect.y),
                  static_cast<float>(rect.width), static_cast<float>(rect.height)},
        Vector2{0, 0}, 0.0f, Color{255, 255, 255, 255});
    EndBlendMode();
}
}  // namespace

ScreenRect Screen_Fit(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight) {
    if (windowWidth <= 0 || windowHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) {
        return ScreenRect{0, 0, 0, 0};
    }
    // Compared as whole products, so a window of exactly the picture's
    // aspect ratio gets no bar at all.
    const long long wide = static_cast<long long>(windowWidth) * pictureHeight;
    const long long tall = static_cast<long long>(windowHeight) * pictureWidth;
    ScreenRect rect{};
    if (wide >= tall) {
        rect.height = windowHeight;  // bars left and right
        rect.width = static_cast<int>(tall / pictureHeight);
    } else {
        rect.width = windowWidth;  // bars above and below
        rect.height = static_cast<int>(wide / pictureWidth);
    }
    if (rect.width < 1) {
        rect.width = 1;
    }
    if (rect.height < 1) {
        rect.height = 1;
    }
    rect.x = (windowWidth - rect.width) / 2;
    rect.y = (windowHeight - rect.height) / 2;
    return rect;
}

void Screen_ClearBars(const ScreenRect& rect, int windowWidth, int windowHeight) {
    const int right = rect.x + rect.width;
    const int bottom = rect.y + rect.height;
    const ScreenRect bars[] = {
        {0, 0, rect.x, windowHeight},                         // left
        {right, 0, windowWidth - right, windowHeight},        // right
        {rect.x, 0, rect.width, rect.y},                      // above
        {rect.x, bottom, rect.width, windowHeight - bottom},  // below
    };
    rlDrawRenderBatchActive();
    rlClearColor(0, 0, 0, 255);
    rlEnableScissorTest();
    for (const ScreenRect& bar : bars) {
        if (bar.width > 0 && bar.height > 0) {
            // The scissor counts its rows from the window's bottom.
            rlScissor(bar.x, windowHeight - bar.y - bar.height, bar.width, bar.height);
            rlClearScreenBuffers();
        }
    }
    rlDisableScissorTest();
}

bool Screen_IsToggleKey(int sdlScancode, int sdlModifiers) {
    if (sdlScancode == SDL_SCANCODE_F11) {
        return true;
    }
    const bool enter = sdlScancode == SDL_SCANCODE_RETURN || sdlScancode == SDL_SCANCODE_KP_ENTER;
    return enter && (sdlModifiers & KMOD_ALT) != 0;
}

void Screen_BeforeWindow() {
    // raylib asks nothing of the depth buffer, and SDL keeps what is asked of
    // its video part from its start on. Where SDL's video cannot start here,
    // InitWindow fails as it always did.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    }
}

void Screen_Open(bool startFullscreen) {
    SDL_GetEventFilter(&previousFilter, &previousFilterData);
    SDL_SetEventFilter(CatchToggleKeys, nullptr);
    if (startFullscreen) {
        EnterFullscreen();
    }
}

void Screen_BeginFrame() {
    if (toggleRequested) {
        toggleRequested = false;
        ToggleFullscreenWindow();
    }
    scaling = GetScreenWidth() != kScreenWidth || GetScreenHeight() != kScreenHeight;
    if (scaling && canvas.id == 0) {
        canvas = LoadCanvas();
        SetTextureFilter(canvas.texture, TEXTURE_FILTER_BILINEAR);
    }
    // A canvas that could not be made leaves the frame drawn unscaled.
    scaling = scaling && canvas.id != 0;
    BeginDrawing();
    if (scaling) {
        BeginTextureMode(canvas);
    }
}

void Screen_EndFrame() {
    if (scaling) {
        EndTextureMode();
        ScaleCanvasOntoWindow();
    }
    EndDrawing();
    // Every screen's frame ends here, so the music streams on each of them.
    Audio_Update();
}

bool Screen_Scaling() {
    return scaling;
}

bool Screen_Fullscreen() {
    return fullscreen != toggleRequested;
}

void Screen_SetFullscreen(bool on) {
    toggleRequested = on != fullscreen;
}

bool Screen_CanSwitchFullscreen() {
    return true;
}

Vector2 Screen_Mouse() {
    const Vector2 mouse = GetMousePosition();
    if (!scaling) {
        return mouse;
    }
    const ScreenRect fit =
        Screen_Fit(GetScreenWidth(), GetScreenHeight(), kScreenWidth, kScreenHeight);
    return {(mouse.x - static_cast<float>(fit.x)) * kScreenWidth / static_cast<float>(fit.width),
            (mouse.y - static_cast<float>(fit.y)) * kScreenHeight / static_cast<float>(fit.height)};
}

void Screen_ShowPointer(bool shown) {
    if (shown) {
        ShowCursor();
    } else {
        HideCursor();
    }
}

void Screen_Close() {
    if (canvas.id != 0) {
        UnloadRenderTexture(canvas);
        canvas = RenderTexture2D{};
    }
}
