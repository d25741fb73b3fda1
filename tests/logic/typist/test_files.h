// Whole files as strings, for the tests that write a game's files and read
// back what it wrote; a named pipe in a file's place; games in processes of
// their own at once.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>
#include <string>
#include <vector>

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteAll(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Runs what, which meets the named pipe at fifo; true when it returned within
// two seconds. A call that waits on the pipe is then released by opening and
// closing the pipe's ends, so that a failing test still ends.
inline bool ReturnsBesideAPipe(const std::string& fifo, const std::function<void()>& what) {
    std::future<void> done = std::async(std::launch::async, what);
    const bool returned = done.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
    while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        for (const int flags : {O_RDONLY | O_NONBLOCK, O_WRONLY | O_NONBLOCK}) {
            const int end = open(fifo.c_str(), flags);
            if (end >= 0) {
                close(end);
            }
        }
    }
    done.get();
    return returned;
}

// Runs `count` processes at once, as that many games: each child calls
// start(who) (a game's start-up, reading its files), waits until every child
// has, then runs what start returned (its games). True when every child's
// games returned true.
inline bool RunTogether(int count, const std::function<std::function<bool()>(int who)>& start) {
    int gate[2];
    if (pipe(gate) != 0) {
        return false;
    }
    std::vector<pid_t> children;
    for (int who = 0; who < count; ++who) {
        const pid_t child = fork();
        if (child < 0) {
            break;
        }
        if (child == 0) {
            close(gate[1]);
            const std::function<bool()> games = start(who);
            char go = 0;
            // Returns when the parent closes its end: all children at once.
            const bool released = read(gate[0], &go, 1) == 0;
            _exit(released && games() ? 0 : 1);
        }
        children.push_back(child);
    }
    close(gate[0]);
    close(gate[1]);
    bool all = static_cast<int>(children.size()) == count;
    for (const pid_t child : children) {
        int status = 0;
        all = waitpid(child, &status, 0) == child && WIFEXITED(status) &&
              WEXITSTATUS(status) == 0 && all;
    }
    return all;
}
