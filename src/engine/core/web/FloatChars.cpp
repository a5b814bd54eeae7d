// SPDX-License-Identifier: MIT
#include "engine/core/FloatChars.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace engine {

namespace {

// strtod reads what from_chars does not: space and '+' in front, and hexadecimal numbers
// ("0x1p3", of which from_chars reads the "0").
template <class T, class Parse>
std::from_chars_result Read(const char* first, const char* last, T& value, Parse parse) {
    // The copy supplies the terminating null that strtof and strtod need; the range given need not
    // have one.
    std::string text(first, last);
    const size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    // Also refuses empty text and a lone "-", where nothing follows the sign.
    if (text.size() <= sign || std::isspace(static_cast<unsigned char>(text[sign])) || text[sign] == '+')
        return {first, std::errc::invalid_argument};
    // "-0x1p3" is cut to "-0", so the returned pointer stops at the 'x'.
    if (text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] == 'x' || text[sign + 1] == 'X'))
        text.resize(sign + 1);
    // The parser sets errno on a range error but does not reset it on success, so an old ERANGE
    // would be taken for this call's.
    errno = 0;
    char* end = nullptr;
    const T v = parse(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    // Offsets in the copy equal offsets in the caller's range, because the copy is only ever
    // shortened at its end.
    const char* ptr = first + (end - text.c_str());
    // ERANGE may also be reported for tiny but nonzero results, which are kept. Only overflow to
    // infinity or underflow to zero fails, and `value` is then left as it was.
    if (errno == ERANGE && (std::isinf(v) || v == 0)) return {ptr, std::errc::result_out_of_range};
    value = v;
    return {ptr, std::errc()};
}

// The fewest digits ("%.*g", or after the point for fixed) that read back as `value`.
template <class T, class Parse>
std::to_chars_result Write(char* first, char* last, T value, bool fixed, Parse parse) {
    // Room for the largest double in fixed form: 309 digits before the point, and up to 60 after
    // it.
    char text[400];
    int n = 0;
    if (std::isnan(value)) {
        n = std::snprintf(text, sizeof text, "%s", std::signbit(value) ? "-nan" : "nan");
    } else if (std::isinf(value)) {
        n = std::snprintf(text, sizeof text, "%s", value < 0 ? "-inf" : "inf");
    } else {
        // Tries ever more digits until the text parses back to the same value. In fixed form 2.5
        // fails with no decimals, then stops at "2.5"; a float third needs eight digits,
        // "0.33333334".
        for (int digits = fixed ? 0 : 1; digits <= 60; ++digits) {
            n = std::snprintf(text, sizeof text, fixed ? "%.*f" : "%.*g", digits, double(value));
            if (n > 0 && size_t(n) < sizeof text && parse(text, nullptr) == value) break;
        }
    }
    // An exact fit is accepted, as no terminating null is written; if the text is too long, the
    // caller's buffer stays untouched.
    if (n < 0 || last - first < n) return {last, std::errc::value_too_large};
    std::memcpy(first, text, size_t(n));
    return {first + n, std::errc()};
}

// Parsing straight to float lets Write stop at the digits a float needs: 0.1f gives "0.1", though
// its value widened to double is not 0.1.
float ParseFloat(const char* text, char** end) { return std::strtof(text, end); }
double ParseDouble(const char* text, char** end) { return std::strtod(text, end); }

}  // namespace

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return Read(first, last, value, ParseFloat);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return Read(first, last, value, ParseDouble);
}

std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return Write(first, last, value, false, ParseFloat);
}

std::to_chars_result FloatToChars(char* first, char* last, double value) {
    return Write(first, last, value, false, ParseDouble);
}

std::to_chars_result FloatToChars(char* first, char* last, double value, std::chars_format format) {
    return Write(first, last, value, format == std::chars_format::fixed, ParseDouble);
}

}  // namespace engine
