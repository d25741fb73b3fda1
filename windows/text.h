// Windows speaks UTF-16; the games' strings are UTF-8 (the exes' manifest
// makes UTF-8 the code page of the narrow calls, fopen's included).
#pragma once

#include <string>

std::string utf8FromWide(const std::wstring& text);
std::wstring wideFromUtf8(const std::string& text);
