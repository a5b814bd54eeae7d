// SPDX-License-Identifier: MIT
#pragma once
#include <stdexcept>
#include <string>

namespace synth {

// Every fault in a sound source: one line, "file:line: what went wrong", so an editor or a
// terminal can jump straight to it.
class SynthError : public std::runtime_error {
public:
    SynthError(const std::string& file, int line, const std::string& what)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + what) {}
    explicit SynthError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace synth
