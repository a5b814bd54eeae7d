// SPDX-License-Identifier: MIT
#include "engine/render/ColorJson.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Parses colours from data files into four float channels. ColorFromJson passes strings on to
// ColorFromHex, which decodes digit pairs through HexDigit, and reads arrays itself; both reject
// the whole value on the first bad channel.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> ColorFromHex(const std::string& s) {
    if (s.size() != 7 && s.size() != 9) return std::nullopt;
    if (s[0] != '#') return std::nullopt;
    // Alpha keeps this 1 when the text has only three pairs.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
        const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // The pair "80" gives 8 * 16 + 0 = 128, stored as about 0.502.
        channels[c] = float(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<Color> ColorFromJson(const nlohmann::json& v) {
    if (v.is_string()) return ColorFromHex(v.get<std::string>());
    if (!v.is_array() || v.size() < 3 || v.size() > 4) return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return std::nullopt;
        const float f = v[i].get<float>();
        // Out-of-range numbers are refused, not clamped, so [255, 0, 0] yields nullopt.
        if (f < 0 || f > 1) return std::nullopt;
        channels[i] = f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace engine
