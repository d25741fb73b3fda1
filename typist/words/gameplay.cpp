#include "words/gameplay.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "lang/translate.h"
#include "records/key_stats.h"
#include "records/tally.h"
#include "words/case_fold.h"
#include "words/key_queue.h"
#include "words/lesson_pool.h"
#include "words/practice.h"
#include "words/utf8.h"

namespace {
constexpr int kRainMinCount = 3;
constexpr int kRainMaxCount = 20;
constexpr int kRainMaxLife = 400;
constexpr int kRainTexture = 0;
constexpr int kFramesPerSecond = 60;
constexpr int kColorCycleSeconds = 10;
constexpr int kBoundMargin = 70;

std::vector<int> practiceKeys;
bool lessonOn = false;
std::vector<int> lessonOpen;
int lessonFocus = 0;
std::vector<int> poolPractised;
const WordSource* wordSource = nullptr;
bool sourceEnded = false;

// The source's next word into the moving word, announced for whoever reads
// the output; at the end an empty word that nothing draws.
void SourceWord(TextData* word) {
    std::string next;
    if (!wordSource->next(&next)) {
        sourceEnded = true;
        TextData_EditText(word, "\n");
        return;
    }
    std::printf("WORD: %s\n", next.c_str());
    TextData_EditText(word, (next + "\n").c_str());
}

void ClearKeyInput() {
    std::memset(key_input, 0, kWordBufferSize);
}

// A new word comes: nothing typed yet, and keys still waiting in the queue
// were typed at the outgoing word, so they must not type the new one.
void ReplaceWord() {
    GameplayResetWord(&gameplay);
    ClearKeyInput();
    KeyQueue_Clear();
}

// The characters the player types to complete the word. length counts the
// line feed, which no key types; a list saved with Windows line ends leaves a
// carriage return before it, which no key types either.
int CharsToType(const TextData* word) {
    int chars = word->length - 1;
    if (word->length >= 2 && word->text[word->length - 1] == '\n' &&
        word->text[word->length - 2] == '\r') {
        chars -= 1;
    }
    return chars;
}

// The character the word asks for next, case folded as matching is; 0 when
// it asks for none (a line end).
int ExpectedCharacter(const TextData* word) {
    int expected = 0;
    const int bytes = Utf8_Decode(word->text + word->index, word->length - word->index, &expected);
    if (bytes == 0 || !Utf8_IsPrintable(expected)) {
        return 0;
    }
    return CaseFold_Simple(expected);
}

// The character the player's layout produced against the word's next
// character: a letter matches in either case, in any script. Returns true
// when it was accepted.
bool TypeCharacter(TextData* word, int typed) {
    int expected = 0;
    const int bytes = Utf8_Decode(word->text + word->index, word->length - word->index, &expected);
    if (bytes == 0 || !CaseFold_Same(typed, expected)) {
        return false;
    }
    std::memcpy(key_input + word->index, word->text + word->index, static_cast<size_t>(bytes));
    word->index += bytes;
    int count = GetRandomValue(kRainMinCount, kRainMaxCount);
    int life = GetRandomValue(0, kRainMaxLife);
    Particle_Rain(RainKZ_BG, word->x, word->y, count, life, kRainTexture);
    return true;
}
}  // namespace

Gameplay gameplay = {};
Dictionary* dt = nullptr;
char key_input[kKeyInputSize] = {0};
int color_index = 0;
int64_t frameCounter = 0;
Particle* RainKZ_BG = nullptr;
GameEvents gameEvents = {};

const Color color_transition[kScoreColors] = {
    {0, 228, 48, 255},  {0, 121, 241, 255},   {255, 109, 194, 255},
    {230, 41, 55, 255}, {245, 245, 245, 255},
};

// step, then the two integers nothing reads
const LevelConfig level_config[kLevelRows] = {
    {25, 4, 3},
    {30, 6, 5},
    {40, 8, 6},
    {70, 10, 9},
};

namespace {
// The list Gameplay_LoadList read ahead of the first game, which takes it
// instead of reading it again.
std::string preloadedFile;
bool preloaded = false;

void LoadList(const char* wordsFile) {
    dt = dictionary_start(wordsFile);
    if (dt != nullptr && dictionary_left_out(dt) > 0) {
        // The third kind is named only when there is one, so the common
        // line stays short.
        char untypeable[64] = "";
        if (dt->leftOutUntypeable > 0) {
            std::snprintf(untypeable, sizeof untypeable, ", %d with characters no key types",
                          dt->leftOutUntypeable);
        }
        TraceLog(LOG_WARNING,
                 "TYPIST: word list \"%s\": %d lines left out, they cannot be typed "
                 "(%d not UTF-8, %d with control characters%s)",
                 wordsFile, dictionary_left_out(dt), dt->leftOutNotUtf8, dt->leftOutControl,
                 untypeable);
    }
    if (dt == nullptr || dt->count <= 0) {
        // Without a single complete line there is nothing to draw from; the
        // player still gets a game with the list built into the program.
        TraceLog(LOG_WARNING, "TYPIST: word list \"%s\" %s, playing with the built-in list",
                 wordsFile,
                 dt == nullptr                 ? "could not be opened"
                 : dictionary_left_out(dt) > 0 ? "holds no line that can be typed"
                                               : "holds no complete line");
        delete dt;
        dt = dictionary_builtin();
    }
}

}  // namespace

void Gameplay_LoadList(const char* wordsFile) {
    if (preloaded && preloadedFile == wordsFile) {
        return;
    }
    LoadList(wordsFile);
    preloaded = true;
    preloadedFile = wordsFile;
}

void Gameplay_InitNewGame(const char* wordsFile) {
    if (!preloaded || preloadedFile != wordsFile) {
        LoadList(wordsFile);
    }
    preloaded = false;
    gameplay.words = Gameplay_DrawPool();
    gameplay.word = TextData_Start(gameplay.words[0], kFirstWordX, GetRandomValue(0, kWordMaxY));
    gameplay.score = 0;
    gameplay.level = 0;
    gameplay.config = &level_config[0];
}

void Gameplay_SetPractice(const std::vector<int>& keys) {
    practiceKeys = keys;
}

const std::vector<int>& Gameplay_Practice() {
    return practiceKeys;
}

void Gameplay_SetLesson(bool on, const std::vector<int>& open, int focus) {
    lessonOn = on;
    lessonOpen = open;
    lessonFocus = focus;
}

void Gameplay_SetWordSource(const WordSource* source) {
    wordSource = source;
    sourceEnded = false;
}

void Gameplay_TakeSourceWord() {
    if (wordSource == nullptr) {
        return;
    }
    TextData* word = gameplay.word;
    SourceWord(word);
    word->x = kFirstWordX;
    word->hit = 0;
    word->index = 0;
}

bool Gameplay_SourceEnded() {
    return wordSource != nullptr && sourceEnded;
}

const std::vector<int>& Gameplay_PoolPractised() {
    return poolPractised;
}

char** Gameplay_DrawPool() {
    if (lessonOn) {
        char** pool = LessonPool_Draw(dt, lessonOpen, lessonFocus, kPoolWords);
        // A list without a word of letters only has no lesson to give.
        if (pool != nullptr) {
            poolPractised.clear();
            return pool;
        }
    }
    return Practice_DrawPool(dt, practiceKeys, kPoolWords, nullptr, &poolPractised);
}

void Gameplay_AnnouncePool() {
    std::string line = "POOL:";
    for (int i = 0; i < kPoolWords && gameplay.words != nullptr; ++i) {
        // The line end is the list's, not the word's.
        std::string word = gameplay.words[i];
        while (!word.empty() && (word.back() == '\n' || word.back() == '\r')) {
            word.pop_back();
        }
        line += (i == 0 ? " " : "\t") + word;
    }
    std::printf("%s\n", line.c_str());
}

void Gameplay_SetStep(int step) {
    // The rows are the game's own and stay as they are; the player's pace is
    // a copy of the current row.
    static LevelConfig playerRow{};
    playerRow = *gameplay.config;
    playerRow.step = step;
    gameplay.config = &playerRow;
}

void GameplayResetWord(Gameplay* game) {
    TextData* word = game->word;
    // Counted in characters: a word in another script starts where the same
    // word in ASCII would.
    word->x = kWordRestartX + Utf8_Count(word->text, static_cast<int>(std::strlen(word->text)));
    word->y = GetRandomValue(0, kWordMaxY);
    if (wordSource != nullptr) {
        SourceWord(word);
        word->x = kWordRestartX + Utf8_Count(word->text, static_cast<int>(std::strlen(word->text)));
        word->hit = 0;
        word->index = 0;
        return;
    }
    int pick = GetRandomValue(0, kPoolWords - 1);
    if (game->words[pick] == nullptr) {
        pick = GetRandomValue(0, kPoolWords - 1);
    }
    if (game->words[pick] != nullptr) {
        TextData_EditText(word, game->words[pick]);
    }
    word->hit = 0;
    word->index = 0;
}

void Gameplay_InitLevel(int level) {
    gameplay.level = level % 3 + 1;
    gameplay.config = &level_config[gameplay.level];
}

int Gameplay_CheckTextBound(Gameplay* game) {
    if (game->word->x - MeasureText(game->word->text, static_cast<int>(kWordFontSize)) >=
        kBoundMargin) {
        return 1;
    }
    std::printf("FIM");
    GameplayResetWord(game);
    return 0;
}

void Gameplay_Update(int key, float wordWidth) {
    ++frameCounter;
    TextData* word = gameplay.word;
    gameEvents = GameEvents{};
    // After a text's last word the empty word left on the screen must not
    // score as a blank line would.
    if (Gameplay_SourceEnded()) {
        return;
    }

    if (word->x + wordWidth < 0) {
        // The word left the window: a new one comes, and the rest of this
        // frame's update is skipped, so a key read in this frame is lost.
        std::printf("FIM\n");
        Tally_WordEscaped();
        gameEvents.wordEscaped = true;
        if (wordSource != nullptr) {
            wordSource->done(false);
        }
        ReplaceWord();
    } else {
        if (Utf8_IsPrintable(key)) {
            if (word->hit == 0) {
                const int expected = ExpectedCharacter(word);
                const bool firstOfWord = word->index == 0;
                if (TypeCharacter(word, key)) {
                    Tally_AcceptedKey();
                    KeyStats_Right(expected, firstOfWord, frameCounter);
                    gameEvents.keyAccepted = true;
                    gameEvents.lettersTyped = Utf8_Count(word->text, word->index);
                } else {
                    Tally_WrongKey();
                    gameEvents.keyWrong = true;
                    if (expected != 0) {
                        KeyStats_Wrong(expected);
                    }
                }
            }
            // Counted in characters, as the player sees the word.
            std::printf("SIZE: %d INDEX: %d\n", Utf8_Count(word->text, word->length) - 1,
                        Utf8_Count(word->text, word->index));
        }
        // A blank line scores without any typing.
        if (word->index >= CharsToType(word)) {
            word->hit = 1;
            gameplay.score += 1;
            Tally_WordCompleted();
            gameEvents.wordCompleted = true;
        }
        if (word->hit == 1) {
            std::printf("HIT\n");
            if (wordSource != nullptr) {
                wordSource->done(true);
            }
            ReplaceWord();
        }
        Particle_Upkeep(RainKZ_BG);
        word->x -= gameplay.config->step;
    }

    if ((frameCounter / kFramesPerSecond) % kColorCycleSeconds == 0) {
        color_index += 1;
    }
}

Color Gameplay_ScoreColor() {
    return color_transition[color_index % kScoreColors];
}

void Gameplay_ScoreText(char* text, int size) {
    std::snprintf(text, static_cast<size_t>(size), Tr("Score %d"), gameplay.score * kPointsPerWord);
}
