// The games are linked as windowed programs, so a double-click opens no
// console beside the game. Their standard output and error (typist's log
// lines, both games' --help) still reach whoever started them: a redirect or
// a pipe is inherited as it is, and a program started from a console window
// writes into that console.
#pragma once

// Call first thing in main: points standard output and error that lead
// nowhere at the console of the parent process, when it has one.
void attachParentConsole();
