// SPDX-License-Identifier: MIT
#pragma once
#include <string_view>
#include <type_traits>

namespace engine {

template <class E>
struct EnumName {
    std::string_view name;
    E value;
};

// Member names of an enum for content files. Specialise it, in namespace engine, next to
// the enum, and a setting of that type then accepts the names as well as the numbers:
//
//   namespace engine {
//   template <> struct EnumNames<game::Facing> {
//       static constexpr EnumName<game::Facing> values[] = {{"Left", game::Facing::Left},
//                                                           {"Right", game::Facing::Right}};
//   };
//   }
//
// Left unspecialised, an enum setting takes its number only.
template <class E>
struct EnumNames {};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    { EnumNames<E>::values[0].name } -> std::convertible_to<std::string_view>;
};

}  // namespace engine
