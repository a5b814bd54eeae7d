// SPDX-License-Identifier: MIT
#include "engine/content/FieldCodec.h"

#include <cmath>

namespace engine {

namespace {

// An array of `min`..`max` numbers, each in [lo, hi] when given.
std::optional<std::vector<float>> AsFloats(const nlohmann::json& v, std::size_t min, std::size_t max,
                                           float lo = -std::numeric_limits<float>::max(),
                                           float hi = std::numeric_limits<float>::max()) {
    // The size limits let one helper serve several types: Vec2 passes 2 and 2, Vec3 passes 2 and
    // 3, Color passes 3 and 4. Callers index the result without checking it again, so the minimum
    // must cover each index they read unconditionally.
    if (!v.is_array() || v.size() < min || v.size() > max) return std::nullopt;
    std::vector<float> out;
    for (const auto& e : v) {
        std::optional<float> f = codec::ToFloat(e);
        // One bad element rejects the whole array, so the caller's message shows the full value as
        // written.
        if (!f || *f < lo || *f > hi) return std::nullopt;
        out.push_back(*f);
    }
    return out;
}

// Returns -1 for a character that is no hex digit; both cases of letter are accepted.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> AsHexColor(const std::string& s) {
    // Only lengths 7 and 9 pass, so an even number of digits follows the '#' and s[i + 1] below
    // stays inside the string.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    // Alpha starts at 1 and keeps that value when the text has only six digits.
    float channels[4] = {1, 1, 1, 1};
    // Each step reads one pair of digits into the next channel: "#FF8000" gives 255, 128 and 0,
    // stored as 1, about 0.502 and 0.
    for (std::size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
        const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

std::optional<float> codec::ToFloat(const nlohmann::json& v) {
    if (!v.is_number()) return std::nullopt;
    // Integers convert here too, so a setting of type float accepts 3 as well as 3.0.
    const double d = v.get<double>();
    // A double beyond the float range has no float value (the cast would be undefined).
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

std::int64_t codec::ParseInteger(const nlohmann::json& v, PrepareContext& ctx, std::int64_t lo, std::int64_t hi,
                                 std::string_view expected) {
    // The code after this check relies on a failure through ctx not returning, as do the Parse
    // functions below that dereference an optional after it.
    if (!v.is_number_integer()) ctx.FailExpected(expected, v);
    // An unsigned value is compared as unsigned, because one above the int64 range could turn
    // negative in a cast and slip under hi. For an int setting, 3000000000 takes this branch and
    // is refused against 2147483647. The branch does not test lo, so callers must pass a lo of
    // zero or less and a hi that is not negative.
    const bool inRange = v.is_number_unsigned()
                             ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi)
                             : v.get<std::int64_t>() >= lo && v.get<std::int64_t>() <= hi;
    if (!inRange) ctx.Fail("expected " + std::string(expected) + ", got " + v.dump() + " (out of range)");
    // The range check has already bounded the value by hi, so the cast from unsigned cannot
    // overflow.
    return v.is_number_unsigned() ? static_cast<std::int64_t>(v.get<std::uint64_t>()) : v.get<std::int64_t>();
}

std::string FieldCodec<bool>::Expected() { return "true or false"; }
FieldSetter<bool> FieldCodec<bool>::Parse(const nlohmann::json& v, PrepareContext& ctx) {
    if (!v.is_boolean()) ctx.FailExpected(Expected(), v);
    return codec::Store(v.get<bool>());
}

std::string FieldCodec<int>::Expected() { return "an integer"; }
FieldSetter<int> FieldCodec<int>::Parse(const nlohmann::json& v, PrepareContext& ctx) {
    const std::int64_t n = codec::ParseInteger(v, ctx, std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max(), Expected());
    // ParseInteger was given the limits of int, so this narrowing loses nothing.
    return codec::Store(static_cast<int>(n));
}

std::string FieldCodec<float>::Expected() { return "a number"; }
FieldSetter<float> FieldCodec<float>::Parse(const nlohmann::json& v, PrepareContext& ctx) {
    std::optional<float> f = codec::ToFloat(v);
    if (!f) ctx.FailExpected(Expected(), v);
    return codec::Store(*f);
}

std::string FieldCodec<std::string>::Expected() { return "a string"; }
FieldSetter<std::string> FieldCodec<std::string>::Parse(const nlohmann::json& v, PrepareContext& ctx) {
    if (!v.is_string()) ctx.FailExpected(Expected(), v);
    return codec::Store(v.get<std::string>());
}

std::string FieldCodec<Vec2>::Expected() { return "[x, y]"; }
FieldSetter<Vec2> FieldCodec<Vec2>::Parse(const nlohmann::json& v, PrepareContext& ctx) {
    auto xy = AsFloats(v, 2, 2);
    if (!xy) ctx.FailExpected(Expected(), v);
    return codec::Store(Vec2{(*xy)[0], (*xy)[1]});
}

std::string FieldCodec<Vec3>::Expected() { return "[x, y] or [x, y, z]"; }
FieldSetter<Vec3> FieldCodec<Vec3>::Parse(const nlohmann::json& v, PrepareContext& ctx) {
    auto xyz = AsFloats(v, 2, 3);
    if (!xyz) ctx.FailExpected(Expected(), v);
    // The third number is read only when present: [4, 5] becomes (4, 5, 0).
    return codec::Store(Vec3{(*xyz)[0], (*xyz)[1], xyz->size() == 3 ? (*xyz)[2] : 0.0f});
}

std::string FieldCodec<Color>::Expected() {
    return "a colour: [r, g, b] or [r, g, b, a] from 0 to 1, or \"#RRGGBB\" or \"#RRGGBBAA\"";
}
FieldSetter<Color> FieldCodec<Color>::Parse(const nlohmann::json& v, PrepareContext& ctx) {
    // A string is tried only as a hex colour; anything else must be an array, and a value that is
    // neither fails in AsFloats.
    if (v.is_string()) {
        std::optional<Color> c = AsHexColor(v.get_ref<const std::string&>());
        if (!c) ctx.FailExpected(Expected(), v);
        return codec::Store(*c);
    }
    // Array channels are limited to 0..1 and not rescaled, so [255, 0, 0] is refused rather than
    // read as red.
    auto rgba = AsFloats(v, 3, 4, 0.0f, 1.0f);
    if (!rgba) ctx.FailExpected(Expected(), v);
    return codec::Store(Color{(*rgba)[0], (*rgba)[1], (*rgba)[2], rgba->size() == 4 ? (*rgba)[3] : 1.0f});
}

std::string FieldCodec<TemplateRef>::Expected() { return "a template name, or null"; }
FieldSetter<TemplateRef> FieldCodec<TemplateRef>::Parse(const nlohmann::json& v, PrepareContext& ctx) {
    if (v.is_null()) return codec::Store(TemplateRef());
    if (!v.is_string()) ctx.FailExpected(Expected(), v);
    // The template is loaded now and the setter only hands out the shared pointer, so building
    // reads no file for it.
    return codec::Store(ctx.LoadCompleteTemplate(v.get<std::string>()));
}

std::string FieldCodec<Ref<SceneObject>>::Expected() { return "\"#id\" of an object, or null"; }
FieldSetter<Ref<SceneObject>> FieldCodec<Ref<SceneObject>>::Parse(const nlohmann::json& v, PrepareContext& ctx) {
    if (v.is_null()) return codec::Store(Ref<SceneObject>());
    if (!v.is_string()) ctx.FailExpected(Expected(), v);
    // The object does not exist yet while the file is prepared, so only the id's target is
    // recorded here. The setter shares ownership of that target and turns it into an object at
    // build time, which lets the same prepared setting resolve to a different object in each
    // build.
    std::shared_ptr<const IdTarget> target = ctx.UseId(v.get<std::string>());
    return [target](Ref<SceneObject>& field, BuildContext& b) { field = Ref<SceneObject>(b.ResolveObject(*target)); };
}

}  // namespace engine
