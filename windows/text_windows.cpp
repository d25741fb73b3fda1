/*
 * Converts in two passes: the first call gets no buffer and returns the size needed, the second
 * fills a string of that size.
 */
#include <windows.h>

#include "windows/text.h"

std::string utf8FromWide(const std::wstring& text) {
    // Both Windows calls treat a length of 0 as an error, so empty text is answered before them.
    if (text.empty()) {
        return "";
    }
    const int wideLength = static_cast<int>(text.size());
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), wideLength, &result[0], size, nullptr, nullptr);
    return result;
}

std::wstring wideFromUtf8(const std::string& text) {
    if (text.empty()) {
        return L"";
    }
    const int narrowLength = static_cast<int>(text.size());
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), narrowLength, nullptr, 0);
    std::wstring result(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), narrowLength, &result[0], size);
    return result;
}
