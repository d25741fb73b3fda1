// Whole files as strings, for the tests that write a game's files and read
// back what it wrote; a named pipe in a file's place.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>
#include <string>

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
