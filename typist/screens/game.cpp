#include "screens/game.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "lang/translate.h"
#include "look/particles.h"
#include "platform/screen.h"
#include "screens/results_card.h"
#include "screens/word_font.h"
#include "sound/sounds.h"
#include "words/case_fold.h"
#include "words/gameplay.h"
#include "words/key_queue.h"
#include "words/utf8.h"

namespace {
constexpr Vector2 kScorePosition = {10, 0};
constexpr int kScoreTextSize = 96;
}  // namespace

Font gameFont{};
Palette pallete{};

namespace {
std::vector<std::string> fontWords;
}  // namespace

void Game_AddFontWords(const std::vector<std::string>& words) {
    fontWords.insert(fontWords.end(), words.begin(), words.end());
}

std::vector<int> Game_FontCodepoints(const Dictionary* dict) {
    // A list written in more than ASCII gets a font with its letters, and
    // those of a text played instead of it.
    std::vector<int> codepoints = WordFont_Codepoints(dict);
    // The score's own word, drawn in the same font: a language written in
    // more than ASCII gets its letters from the fallback font, made to stand
    // like the game font's.
    std::vector<std::string> extra = fontWords;
    extra.emplace_back(Tr("Score %d"));
    // The card's words around the list's letters, drawn in this font when a
    // line holds a letter only the list's font has.
    extra.push_back(ResultsCard_ListLabels());
    {
        std::vector<char*> texts;
        texts.reserve(extra.size());
        for (std::string& word : extra) {
            texts.push_back(&word[0]);
        }
        const Dictionary words{texts.data(), static_cast<int>(texts.size()), 0, 0, 0};
        const std::vector<int> more = WordFont_Codepoints(&words);
        codepoints.insert(codepoints.end(), more.begin(), more.end());
    }
    // The capitals too: the card and the progress screen name a weak key by
    // its capital.
    const size_t own = codepoints.size();
    for (size_t i = 0; i < own; ++i) {
        codepoints.push_back(CaseFold_Upper(codepoints[i]));
    }
    std::sort(codepoints.begin(), codepoints.end());
    codepoints.erase(std::unique(codepoints.begin(), codepoints.end()), codepoints.end());
    return codepoints;
}

void Game_Start(const char* wordsFile, int step) {
    Gameplay_InitNewGame(wordsFile);
    Gameplay_AnnouncePool();
    const std::vector<int> codepoints = Game_FontCodepoints(dt);
    if (!WordFont_IsAscii(codepoints)) {
        UnloadFont(gameFont);
        gameFont = WordFont_Load(kGameFontFile, kFallbackFontFile, codepoints);
    }
    // A step of 0 keeps the level row's own.
    if (step > 0) {
        Gameplay_SetStep(step);
    }
    TextData_SetSpeed(gameplay.word, gameplay.config->step);
    RainKZ_BG = Particle_Init(kMaxParticles);
}

void Game_Restart(int step) {
    // The new pool is copied into the old one's buffers, which the game keeps.
    char** pool = Gameplay_DrawPool();
    for (int i = 0; i < kPoolWords && pool != nullptr; ++i) {
        std::memcpy(gameplay.words[i], pool[i], kWordBufferSize);
        delete[] pool[i];
    }
    delete[] pool;
    TextData* word = gameplay.word;
    TextData_EditText(word, gameplay.words[0]);
    word->x = kFirstWordX;
    word->y = GetRandomValue(0, kWordMaxY);
    word->hit = 0;
    word->index = 0;
    Gameplay_AnnouncePool();
    gameplay.score = 0;
    gameplay.level = 0;
    gameplay.config = &level_config[0];
    if (step > 0) {
        Gameplay_SetStep(step);
    }
    TextData_SetSpeed(word, gameplay.config->step);
    std::memset(key_input, 0, sizeof key_input);
    KeyQueue_Clear();
    frameCounter = 0;
    color_index = 0;
    delete[] RainKZ_BG;
    RainKZ_BG = Particle_Init(kMaxParticles);
}

float Game_WordWidth() {
    return MeasureTextEx(gameFont, gameplay.word->text, kWordFontSize, kWordSpacing).x;
}

void Game_DrawWord() {
    const TextData* word = gameplay.word;
    auto x = static_cast<float>(word->x);
    auto y = static_cast<float>(word->y);
    DrawTextEx(gameFont, word->text, Vector2{x, y}, kWordFontSize, kWordSpacing,
               Color{255, 255, 255, 255});
    DrawTextEx(gameFont, word->text, Vector2{x, y + kWordShadowOffset}, kWordFontSize, kWordSpacing,
               Color{255, 0, 0, 255});
    // Lower case in every script, as the word's font holds those forms too.
    char typed[kKeyInputSize * kMaxUtf8Bytes];
    CaseFold_LowerText(key_input, typed, static_cast<int>(sizeof typed));
    DrawTextEx(gameFont, typed, Vector2{x, y}, kWordFontSize, kWordSpacing,
               Color{255, 109, 194, 255});
}

void Game_DrawScore() {
    char text[kScoreTextSize];
    Gameplay_ScoreText(text, kScoreTextSize);
    DrawTextEx(gameFont, text, kScorePosition, kScoreFontSize, kScoreSpacing,
               Gameplay_ScoreColor());
}

void Game_Frame(bool drawPixelBackground) {
    // Keys the previous frames did not take wait in our queue; one per frame.
    KeyQueue_Collect();
    int key = KeyQueue_Pop();
    Gameplay_Update(key, Game_WordWidth());
    // Started now, before this frame is drawn: the click belongs to the
    // frame that took the key.
    Sounds_PlayFrame(gameEvents);

    // The game's own screen, whatever the window's size.
    int width = kScreenWidth;
    int height = kScreenHeight;
    Screen_BeginFrame();
    ClearBackground(Color{0, 0, 0, 255});
    if (drawPixelBackground) {
        Fx_LavaLampDrawPixel(pallete, width, height);
    } else {
        Fx_LavaLamp(pallete, width, height);
    }
    BeginBlendMode(BLEND_ALPHA);
    for (int i = 0; i < kMaxParticles; ++i) {
        Particle_Draw(&RainKZ_BG[i]);
    }
    EndBlendMode();
    Game_DrawWord();
    Game_DrawScore();
    Screen_EndFrame();
}
