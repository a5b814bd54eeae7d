// SPDX-License-Identifier: MIT
#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>

namespace engine {

// Writes each line to standard output if echo is on, then to the file if one is open, flushing
// both at once so that lines written before a crash are kept.
void Log::SetFile(const std::string& path) {
    file_.open(path, std::ios::out | std::ios::app);
    if (!file_) throw std::runtime_error("cannot open log file '" + path + "' for writing (" + std::strerror(errno) + ")");
    path_ = path;
}

void Log::Line(std::string_view line) {
    if (echo_) std::cout << line << '\n' << std::flush;
    if (!file_.is_open()) return;
    file_ << line << '\n' << std::flush;
    if (!file_) {
        std::cerr << "splatform: cannot write the log file '" << path_ << "' (" << std::strerror(errno)
                  << "); logging to it stops\n";
        // Once closed, the is_open test above skips the file.
        file_.close();
    }
}

}  // namespace engine
