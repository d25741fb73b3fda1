/*
 * Feeds a text file's words to the game in order and keeps the place reached. TextRun_Prepare
 * fills textWords and place; TextRun_StartGame makes from them, or from lastMissed, the passage
 * the word source reads; TextRun_EndGame turns that passage into a result, the next place and the
 * next lastMissed. The calls go in that order, as each works on file-level state the one before
 * left.
 */
#include "shell/text_run.h"

#include <cstdio>

#include "lang/translate.h"
#include "platform/files.h"
#include "records/storage.h"
#include "records/text_place.h"
#include "screens/game.h"
#include "screens/menu.h"
#include "screens/ui_text.h"
#include "words/gameplay.h"
#include "words/passage.h"

namespace {
std::string textPath;
std::string textName;
long long textBytes = 0;
std::vector<std::string> textWords;
int place = 0;
bool active = false;

PassagePlay play;
bool replaying = false;
int firstWord = 0;
std::vector<std::string> lastMissed;

bool Next(std::string* word) {
    return Passage_NextWord(&play, word);
}

void Done(bool typed) {
    Passage_WordDone(&play, typed);
}

const WordSource kSource = {Next, Done};
}  // namespace

bool TextRun_Prepare(const TypistOptions& options, std::vector<std::string>* warnings) {
    // Cleared first, so each early return below leaves no text active.
    active = false;
    if (options.textFile.empty()) {
        return false;
    }
    textPath = options.textFile;
    textName = TextPlace_Name(textPath);
    std::string bytes;
    {
        const FileBytes file(textPath);
        if (file.outcome != FileOutcome::kRead) {
            warnings->push_back("TYPIST: cannot read the text \"" + textPath + "\" (" + file.error +
                                "), playing with the word list");
            return false;
        }
        // Copied out, because the words are split after this block has ended the life of file.
        bytes.assign(file.data, file.size);
    }
    textBytes = static_cast<long long>(bytes.size());
    int leftOut = 0;
    textWords = Passage_Words(bytes, &leftOut);
    if (leftOut > 0) {
        warnings->push_back("TYPIST: text \"" + textPath + "\": " + std::to_string(leftOut) +
                            " words left out, they cannot be typed");
    }
    if (textWords.empty()) {
        warnings->push_back("TYPIST: text \"" + textPath +
                            "\" holds no word that can be typed, playing with the word list");
        return false;
    }
    std::string warning;
    place = TextPlace_Load(Storage_Path(kTextPlaceFileName), textName, textBytes, &warning);
    if (!warning.empty()) {
        warnings->push_back(warning);
    }
    // With 200 words a place of 199 is the last word and stays; 200 has no word and begins the
    // text again.
    if (place >= static_cast<int>(textWords.size())) {
        place = 0;
    }
    std::printf("TEXT: \"%s\", %d words, from word %d\n", textName.c_str(),
                static_cast<int>(textWords.size()), place + 1);
    Game_AddFontWords(textWords);
    Menu_SetTextLine(formatText(Tr("TEXT: %s, word %d of %d"), textName.c_str(), place + 1,
                                static_cast<int>(textWords.size())));
    active = true;
    return true;
}

bool TextRun_Active() {
    return active;
}

// lastMissed alone decides the kind of game. A replay leaves place untouched, so the text later
// goes on where it stopped.
void TextRun_StartGame() {
    replaying = !lastMissed.empty();
    firstWord = replaying ? 0 : place;
    play = replaying ? Passage_Start(lastMissed, 0) : Passage_Start(textWords, place);
    Gameplay_SetWordSource(&kSource);
    Gameplay_TakeSourceWord();
}

TextRunResult TextRun_EndGame(std::vector<std::string>* warnings) {
    TextRunResult result;
    result.name = textName;
    result.replay = replaying;
    result.words = static_cast<int>(play.words.size());
    result.first = firstWord;
    result.finished = Passage_Finished(play);
    result.missed = play.missed;
    // In a replay Passage_Place counts along the missed words, so storing it would lose the place
    // in the text.
    if (!replaying) {
        place = Passage_Place(play);
        std::string warning;
        if (!TextPlace_Save(Storage_Path(kTextPlaceFileName), textName, textBytes, place,
                            &warning)) {
            warnings->push_back(warning);
        }
    }
    result.place = place;
    lastMissed = play.missed;
    // A game of missed words ended early keeps the ones it did not reach.
    if (replaying && !result.finished) {
        // With five words replayed, one missed and a place of 3, words 3 and 4 (from 0) join the
        // missed one: three to play next. A finished replay without a miss leaves lastMissed
        // empty, which brings the text back.
        const int from = Passage_Place(play);
        lastMissed.insert(lastMissed.end(), play.words.begin() + from, play.words.end());
    }
    return result;
}
