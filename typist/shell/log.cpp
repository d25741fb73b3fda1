/*
 * Writes each raylib message as a line on standard output: local time in brackets, the label
 * LevelLabel picks for the level, then the formatted text.
 */
#include "shell/log.h"

#include <cstdio>
#include <ctime>

namespace {
constexpr int kTimeBufferSize = 64;

const char* LevelLabel(int msgType) {
    switch (msgType) {
        case 2:
            return "[DEBUG]: ";
        case 3:
            return "[INFO] : ";
        case 4:
            return "[WARN] : ";
        case 5:
            return "[ERROR]: ";
        default:
            return "";  // trace, fatal and anything unknown go out unlabelled
    }
}
}  // namespace

void LogCustom(int msgType, const char* text, va_list args) {
    char timeStr[kTimeBufferSize] = {0};
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(timeStr, sizeof(timeStr), "%Y-%m-%d %H:%M:%S", &local);

    std::printf("[%s] ", timeStr);
    std::fputs(LevelLabel(msgType), stdout);
    // This uses up args, so the text can be formatted only once here.
    std::vprintf(text, args);
    std::printf("\n");
}
