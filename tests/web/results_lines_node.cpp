// The results file's table of lines, run in the browser's build: compiled by
// em++ to wasm32, where long is 32 bits wide, and run by node. Prints each
// line it judges wrongly; the status is the number of such lines.
#include <cstdio>

#include "records/results.h"
#include "records/results_lines_cases.h"

int main() {
    int wrong = 0;
    int count = 0;
    for (const ResultsLineCase& row : kResultsLineCases) {
        ResultRow parsed{};
        ++count;
        if (Results_ParseLine(row.line, &parsed) != row.good) {
            ++wrong;
            std::printf("FAIL: \"%s\" taken as %s (wpm %d)\n", row.line,
                        row.good ? "damaged" : "good", parsed.wpm);
        }
    }
    std::printf("%d of %d lines judged right (long is %d bits)\n", count - wrong, count,
                static_cast<int>(sizeof(long) * 8));
    return wrong;
}
