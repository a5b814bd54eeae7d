// SPDX-License-Identifier: MIT
#include "SourceText.h"

#include <fstream>
#include <sstream>

namespace synth {
namespace {

// Loads a source whole, cuts it at newlines and splits each line into words, which is the form the
// parsers receive. FromFile only reads the bytes and passes them on to FromString with the file's
// folder. Lines without words are dropped after being counted, so the numbers kept still match the
// file.
std::vector<std::string> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    auto flush = [&] {
        if (!word.empty()) words.push_back(word);
        word.clear();
    };
    for (char c : line) {
        if (c == '#' && word.empty()) break;
        // The file is opened in binary mode, so CRLF endings arrive intact; treating '\r' as a
        // blank keeps it off the last word.
        if (c == ' ' || c == '\t' || c == '\r') {
            flush();
        } else if (c == '|') {
            flush();
            words.emplace_back("|");
        } else {
            word += c;
        }
    }
    flush();
    return words;
}

}  // namespace

SourceText SourceText::FromFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SynthError(file.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return FromString(file.string(), text.str(), file.parent_path());
}

SourceText SourceText::FromString(std::string name, std::string_view text, std::filesystem::path dir) {
    SourceText source;
    source.name_ = std::move(name);
    source.dir_ = std::move(dir);
    int number = 0;
    std::size_t at = 0;
    // With "a\n" the last pass has at == size and yields an empty line, which is dropped.
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        ++number;
        SourceLine line{number, SplitWords(text.substr(at, end - at))};
        if (!line.words.empty()) source.lines_.push_back(std::move(line));
        at = end + 1;
    }
    return source;
}

}  // namespace synth
