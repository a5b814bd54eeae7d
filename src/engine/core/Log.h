// SPDX-License-Identifier: MIT
#pragma once
#include <fstream>
#include <string>
#include <string_view>

namespace engine {

// The game's diagnostic log: plain lines, no levels or decoration. Every line goes to
// standard output and, when a log file is set, to that file too. A write to the file that
// fails is said once on standard error, and the file is left alone after that.
class Log {
public:
    void SetFile(const std::string& path);  // throws std::runtime_error when it cannot be opened
    void SetEcho(bool toStdout) { echo_ = toStdout; }
    void Line(std::string_view line);

private:
    std::ofstream file_;
    std::string path_;
    bool echo_ = true;
};

}  // namespace engine
