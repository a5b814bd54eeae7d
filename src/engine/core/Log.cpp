#include "engine/core/Log.h"

#include <iostream>
#include <stdexcept>

namespace engine {

void Log::SetFile(const std::string& path) {
    file_.open(path, std::ios::out | std::ios::app);
    if (!file_) throw std::runtime_error("cannot open log file '" + path + "' for writing");
}

void Log::Line(std::string_view line) {
    if (echo_) std::cout << line << '\n' << std::flush;
    if (file_.is_open()) file_ << line << '\n' << std::flush;
}

}  // namespace engine
