#pragma once

// The game's only report channel: one line a call to "GameLog.txt" in the
// write folder (write_folder.h: the working directory unless set). Status 0
// writes a "Log:  " line; any other status writes a "FATAL:  " line, and a
// status above 0 then ends the process with it.
void writeLog(const char* message, int status);

// Exit statuses of a fatal log entry, one per kind of missing resource.
// Columns: name, status. Linux passes only the low 8 bits to the parent, so
// the statuses above 255 arrive modulo 256 (docs/playing.md lists both forms).
constexpr int kStatusOk = 0;
constexpr int kStatusAllegroInit = 91;
constexpr int kStatusDisplay = 92;
constexpr int kStatusTimer = 93;
constexpr int kStatusEventQueue = 94;
constexpr int kStatusOpenGl = 95;
constexpr int kStatusFont = 921;
constexpr int kStatusSceneBuffer = 143;
constexpr int kStatusTitleImage = 1011;
constexpr int kStatusIconSanta = 919;
constexpr int kStatusIconFish = 918;
constexpr int kStatusSantaFrames = 19;
constexpr int kStatusFootstepImage = 37;
constexpr int kStatusSantaImage = 36;
constexpr int kStatusPenguinImage = 977;
constexpr int kStatusShaderCreate = 122;
constexpr int kStatusShaderAttach = 123;
constexpr int kStatusShaderBuild = 124;
constexpr int kStatusSnowTimer = 177;
