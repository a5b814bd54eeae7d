// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <string_view>

namespace engine {

// The language part of a locale name as a lower-case ISO 639 code: "uk_UA.UTF-8" -> "uk",
// "ru" -> "ru", "sr@latin" -> "sr", "en-US" -> "en". "C", "POSIX", "" and anything that
// is not two or three letters -> "".
std::string LanguageCodeFromLocale(std::string_view locale);

}  // namespace engine
