// SPDX-License-Identifier: MIT
#include "engine/sdl/internal/SvgMarkup.h"

#include <algorithm>

namespace engine {

namespace {

// Scans SVG text one tag at a time, without building a document. Next skips space and comments,
// then reads a tag's name and attributes, moving at_ forward through SkipSpace and Name as it
// goes. The names and values it returns point into the text, which must outlive them. After a
// nullopt at_ may stand in the middle of a tag, so reading cannot simply be resumed.
bool Space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool NameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == ':' || c == '.';
}

}  // namespace

const SvgTag::Attribute* SvgTag::Find(std::string_view attribute) const {
    for (const Attribute& a : attributes)
        if (a.name == attribute) return &a;
    return nullptr;
}

bool SvgTag::OnlyHas(std::initializer_list<std::string_view> allowed) const {
    // A tag without attributes passes whatever the list.
    return std::all_of(attributes.begin(), attributes.end(), [&](const Attribute& a) {
        return std::find(allowed.begin(), allowed.end(), a.name) != allowed.end();
    });
}

void SvgMarkup::SkipSpace() {
    while (at_ < text_.size() && Space(text_[at_])) ++at_;
}

std::string_view SvgMarkup::Name() {
    const size_t from = at_;
    while (at_ < text_.size() && NameChar(text_[at_])) ++at_;
    return text_.substr(from, at_ - from);
}

std::optional<SvgTag> SvgMarkup::Next() {
    for (;;) {
        SkipSpace();
        // Comments must go first: they also start with "<", but "!" is no name character, so the
        // tag reader would give up on them.
        if (text_.compare(at_, 4, "<!--") != 0) break;
        const size_t end = text_.find("-->", at_ + 4);
        if (end == std::string_view::npos) return std::nullopt;
        at_ = end + 3;
    }
    if (at_ >= text_.size() || text_[at_] != '<') return std::nullopt;
    SvgTag tag;
    ++at_;
    if (at_ < text_.size() && text_[at_] == '/') {
        tag.closing = true;
        ++at_;
    }
    tag.name = Name();
    if (tag.name.empty()) return std::nullopt;
    for (;;) {
        SkipSpace();
        if (at_ >= text_.size()) return std::nullopt;
        // A closing tag ends only with ">", so "</g/>" is refused just below.
        if (text_[at_] == '>' || (!tag.closing && text_.compare(at_, 2, "/>") == 0)) {
            tag.close = at_;
            tag.selfClosing = text_[at_] == '/';
            at_ += tag.selfClosing ? 2 : 1;
            return tag;
        }
        if (tag.closing) return std::nullopt;
        const size_t begin = at_;
        const std::string_view name = Name();
        if (name.empty()) return std::nullopt;
        SkipSpace();
        if (at_ >= text_.size() || text_[at_] != '=') return std::nullopt;
        ++at_;
        SkipSpace();
        if (at_ >= text_.size() || (text_[at_] != '"' && text_[at_] != '\'')) return std::nullopt;
        // Looks for the same quote that opened the value, so the other kind may stand inside it.
        const size_t close = text_.find(text_[at_], at_ + 1);
        if (close == std::string_view::npos) return std::nullopt;
        // For r="5" at offset 10, the value is the character at 13 and the range is 10 to 15, its
        // end just past the quote.
        tag.attributes.push_back({name, text_.substr(at_ + 1, close - at_ - 1), begin, close + 1});
        at_ = close + 1;
    }
}

}  // namespace engine
