// SPDX-License-Identifier: MIT
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "SynthError.h"

namespace synth {

// One meaningful line of a source: its number in the file and its words.
struct SourceLine {
    int number = 0;
    std::vector<std::string> words;
};

// A patch or score file split into words. `#` starts a comment only at the start of a word,
// so note names such as "C#5" keep their sharp; `|` is always a word of its own.
class SourceText {
public:
    static SourceText FromFile(const std::filesystem::path& file);
    static SourceText FromString(std::string name, std::string_view text,
                                 std::filesystem::path dir = {});

    const std::string& Name() const { return name_; }
    // The folder that paths inside the file are relative to.
    const std::filesystem::path& Dir() const { return dir_; }
    // Blank and comment-only lines are left out.
    const std::vector<SourceLine>& Lines() const { return lines_; }

    SynthError Error(const SourceLine& line, const std::string& what) const {
        return SynthError(name_, line.number, what);
    }

private:
    std::string name_;
    std::filesystem::path dir_;
    std::vector<SourceLine> lines_;
};

}  // namespace synth
