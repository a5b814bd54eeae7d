// SPDX-License-Identifier: MIT
#include "engine/render/ImageSize.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

namespace engine {

namespace {

// Finds the pixel size of an SVG or a PNG from its text or header, without drawing or decoding it.
// For an SVG, the text is scanned for the root element, its attributes are gathered into a map,
// and width, height and viewBox are turned into sides that WholeImageSize then rounds and checks.
// For a PNG, the two sides are read from fixed offsets in the header. Input that yields no usable
// size gives nullopt, and no state is kept between calls.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == ':' || c == '_' || c == '-'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Position just after the "<svg" of the root element, skipping the XML declaration,
// comments, processing instructions and the doctype; npos when there is none.
size_t FindSvgStart(std::string_view t) {
    size_t i = 0;
    while ((i = t.find('<', i)) != std::string_view::npos) {
        // Comments are tested before the shorter "<!" because they may hold a '>': in "<!-- a > b
        // --><svg>" the generic branch would stop inside the comment.
        if (t.substr(i, 4) == "<!--") {
            i = t.find("-->", i + 4);
            if (i == std::string_view::npos) return i;
            i += 3;
        } else if (t.substr(i, 2) == "<?" || t.substr(i, 2) == "<!") {
            i = t.find('>', i + 2);
            if (i == std::string_view::npos) return i;
            ++i;
        } else if (t.substr(i, 4) == "<svg" && i + 4 < t.size() && (IsSpace(t[i + 4]) || t[i + 4] == '>' || t[i + 4] == '/')) {
            return i + 4;
        } else {
            return std::string_view::npos;  // another root element
        }
    }
    return i;
}

// Reads name="value" pairs from i up to the end of the tag. At the first thing that does not fit
// it stops and returns what it has so far, so a broken attribute hides only itself and those after
// it. A repeated name keeps its last value, and entities are left undecoded.
std::map<std::string, std::string> ReadAttributes(std::string_view t, size_t i) {
    std::map<std::string, std::string> attrs;
    while (i < t.size()) {
        while (i < t.size() && IsSpace(t[i])) ++i;
        if (i >= t.size() || t[i] == '>' || t[i] == '/') break;
        const size_t nameStart = i;
        while (i < t.size() && IsNameChar(t[i])) ++i;
        if (i == nameStart) break;
        std::string name(t.substr(nameStart, i - nameStart));
        while (i < t.size() && IsSpace(t[i])) ++i;
        if (i >= t.size() || t[i] != '=') break;
        ++i;
        while (i < t.size() && IsSpace(t[i])) ++i;
        if (i >= t.size() || (t[i] != '"' && t[i] != '\'')) break;
        const char quote = t[i++];
        const size_t end = t.find(quote, i);
        if (end == std::string_view::npos) break;
        attrs[name] = std::string(t.substr(i, end - i));
        i = end + 1;
    }
    return attrs;
}

// A length in user units: a plain number or one in px, whatever number it is (nan and inf
// included, for the caller to refuse). Other units are not sizes we can use without a
// resolution, so they fall back to the viewBox.
std::optional<double> ReadLength(const std::string& s) {
    const char* begin = s.c_str();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    if (end == begin) return std::nullopt;
    // What follows the number decides: "64px " is left with "px" and gives 64, while "50%" or
    // "10mm" gives nullopt.
    std::string rest(end);
    while (!rest.empty() && IsSpace(rest.back())) rest.pop_back();
    if (!rest.empty() && rest != "px") return std::nullopt;
    return v;
}

std::optional<std::pair<double, double>> ReadViewBox(const std::string& s) {
    double v[4];
    const char* p = s.c_str();
    for (double& x : v) {
        while (*p && (IsSpace(*p) || *p == ',')) ++p;
        char* end = nullptr;
        x = std::strtod(p, &end);
        if (end == p) return std::nullopt;
        p = end;
    }
    // Written as negations so that nan is refused along with 0 and negatives; these sides are used
    // as divisors later.
    if (!(v[2] > 0) || !(v[3] > 0)) return std::nullopt;
    return std::pair{v[2], v[3]};
}

}  // namespace

std::optional<SvgSides> SvgAuthoredSides(std::string_view text) {
    const size_t start = FindSvgStart(text);
    if (start == std::string_view::npos) return std::nullopt;
    auto attrs = ReadAttributes(text, start);
    std::optional<double> w, h;
    if (auto it = attrs.find("width"); it != attrs.end()) w = ReadLength(it->second);
    if (auto it = attrs.find("height"); it != attrs.end()) h = ReadLength(it->second);
    std::optional<std::pair<double, double>> box;
    if (auto it = attrs.find("viewBox"); it != attrs.end()) box = ReadViewBox(it->second);
    if (w && h) return SvgSides{*w, *h};
    if (!box) return std::nullopt;
    // With width 48 and a viewBox of 24 by 12, the height becomes 48 * 12 / 24 = 24.
    if (w) return SvgSides{*w, *w * box->second / box->first};
    if (h) return SvgSides{*h * box->first / box->second, *h};
    return SvgSides{box->first, box->second};
}

std::optional<ImageSize> WholeImageSize(double width, double height) {
    // Compared as doubles before any conversion: a side beyond int is undefined to cast.
    auto pixels = [](double v) -> std::optional<int> {
        if (!std::isfinite(v)) return std::nullopt;
        // The small allowance keeps rounding noise from adding a pixel: 64.0000001 gives 64, while
        // 64.2 gives 65.
        const double up = std::ceil(v - 1e-6);
        if (!(up >= 1 && up <= kMaxImageSide)) return std::nullopt;
        return static_cast<int>(up);
    };
    const std::optional<int> w = pixels(width), h = pixels(height);
    if (!w || !h) return std::nullopt;
    return ImageSize{*w, *h};
}

std::optional<ImageSize> SvgImageSize(std::string_view text) {
    const std::optional<SvgSides> sides = SvgAuthoredSides(text);
    if (!sides) return std::nullopt;
    return WholeImageSize(sides->width, sides->height);
}

std::optional<ImageSize> PngImageSize(std::string_view b) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each for width and height.
    if (b.size() < 24) return std::nullopt;
    for (int i = 0; i < 8; ++i)
        if (static_cast<unsigned char>(b[i]) != kSignature[i]) return std::nullopt;
    if (b.substr(12, 4) != "IHDR") return std::nullopt;
    auto be32 = [&](size_t at) {
        std::uint32_t v = 0;
        // Most significant byte first, whatever the machine's own order: 00 00 01 00 gives 256.
        // The unsigned cast keeps bytes from 0x80 up from being sign-extended.
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
        return v;
    };
    const std::uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > 1u << 24 || h > 1u << 24) return std::nullopt;
    return ImageSize{static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace engine
