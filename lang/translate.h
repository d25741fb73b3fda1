#pragma once
// The texts a player reads, in the player's language. Mark every such text:
//   Tr("Play")                       a text, translated where it is used
//   TrN("%d fish", "%d fish", n)     a text with a count (printf placeholders)
//   TR_NOOP("Radar:")                a text in a static table, translated
//                                    later with Tr(table[i])
// The returned text stays valid for the program's life. Without a catalogue,
// or without an entry for the text, the English text itself comes back.
// Never mark the log, standard output's machine lines or files' headers and
// values: scripts and players' tools read those in English.
//
// xgettext finds the marks with --keyword=Tr --keyword=TrN:1,2
// --keyword=TR_NOOP (lang/Catalogues.cmake).

#include <cstddef>
#include <string>

// The compiler checks a format text inside Tr against its arguments, as it
// does for gettext's own calls.
#if defined(__GNUC__)
#define LANG_FORMAT_ARG(n) __attribute__((format_arg(n)))
#define LANG_PRINTF(formatIndex, firstIndex) \
    __attribute__((format(printf, formatIndex, firstIndex)))
#else
#define LANG_FORMAT_ARG(n)
#define LANG_PRINTF(formatIndex, firstIndex)
#endif

const char* Tr(const char* text) LANG_FORMAT_ARG(1);
const char* TrN(const char* one, const char* many, unsigned long count) LANG_FORMAT_ARG(1)
    LANG_FORMAT_ARG(2);

// A translated format text filled in: formatText(Tr("Best %s"), time.c_str()).
std::string formatText(const char* format, ...) LANG_PRINTF(1, 2);

// text followed by spaces up to column letters, and by one at least: the
// columns of a help screen line up in any language, a translated word's
// letters being of any length in bytes.
std::string paddedText(const std::string& text, size_t column);

#define TR_NOOP(text) text
