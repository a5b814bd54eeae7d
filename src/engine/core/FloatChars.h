// SPDX-License-Identifier: MIT
#pragma once
#include <charconv>

namespace engine {

// std::from_chars and std::to_chars for floating-point numbers, as the standard has them:
// the same in every locale, reading no space or '+' in front, writing the shortest text
// that reads back as the same value. Where the library lacks them (the libc++ of the
// WebAssembly toolchain has them for integers only), FloatChars.cpp's twin under web/ does
// the same with the C library's conversions in the "C" locale, the only one a page has.
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);
std::to_chars_result FloatToChars(char* first, char* last, float value);
std::to_chars_result FloatToChars(char* first, char* last, double value);
std::to_chars_result FloatToChars(char* first, char* last, double value, std::chars_format format);

}  // namespace engine
