// SPDX-License-Identifier: MIT
#include "engine/core/FloatChars.h"

namespace engine {

// Forwards each overload straight to the standard library's charconv functions, so a failure is
// reported in the result's ec, a failed parse leaves value untouched, and the text written gets no
// terminating null character.
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}

std::to_chars_result FloatToChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }

std::to_chars_result FloatToChars(char* first, char* last, double value) { return std::to_chars(first, last, value); }

std::to_chars_result FloatToChars(char* first, char* last, double value, std::chars_format format) {
    return std::to_chars(first, last, value, format);
}

}  // namespace engine
