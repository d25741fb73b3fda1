#include "shell/session.h"

#include <raylib.h>

#include <cstdio>
#include <string>

#include "platform/files.h"
#include "platform/screen.h"
#include "platform/window_close.h"
#include "records/key_stats.h"
#include "records/options_file.h"
#include "records/pace.h"
#include "records/results.h"
#include "records/storage.h"
#include "records/tally.h"
#include "records/words_mode.h"
#include "screens/game.h"
#include "screens/menu.h"
#include "screens/options.h"
#include "screens/progress.h"
#include "screens/results_card.h"
#include "screens/sound_note.h"
#include "shell/lesson_run.h"
#include "shell/quit_signals.h"
#include "shell/text_run.h"
#include "sound/sounds.h"
#include "words/gameplay.h"
#include "words/lesson.h"

namespace {
// Read once before the menu, appended to after each recorded game.
ResultsBook results;
// Read once before the menu, rewritten after each recorded game.
KeysBook keys;

// The keys the practice mode draws for: the weakest over all games.
std::vector<int> PracticeKeys() {
    std::vector<int> characters;
    for (const RankedKey& key :
         KeyStats_Weakest(keys.totals, kHistoryMinTries, kPracticeKeys, false)) {
        characters.push_back(key.character);
    }
    return characters;
}

enum class GameEnd { kCard, kCloseBox, kSignal, kEndedNow };

// The game under way, for Session_EndGameNow.
bool gameUnderWay = false;
int gameStep = 0;
double gameStartTime = 0;
bool gameEndedNow = false;

void LogWarnings(std::vector<std::string>* warnings) {
    for (const std::string& warning : *warnings) {
        TraceLog(LOG_WARNING, "%s", warning.c_str());
    }
    warnings->clear();
}

std::string lessonList;
bool lessonPrepared = false;

// The list the games play: --words, else the options screen's, else the
// game's own.
std::string wordsFile;
std::string givenWordsFile;
bool wordsGiven = false;

// The list the remembered options name now (read again after the screen).
std::string ChosenWordsFile() {
    std::vector<std::string> warnings;
    const SavedOptions saved = OptionsFile_Load(Storage_Path(kOptionsFileName), &warnings);
    LogWarnings(&warnings);
    return Options_WordsFile(saved, givenWordsFile, wordsGiven, Options_IsList);
}

// Reads the list and the lesson for it, once.
LessonState* PrepareLesson() {
    if (!lessonPrepared) {
        lessonPrepared = true;
        Gameplay_LoadList(lessonList.c_str());
        std::vector<std::string> warnings;
        LessonRun_Prepare(lessonList, dt, &warnings);
        LogWarnings(&warnings);
    }
    return LessonRun_State();
}

GameEnd PlayGame() {
    for (;;) {
        if (gameEndedNow) {
            return GameEnd::kEndedNow;
        }
        if (QuitSignals_Pending() != 0) {
            return GameEnd::kSignal;
        }
        // The text's last word is done: its card shows.
        if (Gameplay_SourceEnded()) {
            return GameEnd::kCard;
        }
        switch (Window_TakeCloseRequest()) {
            case CloseRequest::kEscape:
                return GameEnd::kCard;
            case CloseRequest::kCloseBox:
                return GameEnd::kCloseBox;
            case CloseRequest::kNone:
                break;
        }
        Game_Frame();
    }
}

// The options screen from the menu. Another list chosen there is the next
// game's, and the lesson's letters are read from it when Lesson is played.
void RunOptions() {
    Options_Run(kDefaultWordsFile, wordsGiven);
    const std::string chosen = ChosenWordsFile();
    if (chosen == wordsFile) {
        return;
    }
    TraceLog(LOG_INFO, "TYPIST: the next game's words come from \"%s\"", chosen.c_str());
    wordsFile = chosen;
    if (lessonList != wordsFile) {
        if (Menu_LessonChanged()) {
            std::vector<std::string> warnings;
            LessonRun_Save(&warnings);
            LogWarnings(&warnings);
        }
        lessonList = wordsFile;
        lessonPrepared = false;
        Menu_SetLessonSource(PrepareLesson, Menu_WordsMode() == WordsMode::kLesson);
    }
}

// Records the game when it counts and says how it went on the console.
ResultsCard FinishGame(int step, double startTime) {
    gameTally.seconds = GetTime() - startTime;
    ResultsCard card{};
    card.tally = gameTally;
    card.step = step;
    card.verdict = Tally_Verdict(gameTally);
    const int earlierBest = Results_Best(results, step);
    card.practice = Menu_WordsMode() == WordsMode::kWeakKeys;
    // What the pool was drawn for, which is all words when there were no
    // weak keys yet or no word of the list holds one: the card, the console
    // and the results file say what the game was, not what was asked for.
    card.practised = Gameplay_PoolPractised();
    card.keysUnheld = card.practice && card.practised.empty() && !Gameplay_Practice().empty();
    card.weakKeys = KeyStats_Weakest(gameKeys, kCardMinTries, kCardWeakKeyCount, true);
    card.text = TextRun_Active();
    card.lesson = !card.text && Menu_WordsMode() == WordsMode::kLesson;
    if (card.text) {
        std::vector<std::string> warnings;
        const TextRunResult text = TextRun_EndGame(&warnings);
        LogWarnings(&warnings);
        card.textName = text.name;
        card.textReplay = text.replay;
        card.textFirst = text.first;
        card.textWords = text.words;
        card.textPlace = text.place;
        card.textFinished = text.finished;
        card.missed = text.missed;
        std::string missed;
        for (const std::string& word : text.missed) {
            missed += (missed.empty() ? "" : "\t") + word;
        }
        std::printf("MISSED: %d%s%s\n", static_cast<int>(text.missed.size()),
                    missed.empty() ? "" : " ", missed.c_str());
    }
    if (card.verdict == TallyVerdict::kRecorded) {
        const WordsMode drawn = card.lesson              ? WordsMode::kLesson
                                : card.practised.empty() ? WordsMode::kAll
                                                         : WordsMode::kWeakKeys;
        card.recorded = Results_Append(
            &results,
            Results_RowFor(gameTally, step, card.text ? kModeText : WordsMode_Name(drawn)));
        LogWarnings(&results.warnings);
        // The keys are the game's as much as its line is: kept together.
        if (card.recorded) {
            KeyStats_Record(&keys, gameKeys);
            LogWarnings(&keys.warnings);
            if (card.lesson) {
                std::vector<std::string> warnings;
                card.newLetter = LessonRun_AfterGame(keys.totals, &warnings);
                LogWarnings(&warnings);
            }
        }
    }
    if (card.lesson) {
        const LessonState& lesson = *LessonRun_State();
        card.letters = lesson.open;
        card.nextLetter = Lesson_NextLetter(lesson);
        card.lagging = Lesson_Lagging(lesson, keys.totals);
        const std::string joined = card.newLetter != 0
                                       ? "new letter " + Lesson_LettersText({card.newLetter})
                                       : std::string("no new letter");
        Progress_SetLesson(lesson.open, card.newLetter);
        std::printf("LESSON: letters %s, %s\n", Lesson_LettersText(lesson.open).c_str(),
                    joined.c_str());
    }
    const int wpm = Tally_Wpm(gameTally);
    card.newBest = card.recorded && wpm > earlierBest;
    card.best = Results_Best(results, step);
    std::string practised;
    if (!card.practised.empty()) {
        practised = ", practised";
        for (int key : card.practised) {
            practised += " " + ResultsCard_KeyName(key);
        }
    }
    std::printf("RESULT: %d words, %d WPM, %d %% accuracy%s\n", gameTally.wordsCompleted, wpm,
                Tally_AccuracyPercent(gameTally), practised.c_str());
    return card;
}

// The card's keys: Enter, Escape, Tab, and the sound keys.
bool CardLoop(const ResultsCard& card) {
    for (;;) {
        const int signalNumber = QuitSignals_Pending();
        if (signalNumber != 0) {
            QuitSignals_Resend(signalNumber);
        }
        if (Window_TakeCloseRequest() != CloseRequest::kNone) {
            return false;
        }
        // A click on the keys line does what its key does.
        const CardChoice clicked = IsMouseButtonPressed(MOUSE_BUTTON_LEFT)
                                       ? ResultsCard_ChoiceAt(ResultsCard_Lines(card)[kCardKeys],
                                                              Screen_Mouse(), MeasureText)
                                       : CardChoice::kNone;
        if (clicked == CardChoice::kEscape) {
            return false;
        }
        if (IsKeyPressed(KEY_ENTER) || clicked == CardChoice::kEnter) {
            return true;
        }
        // Signals are only noted from the first game on: the progress
        // screen gives way to them, and the loop's next turn acts.
        if ((IsKeyPressed(KEY_TAB) || clicked == CardChoice::kTab) &&
            Progress_Loop(&results, &keys.totals, card.step,
                          [] { return QuitSignals_Pending() != 0; }) == CloseRequest::kCloseBox) {
            return false;
        }
        SoundNote_Take(SoundNote_ReadKey());
        // After the progress screen too: a frame of the card before the
        // next look at the keys, the one that ended it is still down.
        ResultsCard_Frame(card);
    }
}

// The card of a game Session_EndGameNow ended.
ResultsCard endedCard{};

// Until Enter (true) or Escape or the close box (false). The music is
// quieter under the card; a new best plays its fanfare as the card shows.
bool ShowCard(const ResultsCard& card) {
    Sounds_SetQuietScreen(true);
    if (card.newBest) {
        Sounds_Play(SoundEvent::kNewBest);
    }
    const bool again = CardLoop(card);
    Sounds_SetQuietScreen(false);
    return again;
}
}  // namespace

void Session_Prepare(const TypistOptions& options) {
    results = Results_Load(Storage_Path(kResultsFileName));
    LogWarnings(&results.warnings);
    int step = options.speed;
    if (!options.speedGiven) {
        std::string warning;
        step = Pace_Load(Storage_Path(kPaceFileName), &warning);
        if (!warning.empty()) {
            TraceLog(LOG_WARNING, "%s", warning.c_str());
        }
    }
    Menu_SetPace(step, &results);
    keys = KeyStats_Load(Storage_Path(kKeysFileName));
    LogWarnings(&keys.warnings);
    std::string warning;
    const WordsMode mode = WordsMode_Load(Storage_Path(kWordsModeFileName), &warning);
    if (!warning.empty()) {
        TraceLog(LOG_WARNING, "%s", warning.c_str());
    }
    Menu_SetWords(mode, PracticeKeys(), &keys.totals);
    std::vector<std::string> textWarnings;
    TextRun_Prepare(options, &textWarnings);
    LogWarnings(&textWarnings);
    givenWordsFile = options.wordsFile;
    wordsGiven = options.wordsGiven;
    wordsFile = ChosenWordsFile();
    Menu_SetOptionsScreen(RunOptions);
    // The lesson's letters are the list's: the list is read before the game
    // when Lesson is chosen, on the menu or remembered.
    lessonList = wordsFile;
    Menu_SetLessonSource(PrepareLesson, mode == WordsMode::kLesson);
}

void Session_RememberPace() {
    // (An unwritable folder has had its warning already.)
    // (Nor a file that is not plain: its warning came when it was read.)
    if (Menu_PaceChosen() && !Pace_Save(Storage_Path(kPaceFileName), Menu_Pace()) &&
        results.writable && !File_IsOther(Storage_Path(kPaceFileName))) {
        TraceLog(LOG_WARNING, "TYPIST: cannot write \"%s\", the pace is not remembered",
                 Storage_Path(kPaceFileName).c_str());
    }
    if (Menu_WordsChosen() && !WordsMode_Save(Storage_Path(kWordsModeFileName), Menu_WordsMode()) &&
        results.writable && !File_IsOther(Storage_Path(kWordsModeFileName))) {
        TraceLog(LOG_WARNING, "TYPIST: cannot write \"%s\", the words are not remembered",
                 Storage_Path(kWordsModeFileName).c_str());
    }
    if (Menu_LessonChanged()) {
        std::vector<std::string> warnings;
        LessonRun_Save(&warnings);
        LogWarnings(&warnings);
    }
}

int Session_Play() {
    const int step = Menu_Pace();
    Session_RememberPace();
    // Practice keys are the weakest when the game begins; a run of games
    // practises the same ones, as the menu named them.
    Gameplay_SetPractice(Menu_WordsMode() == WordsMode::kWeakKeys ? PracticeKeys()
                                                                  : std::vector<int>{});
    QuitSignals_Catch();
    bool first = true;
    const bool lesson = Menu_WordsMode() == WordsMode::kLesson;
    if (lesson) {
        PrepareLesson();
    }
    for (;;) {
        // A letter that joined in the last game is in the next one's pool.
        Gameplay_SetLesson(lesson, LessonRun_State()->open, Lesson_Focus(*LessonRun_State()));
        if (first) {
            Game_Start(wordsFile.c_str(), step);
            first = false;
        } else {
            Game_Restart(step);
        }
        if (TextRun_Active()) {
            TextRun_StartGame();
        }
        std::printf("PACE: %d px a frame (%s)\n", step, Pace_Name(step));
        Tally_Reset();
        KeyStats_Reset();
        const double startTime = GetTime();
        gameUnderWay = true;
        gameStep = step;
        gameStartTime = startTime;
        // The pointer is in the way of the words; the card and the menus
        // show it again.
        Screen_ShowPointer(false);
        const GameEnd end = PlayGame();
        Screen_ShowPointer(true);
        const ResultsCard card =
            end == GameEnd::kEndedNow ? endedCard : FinishGame(step, startTime);
        gameUnderWay = false;
        gameEndedNow = false;
        if (end == GameEnd::kSignal) {
            QuitSignals_Resend(QuitSignals_Pending());
        }
        if (end == GameEnd::kCloseBox || !ShowCard(card)) {
            return 0;
        }
    }
}

void Session_EndGameNow() {
    if (!gameUnderWay || gameEndedNow) {
        return;
    }
    endedCard = FinishGame(gameStep, gameStartTime);
    gameEndedNow = true;
}

bool Session_RememberedFullscreen() {
    // Its warnings, if any, come when Session_Prepare reads it again.
    return OptionsFile_Load(Storage_Path(kOptionsFileName), nullptr).fullScreen;
}
