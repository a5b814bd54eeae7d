// SPDX-License-Identifier: MIT
#include "engine/sdl/internal/SvgRows.h"

#include "engine/core/FloatChars.h"
#include "engine/sdl/internal/SvgMarkup.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

namespace {

// Walks the SVG tag by tag and gives up at the first thing it does not recognise, so a yes rests
// on every tag up to the root's end having been checked. A stack of open elements supplies each
// tag's parent and pairs the closing tags. Gradients are checked where they are defined and
// rectangles where they stand, while the ids on both sides are gathered and compared only after
// the root closes.
bool Space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Spaces at the ends are dropped, then the number must use up all the rest: " 12 " gives 12, while
// "12px" and "50%" give nothing.
std::optional<float> PlainNumber(std::string_view text) {
    while (!text.empty() && Space(text.front())) text.remove_prefix(1);
    while (!text.empty() && Space(text.back())) text.remove_suffix(1);
    float v = 0;
    const auto [end, ec] = FloatFromChars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<std::string_view> Value(const SvgTag& tag, std::string_view attribute) {
    if (const SvgTag::Attribute* a = tag.Find(attribute)) return a->value;
    return std::nullopt;
}

// x1 and x2 both given, and the same length in the same unit.
bool RunsStraightDown(const SvgTag& gradient) {
    auto x1 = Value(gradient, "x1"), x2 = Value(gradient, "x2");
    if (!x1 || !x2) return false;
    auto unitless = [](std::string_view v) {
        if (!v.empty() && v.back() == '%') v.remove_suffix(1);
        return v;
    };
    // Without this, "50%" and "50" would compare equal once the sign is stripped, though they are
    // different lengths.
    if ((!x1->empty() && x1->back() == '%') != (!x2->empty() && x2->back() == '%')) return false;
    auto a = PlainNumber(unitless(*x1)), b = PlainNumber(unitless(*x2));
    return a && b && *a == *b;
}

}  // namespace

bool RowsAreOneColourByConstruction(std::string_view svg, float boxLeft, float boxWidth) {
    const size_t start = svg.find("<svg");
    // Written as a negation so that a NaN width is refused along with zero and negative ones.
    if (start == std::string_view::npos || !(boxWidth > 0)) return false;
    SvgMarkup markup(svg, start);
    const std::optional<SvgTag> root = markup.Next();
    // A self-closed root is refused because the loop below ends well only at a closing svg tag.
    if (!root || root->name != "svg" || root->selfClosing ||
        !root->OnlyHas({"xmlns", "xmlns:xlink", "version", "width", "height", "viewBox"}))
        return false;
    std::vector<std::string_view> open;  // elements inside the root, outermost first
    std::set<std::string, std::less<>> gradients;
    std::vector<std::string_view> filledWith;  // the gradients rectangles ask for
    // Slack for rounding: with a box from 0 to 1000 it is 0.01, so a rectangle from 0.005 to
    // 999.995 still counts as spanning it.
    const float tolerance = boxWidth * 1e-5f;
    for (;;) {
        const std::optional<SvgTag> tag = markup.Next();
        if (!tag) return false;  // text, broken markup, or no end
        if (tag->closing) {
            // With nothing open inside, the closing tag must be the root's; what follows it is not
            // read.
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
            if (!tag->OnlyHas({"id", "gradientUnits", "x1", "y1", "x2", "y2"}) || !RunsStraightDown(*tag)) return false;
            const auto units = Value(*tag, "gradientUnits");
            if (units && *units != "userSpaceOnUse" && *units != "objectBoundingBox") return false;
            const auto id = Value(*tag, "id");
            if (!id || id->empty()) return false;
            // A repeated id is stored once, which does no harm: each gradient bearing it has
            // passed the same checks.
            gradients.emplace(*id);
        } else if (tag->name == "stop") {
            if (parent != "linearGradient" || !tag->OnlyHas({"offset", "stop-color", "stop-opacity"})) return false;
        } else if (tag->name == "rect") {
            if (parent != "svg" || !tag->OnlyHas({"x", "y", "width", "height", "fill"})) return false;
            const auto x = Value(*tag, "x");
            // A missing x counts as 0, but a missing width refuses the picture.
            const std::optional<float> left = x ? PlainNumber(*x) : 0.0f;
            const auto w = Value(*tag, "width");
            const std::optional<float> width = w ? PlainNumber(*w) : std::nullopt;
            if (!left || !width || *left > boxLeft + tolerance || *left + *width < boxLeft + boxWidth - tolerance)
                return false;
            if (const auto fill = Value(*tag, "fill"); fill && fill->find("url(") != std::string_view::npos) {
                // Seven characters is the shortest reference with an id: "url(#a)" yields "a",
                // five characters cut in front and one behind.
                if (fill->size() < 7 || fill->substr(0, 5) != "url(#" || fill->back() != ')') return false;
                filledWith.push_back(fill->substr(5, fill->size() - 6));
            }
        } else {
            return false;
        }
        // A self-closing tag gets no closing tag, so pushing it would upset the pairing.
        if (!tag->selfClosing) open.push_back(tag->name);
    }
    // Asked only now because a rectangle may come before its gradient. With no gradient fills at
    // all the answer is yes.
    return std::all_of(filledWith.begin(), filledWith.end(), [&](std::string_view id) { return gradients.count(id) > 0; });
}

}  // namespace engine
