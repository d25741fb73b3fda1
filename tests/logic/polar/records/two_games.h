#pragma once

// Games that run at once, as processes of their own: each child waits at a
// gate until all are made, so their writes meet, then runs its part and
// exits 0 when the part went well.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

// True when every process's part returned true.
inline bool runAtOnce(int processes, const std::function<bool(int index)>& part) {
    int gate[2];
    if (pipe(gate) != 0) {
        return false;
    }
    std::vector<pid_t> children;
    for (int index = 0; index < processes; ++index) {
        const pid_t child = fork();
        if (child == 0) {
            close(gate[1]);
            char byte = 0;
            // Returns at end of file: the gate opens when the parent closes it.
            static_cast<void>(read(gate[0], &byte, 1));
            _exit(part(index) ? 0 : 1);
        }
        if (child > 0) {
            children.push_back(child);
        }
    }
    close(gate[0]);
    close(gate[1]);
    bool allWell = static_cast<int>(children.size()) == processes;
    for (const pid_t child : children) {
        int status = 0;
        allWell = waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                  WEXITSTATUS(status) == 0 && allWell;
    }
    return allWell;
}
