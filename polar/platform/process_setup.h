// What the process needs of its platform before anything else runs.
#pragma once

// On Windows: standard output and error reach the console polar was started
// from (it is linked as a windowed program), and the log goes beside the exe
// or, when that folder cannot be written, into %APPDATA%\polar\. Elsewhere
// nothing: the log stays in the working directory.
void setUpProcess();
