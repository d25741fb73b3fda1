/*
 * Polls the sound keys, passes the one pressed to the sound module with raylib's clock, and draws
 * the note that module gives for the same clock.
 */
#include "screens/sound_note.h"

#include <raylib.h>

#include <string>

#include "platform/screen.h"
#include "screens/ui_text.h"
#include "sound/sounds.h"

namespace {
constexpr Color kNoteColor = {255, 255, 255, 255};
constexpr Color kNoteShadow = {0, 0, 0, 255};
constexpr int kNoteShadowOffset = 2;
}  // namespace

SoundKey SoundNote_ReadKey() {
    // + is shifted = on most layouts: either, and the keypad's.
    return Sounds_KeyFromPressed(
        IsKeyPressed(KEY_M), IsKeyPressed(KEY_MINUS) || IsKeyPressed(KEY_KP_SUBTRACT),
        IsKeyPressed(KEY_EQUAL) || IsKeyPressed(KEY_KP_ADD), IsKeyPressed(KEY_K));
}

void SoundNote_Take(SoundKey key) {
    Sounds_Key(key, GetTime());
}

void SoundNote_Draw(int y) {
    SoundNote_DrawText(Sounds_Note(GetTime()), y);
}

void SoundNote_DrawText(const std::string& note, int y) {
    if (note.empty()) {
        return;
    }
    const int size = UiText_FitSize(note.c_str(), kSoundNoteFontSize, kSoundNoteWidth);
    const int x = (kScreenWidth - UiText_Width(note.c_str(), size)) / 2;
    // A shrunk note is lowered by half the height it lost, so it stays centred on its row: at size
    // 20 it moves down (30 - 20) / 2 = 5 pixels.
    UiText_DrawShadowed(note.c_str(), x, y + (kSoundNoteFontSize - size) / 2, size, kNoteColor,
                        kNoteShadowOffset, kNoteShadow);
}
