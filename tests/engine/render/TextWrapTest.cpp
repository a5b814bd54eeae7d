// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/render/TextWrap.h"

namespace {

// Every character 10 pixels wide (bytes: the test's text is ASCII).
int Measure(const std::string& s) { return int(s.size()) * 10; }

// Widths are in pixels at 10 a character, so "tap to start" measures 120: it fits at 120 and
// breaks at 119.
TEST(TextWrapTest, BreaksAtSpacesToFitAndAlwaysAtLineBreaks) {
    struct Case {
        const char* what;
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    // A width of 0 turns wrapping off, but line breaks still count. Runs of spaces shrink to one,
    // so "a bb" is 40 wide and just fits. A word too wide for its line, 130 against 50, stays
    // whole on a line of its own.
    const Case cases[] = {
        {"fits", "tap to start", 200, {"tap to start"}},
        {"exactly fits", "tap to start", 120, {"tap to start"}},
        {"one pixel short", "tap to start", 119, {"tap to", "start"}},
        {"spaces at breaks dropped", "a  bb   ccc", 40, {"a bb", "ccc"}},
        {"a word wider than the line", "extraordinary hint", 50, {"extraordinary", "hint"}},
        {"explicit breaks, also unwrapped", "one\ntwo three", 0, {"one", "two three"}},
        {"explicit breaks and wrapping", "one\r\ntwo three", 50, {"one", "two", "three"}},
        {"an empty line is kept", "a\n\nb", 100, {"a", "", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::WrapText(c.text, c.width, Measure), c.lines);
    }
}

}  // namespace
