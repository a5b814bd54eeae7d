// SPDX-License-Identifier: MIT
#include "engine/render/TextWrap.h"

namespace engine {

namespace {

// WrapText splits at newlines, then WrapParagraph splits each paragraph at spaces and fills lines
// greedily. Split's pieces are views, valid only while the text lives.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // The extra step at the end pushes the last piece, so "a\n" gives "a" and "".
    for (size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == sep) {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}

void WrapParagraph(std::string_view paragraph, int maxWidth, const std::function<int(const std::string&)>& measure,
                   std::vector<std::string>& out) {
    std::string line;
    for (std::string_view word : Split(paragraph, ' ')) {
        if (word.empty()) continue;
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        // At one pixel a letter and maxWidth 5, "aa bb cc" keeps "aa bb" (5), then starts "cc", as
        // all three measure 8.
        if (line.empty() || measure(candidate) <= maxWidth) {
            line = std::move(candidate);
        } else {
            out.push_back(std::move(line));
            line = std::string(word);
        }
    }
    // Pushed even when empty, so a blank paragraph stays a blank line.
    out.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> WrapText(std::string_view text, int maxWidth,
                                  const std::function<int(const std::string&)>& measure) {
    std::vector<std::string> lines;
    for (std::string_view paragraph : Split(text, '\n')) {
        if (paragraph.size() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        if (maxWidth > 0)
            WrapParagraph(paragraph, maxWidth, measure, lines);
        else
            lines.emplace_back(paragraph);
    }
    return lines;
}

}  // namespace engine
