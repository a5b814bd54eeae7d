// SPDX-License-Identifier: MIT
// The browser build's number conversions (src/engine/core/web/FloatChars.cpp), built here
// beside the standard library's, which they stand in for: the same texts must read the same
// way, and what they write must read back as the same number.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/core/FloatChars.h"

namespace {

// Reads one text with both parsers and compares the error code, the number of characters used and
// the value. The value is compared after a failure too, so the engine's reader must then leave the
// same result behind as the library does.
template <class T>
void ExpectReadsAsTheStandard(const std::string& text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    T ours = T(-7), theirs = T(-7);  // untouched where nothing is read
    const auto a = engine::FloatFromChars(first, last, ours);
    const auto b = std::from_chars(first, last, theirs);
    EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
    // Shows where reading stopped: "12abc" uses two characters, and "1e+" only one, since an
    // exponent without digits is not part of the number.
    EXPECT_EQ(a.ptr - first, b.ptr - first) << '"' << text << '"';
    // NaN is unequal even to itself, so it needs a check of its own.
    if (std::isnan(theirs)) {
        EXPECT_TRUE(std::isnan(ours)) << '"' << text << '"';
    } else {
        EXPECT_EQ(ours, theirs) << '"' << text << '"';
        // -0.0 == 0.0 holds, so only the sign bit shows a lost minus.
        EXPECT_EQ(std::signbit(ours), std::signbit(theirs)) << '"' << text << '"';
    }
}

TEST(WebFloatCharsTest, ReadsWhatTheStandardReads) {
    // Includes texts that end early, such as "0x10", which reads as 0 up to the x, and forms that
    // from_chars refuses, such as a leading plus or space.
    const char* texts[] = {
        "0",
        "-0",
        "1.5",
        "-2.75",
        "2.80",
        "0.1",
        "1e3",
        "1E-3",
        "5.",
        ".5",
        "-.5",
        "1e",
        "1e+",
        "12abc",
        "3.40282347e38",
        "3.5e38",
        "1e39",
        "1e308",
        "1e400",
        "-1e400",
        "1e-400",
        "1e-310",
        "inf",
        "-inf",
        "infinity",
        "nan",
        "0x10",
        "-0x1p3",
        "",
        "-",
        "+1",
        " 1",
        "\t2",
        "abc",
        "0.30000000000000004",
        "123456789012345678901234567890",
        "7 8",
    };
    for (const char* text : texts) {
        ExpectReadsAsTheStandard<double>(text);
        // The same text can fit one type and not the other: 1e39 is a valid double but beyond the
        // range of float.
        ExpectReadsAsTheStandard<float>(text);
    }
}

TEST(WebFloatCharsTest, WritesFixedAsTheStandardDoes) {
    const double values[] = {0.0, -0.0, 0.5, 2.8, 0.1, 1.0 / 3, 1e-7, 123456.789, -42.0, 1e20, 10000000.0, 0.0001};
    for (double v : values) {
        char ours[400], theirs[400];
        const auto a = engine::FloatToChars(ours, ours + sizeof ours, v, std::chars_format::fixed);
        const auto b = std::to_chars(theirs, theirs + sizeof theirs, v, std::chars_format::fixed);
        // The text up to `a.ptr` means something only after success, so stop before using it.
        ASSERT_EQ(a.ec, std::errc()) << v;
        EXPECT_EQ(std::string(ours, a.ptr), std::string(theirs, b.ptr)) << v;
    }
}

// Reads back with the standard parser, not the engine's own, so matching mistakes in writing and
// reading cannot cancel out.
TEST(WebFloatCharsTest, ShortestTextReadsBackAsTheSameNumber) {
    // 16777217 is 2^24 + 1, which a float cannot hold, so the value tested is 16777216. 1e-45f
    // becomes the smallest subnormal.
    const float floats[] = {0.1f, 2.8f, 1.0f / 3, 1e-30f, 3.4e38f, -0.0f, 16777217.0f, 1e-45f};
    for (float v : floats) {
        char text[64];
        const auto w = engine::FloatToChars(text, text + sizeof text, v);
        ASSERT_EQ(w.ec, std::errc()) << v;
        float back = 0;
        const auto r = std::from_chars(text, w.ptr, back);
        // The whole text must be used, with no stray characters after the number.
        EXPECT_EQ(r.ptr, w.ptr) << std::string(text, w.ptr);
        EXPECT_EQ(back, v) << std::string(text, w.ptr);
        EXPECT_EQ(std::signbit(back), std::signbit(v)) << std::string(text, w.ptr);
    }
    const double doubles[] = {0.1, 1.0 / 3, 1e300, 5e-324, std::numeric_limits<double>::max()};
    for (double v : doubles) {
        char text[64];
        const auto w = engine::FloatToChars(text, text + sizeof text, v);
        ASSERT_EQ(w.ec, std::errc()) << v;
        double back = 0;
        // The result needs no check: a failed read leaves 0, which equals none of these values.
        std::from_chars(text, w.ptr, back);
        EXPECT_EQ(back, v) << std::string(text, w.ptr);
    }
}

TEST(WebFloatCharsTest, RefusesARoomTooSmall) {
    char text[4];
    // "123456.5" needs eight characters and there are four.
    EXPECT_EQ(engine::FloatToChars(text, text + sizeof text, 123456.5, std::chars_format::fixed).ec,
              std::errc::value_too_large);
    // "1.5" fits in four, so the limit has to be judged by the actual text, not by a worst-case
    // length.
    EXPECT_EQ(engine::FloatToChars(text, text + sizeof text, 1.5).ec, std::errc());
}

}  // namespace
