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

// format_arg: a translated format is checked against its arguments as the
// literal it was made from (-Wformat-nonliteral stays quiet, -Wformat checks).
__attribute__((format_arg(1))) const char* Tr(const char* text);
__attribute__((format_arg(1), format_arg(2))) const char* TrN(const char* one, const char* many,
                                                              unsigned long count);

#define TR_NOOP(text) text
