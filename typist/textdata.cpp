#include "textdata.h"

#include <strings.h>

#include <cstring>

#include "dict.h"

TextData* TextDataInit() {
    return new TextData{nullptr, 0, 0, 0, 1, 0, 0};
}

TextData* TextData_Start(const char* text, int x, int y) {
    TextData* data = TextDataInit();
    data->x = x;
    data->y = y;
    data->text = new char[kWordBufferSize]();
    std::strncpy(data->text, text, kFirstWordMaxChars);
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
