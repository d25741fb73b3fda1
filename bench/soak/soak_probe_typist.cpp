// Preloaded into typist by bench/soak.sh: after every frame the game presents
// (SDL_GL_SwapWindow, inside raylib's EndDrawing) it publishes the frame
// count, the score, the rain pool's live and drawn slots with the most seen,
// and the current word with its typing position, which the scripted typist
// reads to type it. See soak_probe.h.
#include <dlfcn.h>

#include <algorithm>

#include "soak_probe.h"
#include "words/gameplay.h"

struct SDL_Window;

namespace {
// The longest word the status line carries; the game's buffers hold 255.
constexpr int kWordChars = 64;
long frames = 0;
int liveSlotsPeak = 0;
int drawnSlotsPeak = 0;
soak::Status status;

void publish() {
    static Particle** pool = soak::global<Particle*>("RainKZ_BG");
    static Gameplay* game = soak::global<Gameplay>("gameplay");
    int live = 0;
    int drawn = 0;
    if (pool != nullptr && *pool != nullptr) {
        for (int i = 0; i < kMaxParticles; ++i) {
            const Particle& p = (*pool)[i];
            live += p.life > 0 ? 1 : 0;
            drawn += p.active && p.texture != nullptr ? 1 : 0;
        }
    }
    liveSlotsPeak = std::max(liveSlotsPeak, live);
    drawnSlotsPeak = std::max(drawnSlotsPeak, drawn);
    // The word up to its line feed, printable characters only, so the line
    // stays one line; '?' marks anything else.
    char word[kWordChars + 1] = "";
    int index = 0;
    int score = 0;
    if (game != nullptr && game->word != nullptr && game->word->text != nullptr) {
        int n = 0;
        for (const char* c = game->word->text; *c != '\0' && *c != '\n' && n < kWordChars; ++c) {
            word[n++] = (*c > ' ' && *c < 127) ? *c : '?';
        }
        word[n] = '\0';
        index = game->word->index;
        score = game->score;
    }
    status.publish(
        false,
        "frames=%ld score=%d pool=%d live=%d live_peak=%d drawn=%d drawn_peak=%d index=%d "
        "word=%s",
        frames, score, kMaxParticles, live, liveSlotsPeak, drawn, drawnSlotsPeak, index, word);
}
}  // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    static auto real =
        reinterpret_cast<void (*)(SDL_Window*)>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    real(window);
    ++frames;
    publish();
}
