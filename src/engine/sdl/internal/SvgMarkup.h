// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// An SVG's tags as its text has them, read without parsing the document: enough to cut a
// picture down by its outermost element's size and view box, and to tell what a simple
// picture is made of. Names and values are views into the text.
struct SvgTag {
    struct Attribute {
        std::string_view name, value;
        size_t begin = 0, end = 0;  // where `name="value"` lies in the text
    };
    std::string_view name;
    std::vector<Attribute> attributes;
    bool closing = false;      // </name>
    bool selfClosing = false;  // <name ... />
    size_t close = 0;          // where the tag's "/>" or ">" starts in the text

    const Attribute* Find(std::string_view attribute) const;
    bool OnlyHas(std::initializer_list<std::string_view> allowed) const;
};

// Reads tags from `at` on: whitespace and comments between them are skipped.
class SvgMarkup {
public:
    SvgMarkup(std::string_view text, size_t at) : text_(text), at_(at) {}

    // The next tag; nullopt at the end, at text between tags, or at a tag it cannot read.
    std::optional<SvgTag> Next();

private:
    std::string_view Name();
    void SkipSpace();

    std::string_view text_;
    size_t at_;
};

}  // namespace engine
