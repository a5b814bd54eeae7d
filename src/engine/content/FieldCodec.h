// SPDX-License-Identifier: MIT
#pragma once
// How each type of per-object setting is written in content files. Included by
// Registry.h; a subsystem adds its own types (sprites, sound clips, ...) by specialising
// FieldCodec in its own header, included before it registers fields of that type.
//
// A codec has two halves, because preparing and building happen at different times and
// on different threads:
//   Expected()      what the value should look like, for error messages ("a number");
//   Parse(v, ctx)   runs while the file is prepared (perhaps on a worker thread): checks
//                   `v`, fails through ctx, touches nothing but ctx, and returns a setter;
//   the setter      runs while the objects are built, on the main thread.
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/EnumNames.h"
#include "engine/content/Prepared.h"
// The two contexts a codec works through; the rest of the loader's insides stay out of sight.
#include "engine/content/internal/BuildContext.h"
#include "engine/content/internal/PrepareContext.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

template <class F>
struct FieldCodec;

template <class F>
using FieldSetter = std::function<void(F&, BuildContext&)>;

namespace codec {
// A finite number that fits a float; nothing otherwise.
std::optional<float> ToFloat(const nlohmann::json& v);
// An integer within [lo, hi]; fails with "expected <expected>, got ..." otherwise.
std::int64_t ParseInteger(const nlohmann::json& v, PrepareContext& ctx, std::int64_t lo, std::int64_t hi,
                          std::string_view expected);
// A setter that stores a value known at prepare time.
template <class F>
FieldSetter<F> Store(F value) {
    return [value = std::move(value)](F& field, BuildContext&) { field = value; };
}
}  // namespace codec

template <>
struct FieldCodec<bool> {
    static std::string Expected();
    static FieldSetter<bool> Parse(const nlohmann::json& v, PrepareContext& ctx);
};

// Integers only (3.0 is refused), within the range of int.
template <>
struct FieldCodec<int> {
    static std::string Expected();
    static FieldSetter<int> Parse(const nlohmann::json& v, PrepareContext& ctx);
};

// Any finite number that fits a float.
template <>
struct FieldCodec<float> {
    static std::string Expected();
    static FieldSetter<float> Parse(const nlohmann::json& v, PrepareContext& ctx);
};

template <>
struct FieldCodec<std::string> {
    static std::string Expected();
    static FieldSetter<std::string> Parse(const nlohmann::json& v, PrepareContext& ctx);
};

// [x, y]
template <>
struct FieldCodec<Vec2> {
    static std::string Expected();
    static FieldSetter<Vec2> Parse(const nlohmann::json& v, PrepareContext& ctx);
};

// [x, y] (z = 0) or [x, y, z]
template <>
struct FieldCodec<Vec3> {
    static std::string Expected();
    static FieldSetter<Vec3> Parse(const nlohmann::json& v, PrepareContext& ctx);
};

// [r, g, b] or [r, g, b, a] with channels 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static std::string Expected();
    static FieldSetter<Color> Parse(const nlohmann::json& v, PrepareContext& ctx);
};

// A template name, loaded while preparing (so a missing, broken or incomplete template
// stops the load that names it), or null.
template <>
struct FieldCodec<TemplateRef> {
    static std::string Expected();
    static FieldSetter<TemplateRef> Parse(const nlohmann::json& v, PrepareContext& ctx);
};

// "#id" of an object of the same file (inside a template: of the same instance), or null.
template <>
struct FieldCodec<Ref<SceneObject>> {
    static std::string Expected();
    static FieldSetter<Ref<SceneObject>> Parse(const nlohmann::json& v, PrepareContext& ctx);
};

// "#id" of an object that carries a T (its first one), or null.
template <class T>
    requires std::is_base_of_v<Component, T>
struct FieldCodec<Ref<T>> {
    static std::string Expected() { return "\"#id\" of an object with the component, or null"; }
    static FieldSetter<Ref<T>> Parse(const nlohmann::json& v, PrepareContext& ctx) {
        if (v.is_null()) return codec::Store(Ref<T>());
        if (!v.is_string()) ctx.FailExpected(Expected(), v);
        std::shared_ptr<const IdTarget> target = ctx.UseId(v.template get<std::string>(), typeid(T));
        std::string wanted = ctx.ComponentName(typeid(T));
        return [target, wanted](Ref<T>& field, BuildContext& b) {
            std::shared_ptr<SceneObject> obj = b.ResolveObject(*target);
            std::shared_ptr<T> c = b.template FindComponent<T>(*obj);
            if (!c) b.Fail(target->usedAt, "'#" + target->id + "' (" + obj->name + ") has no " + wanted + " component");
            field = Ref<T>(std::move(c));
        };
    }
};

// An enum: its number, or a member name when EnumNames<E> is specialised.
template <class E>
    requires std::is_enum_v<E>
struct FieldCodec<E> {
    using Underlying = std::underlying_type_t<E>;

    static std::string Expected() {
        if constexpr (NamedEnum<E>) {
            std::string s = "one of ";
            bool first = true;
            for (const auto& m : EnumNames<E>::values) {
                s += (first ? "" : ", ") + std::string(m.name);
                first = false;
            }
            return s;
        } else {
            return "an integer";
        }
    }

    static FieldSetter<E> Parse(const nlohmann::json& v, PrepareContext& ctx) {
        if constexpr (NamedEnum<E>) {
            if (v.is_string()) {
                for (const auto& m : EnumNames<E>::values)
                    if (m.name == v.template get_ref<const std::string&>()) return codec::Store(m.value);
                ctx.FailExpected(Expected(), v);
            }
            const std::int64_t n = ParseNumber(v, ctx);
            for (const auto& m : EnumNames<E>::values)
                if (static_cast<std::int64_t>(m.value) == n) return codec::Store(m.value);
            ctx.Fail("expected " + Expected() + ", got " + std::to_string(n) + " (no member has that number)");
        } else {
            return codec::Store(static_cast<E>(ParseNumber(v, ctx)));
        }
    }

private:
    static std::int64_t ParseNumber(const nlohmann::json& v, PrepareContext& ctx) {
        constexpr std::int64_t lo = static_cast<std::int64_t>(std::numeric_limits<Underlying>::min());
        constexpr auto hiU = std::numeric_limits<Underlying>::max();
        constexpr std::int64_t hi = static_cast<std::uint64_t>(hiU) > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                                        ? std::numeric_limits<std::int64_t>::max()
                                        : static_cast<std::int64_t>(hiU);
        return codec::ParseInteger(v, ctx, lo, hi, Expected());
    }
};

// A JSON array of any of the above.
template <class X>
struct FieldCodec<std::vector<X>> {
    static std::string Expected() { return "an array, each " + FieldCodec<X>::Expected(); }
    static FieldSetter<std::vector<X>> Parse(const nlohmann::json& v, PrepareContext& ctx) {
        if (!v.is_array()) ctx.FailExpected(Expected(), v);
        std::vector<FieldSetter<X>> elements;
        elements.reserve(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            auto mark = ctx.Element(i);
            elements.push_back(FieldCodec<X>::Parse(v[i], ctx));
        }
        return [elements = std::move(elements)](std::vector<X>& field, BuildContext& b) {
            std::vector<X> out;
            out.reserve(elements.size());
            for (const auto& set : elements) {
                X x{};  // through a local: vector<bool> has no X& to hand out
                set(x, b);
                out.push_back(std::move(x));
            }
            field = std::move(out);
        };
    }
};

}  // namespace engine
