// The moving word: its text, position and how far it has been typed.
#pragma once

// Characters kept of the word a game starts with.
constexpr int kFirstWordMaxChars = 247;

struct TextData {
    char* text;  // 255-byte buffer, usually ending in the word's line feed
    int x;       // left edge, pixels
    int y;       // top, pixels
    int hit;     // 1 between completion and replacement in the same frame
    int speed;   // the level step, kept for reference; movement uses the level row
    int index;   // characters typed so far = position of the next one
    int length;  // characters of text, line feed included
};

TextData* TextDataInit();
TextData* TextData_Start(const char* text, int x, int y);
void TextData_SetSpeed(TextData* data, int speed);
void TextData_EditText(TextData* data, const char* text);
// 1 when typed equals the word over the word's length, ignoring case.
int TextData_CheckHit(const TextData* data, const char* typed);
