#include "words/textdata.h"

#include <strings.h>

#include <cstring>

#include "words/dict.h"
#include "words/utf8.h"

TextData* TextDataInit() {
    return new TextData{nullptr, 0, 0, 0, 1, 0, 0};
}

TextData* TextData_Start(const char* text, int x, int y) {
    TextData* data = TextDataInit();
    data->x = x;
    data->y = y;
    data->text = new char[kWordBufferSize]();
    // A cut never leaves half a character of a UTF-8 word.
    const int stored =
        Utf8_CutLength(text, static_cast<int>(std::strlen(text)), kFirstWordMaxChars);
    std::memcpy(data->text, text, static_cast<size_t>(stored));
    // Counted on the stored text: a long first word is cut, and a length
    // counting the cut-off part could never be reached by typing.
    data->length = static_cast<int>(std::strlen(data->text));
    return data;
}

void TextData_SetSpeed(TextData* data, int speed) {
    data->speed = speed;
}

void TextData_EditText(TextData* data, const char* text) {
    if (data->text == nullptr) {
        return;
    }
    std::memset(data->text, 0, kWordBufferSize);
    std::strncpy(data->text, text, kWordBufferSize - 1);
    data->length = static_cast<int>(std::strlen(data->text));
}

int TextData_CheckHit(const TextData* data, const char* typed) {
    return strncasecmp(data->text, typed, std::strlen(data->text)) == 0 ? 1 : 0;
}
