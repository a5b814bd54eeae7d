/*
 * Proves from the text of an SVG alone, without drawing it, that each pixel row within a given
 * horizontal span has one colour. Markup cuts the text into tags, and the check walks them with a
 * stack of open elements, accepting only a short list of elements and attributes known to keep
 * rows even. Anything else gives false, which means "not proven" and not "uneven". Names and
 * values are views into the caller's text, which must stay alive during the call.
 */
#include "engine/sdl/SvgRows.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {

bool Space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool NameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == ':' || c == '.';
}

// The whole text must be a number, apart from whitespace around it: " 12 " gives 12, while "12px",
// "100%" and an empty text give nullopt.
std::optional<float> PlainNumber(std::string_view text) {
    while (!text.empty() && Space(text.front())) text.remove_prefix(1);
    while (!text.empty() && Space(text.back())) text.remove_suffix(1);
    float v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

struct Tag {
    std::string_view name;
    std::vector<std::pair<std::string_view, std::string_view>> attributes;
    bool closing = false;      // </name>
    bool selfClosing = false;  // <name ... />

    // The first of several attributes with the same name wins.
    std::optional<std::string_view> Get(std::string_view attribute) const {
        for (const auto& [n, v] : attributes)
            if (n == attribute) return v;
        return std::nullopt;
    }
    // True for a tag without attributes; required ones must be checked separately.
    bool OnlyHas(std::initializer_list<std::string_view> allowed) const {
        return std::all_of(attributes.begin(), attributes.end(), [&](const auto& a) {
            return std::find(allowed.begin(), allowed.end(), a.first) != allowed.end();
        });
    }
};

// Reads the markup from `at`: whitespace, comments and tags; false at anything else.
class Markup {
public:
    explicit Markup(std::string_view text, size_t at) : text_(text), at_(at) {}

    // The next tag, skipping whitespace and comments; nullopt at the end or at text.
    std::optional<Tag> Next() {
        for (;;) {
            while (at_ < text_.size() && Space(text_[at_])) ++at_;
            // compare throws if its start lies past the end of the text; at_ can reach the end but
            // not pass it, and there this simply finds no match.
            if (text_.compare(at_, 4, "<!--") != 0) break;
            const size_t end = text_.find("-->", at_ + 4);
            if (end == std::string_view::npos) return std::nullopt;
            at_ = end + 3;
        }
        if (at_ >= text_.size() || text_[at_] != '<') return std::nullopt;
        Tag tag;
        ++at_;
        if (at_ < text_.size() && text_[at_] == '/') {
            tag.closing = true;
            ++at_;
        }
        tag.name = Name();
        // Also stops at "<?" and "<!", since neither character can start a name here.
        if (tag.name.empty()) return std::nullopt;
        for (;;) {
            while (at_ < text_.size() && Space(text_[at_])) ++at_;
            if (at_ >= text_.size()) return std::nullopt;
            if (text_[at_] == '>') {
                ++at_;
                return tag;
            }
            if (text_.compare(at_, 2, "/>") == 0 && !tag.closing) {
                at_ += 2;
                tag.selfClosing = true;
                return tag;
            }
            // A closing tag may hold only whitespace after its name.
            if (tag.closing) return std::nullopt;
            const std::string_view name = Name();
            if (name.empty()) return std::nullopt;
            while (at_ < text_.size() && Space(text_[at_])) ++at_;
            if (at_ >= text_.size() || text_[at_] != '=') return std::nullopt;
            ++at_;
            while (at_ < text_.size() && Space(text_[at_])) ++at_;
            if (at_ >= text_.size() || (text_[at_] != '"' && text_[at_] != '\'')) return std::nullopt;
            // The value runs to the next quote of the same kind, so the other kind may appear
            // inside it. Entities are left undecoded.
            const size_t close = text_.find(text_[at_], at_ + 1);
            if (close == std::string_view::npos) return std::nullopt;
            tag.attributes.emplace_back(name, text_.substr(at_ + 1, close - at_ - 1));
            at_ = close + 1;
        }
    }

private:
    std::string_view Name() {
        const size_t from = at_;
        while (at_ < text_.size() && NameChar(text_[at_])) ++at_;
        return text_.substr(from, at_ - from);
    }

    std::string_view text_;
    size_t at_;
};

// x1 and x2 both given, and the same length in the same unit.
bool RunsStraightDown(const Tag& gradient) {
    // In SVG a missing x1 means 0% and a missing x2 means 100%, which runs across the picture, so
    // neither may be left out. With equal x values the colour changes only with y.
    auto x1 = gradient.Get("x1"), x2 = gradient.Get("x2");
    if (!x1 || !x2) return false;
    auto unitless = [](std::string_view v) {
        if (!v.empty() && v.back() == '%') v.remove_suffix(1);
        return v;
    };
    // Mixed units are refused even where they could mean the same place, as "50%" and "0.5" can.
    if ((!x1->empty() && x1->back() == '%') != (!x2->empty() && x2->back() == '%')) return false;
    auto a = PlainNumber(unitless(*x1)), b = PlainNumber(unitless(*x2));
    return a && b && *a == *b;
}

}  // namespace

bool RowsAreOneColourByConstruction(std::string_view svg, float boxLeft, float boxWidth) {
    const size_t start = svg.find("<svg");
    // Written as a negation so that a NaN width is refused as well.
    if (start == std::string_view::npos || !(boxWidth > 0)) return false;
    Markup markup(svg, start);
    const std::optional<Tag> root = markup.Next();
    if (!root || root->name != "svg" || root->selfClosing ||
        !root->OnlyHas({"xmlns", "xmlns:xlink", "version", "width", "height", "viewBox"}))
        return false;
    std::vector<std::string_view> open;  // elements inside the root, outermost first
    // The transparent comparison lets the final lookup use a string_view without building a
    // string.
    std::set<std::string, std::less<>> gradients;
    std::vector<std::string_view> filledWith;  // the gradients rectangles ask for
    const float tolerance = boxWidth * 1e-5f;
    for (;;) {
        const std::optional<Tag> tag = markup.Next();
        if (!tag) return false;  // text, broken markup, or no end
        if (tag->closing) {
            // With nothing open inside the root, only the root's own end tag is valid; text after
            // it is not read.
            if (open.empty()) {
                if (tag->name != "svg") return false;
                break;
            }
            if (open.back() != tag->name) return false;
            open.pop_back();
            continue;
        }
        const std::string_view parent = open.empty() ? "svg" : open.back();
        if (tag->name == "defs") {
            if (parent != "svg" || !tag->attributes.empty()) return false;
        } else if (tag->name == "linearGradient") {
            if (parent != "defs" && parent != "svg") return false;
            // An attribute such as gradientTransform could tilt the gradient, so it is refused by
            // not being listed.
            if (!tag->OnlyHas({"id", "gradientUnits", "x1", "y1", "x2", "y2"}) || !RunsStraightDown(*tag)) return false;
            const auto units = tag->Get("gradientUnits");
            if (units && *units != "userSpaceOnUse" && *units != "objectBoundingBox") return false;
            const auto id = tag->Get("id");
            if (!id || id->empty()) return false;
            gradients.emplace(*id);
        } else if (tag->name == "stop") {
            if (parent != "linearGradient" || !tag->OnlyHas({"offset", "stop-color", "stop-opacity"})) return false;
        } else if (tag->name == "rect") {
            // Rounded corners, strokes and transforms are refused because their attributes are not
            // listed; each could change the colour along a row.
            if (parent != "svg" || !tag->OnlyHas({"x", "y", "width", "height", "fill"})) return false;
            const auto x = tag->Get("x");
            const std::optional<float> left = x ? PlainNumber(*x) : 0.0f;
            const auto w = tag->Get("width");
            const std::optional<float> width = w ? PlainNumber(*w) : std::nullopt;
            // The rectangle must span the whole box, or its side edge would split rows. For a box
            // from 0 to 100, x -5 with width 110 passes, and x 10 with width 90 does not.
            if (!left || !width || *left > boxLeft + tolerance || *left + *width < boxLeft + boxWidth - tolerance)
                return false;
            if (const auto fill = tag->Get("fill"); fill && fill->find("url(") != std::string_view::npos) {
                // Seven characters are "url(#", an id of at least one and ")". Other fills without
                // "url(" are taken as one flat colour.
                if (fill->size() < 7 || fill->substr(0, 5) != "url(#" || fill->back() != ')') return false;
                // For "url(#sky)", 9 characters long, this takes 3 characters from position 5:
                // "sky".
                filledWith.push_back(fill->substr(5, fill->size() - 6));
            }
        } else {
            return false;
        }
        // A self-closing tag has no end tag to take it off the stack again.
        if (!tag->selfClosing) open.push_back(tag->name);
    }
    // Checked only at the end because a gradient may be defined after the rectangle that uses it.
    // Without any gradient fills the answer is true.
    return std::all_of(filledWith.begin(), filledWith.end(), [&](std::string_view id) { return gradients.count(id) > 0; });
}

}  // namespace engine
