// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "engine/sdl/internal/SvgRows.h"

namespace {

// Every case is a 100 x 50 view box from x 0: what goes between the <svg> tags decides.
std::string Svg(const std::string& body, const std::string& root = R"svg(width="200" height="100" viewBox="0 0 100 50")svg") {
    // The "svg" delimiter on the raw strings is needed because fills such as url(#g)" hold a
    // bracket followed by a quote, which would end a plain raw string. The body goes in as it is,
    // so a case can also leave stray text or tags. With the default root the opening tag is 86
    // characters long, so the case that keeps 90 stops inside the rectangle's tag, at "<rec".
    return R"svg(<svg xmlns="http://www.w3.org/2000/svg" )svg" + root + ">" + body + "</svg>";
}

// x1 and x2 are both 0 and the gradient runs from y 0 to 50, the height of the box, so its colour
// depends on y alone. Cases that define their own "g" leave this one out, or the id would be
// defined twice.
const std::string kDown =
    R"svg(<defs><linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="50">)svg"
    R"svg(<stop offset="0" stop-color="#8ECAE6"/><stop offset="1" stop-color="#D8F0F8"/></linearGradient></defs>)svg";

// The first four pictures must be accepted and the rest refused. Refusal covers what is drawn and
// also how it is written: x1 "0%" beside x2 "0" is refused though both mean zero, and so is a
// width of "100%" that would fill the box.
TEST(SvgRows, OnlyFullWidthRectanglesOfColoursAndDownwardGradientsAreOneColourARow) {
    const struct {
        // Printed when the case fails, the only thing that tells one row of the table from
        // another.
        const char* what;
        std::string svg;
        bool even;
    } cases[] = {
        {"a sky", Svg(kDown + R"svg(<rect x="0" y="0" width="100" height="50" fill="url(#g)"/>)svg"), true},
        {"comments, spaces, a gradient after its use",
         Svg("\n  <!-- the sky -->\n  <rect width='100' height='50' fill='url(#g)'></rect>\n" + kDown + "\n"), true},
        {"stripes of colour, one wider than the box",
         Svg(R"svg(<rect width="100" height="20" fill="#123456"/><rect x="-5" y="20" width="120" height="30" fill="red"/>)svg"), true},
        {"a gradient in the box's fractions",
         Svg(R"svg(<linearGradient id="f" x1="50%" y1="0%" x2="50%" y2="100%"><stop offset="0" stop-color="#000"/>)svg"
             R"svg(</linearGradient><rect width="100" height="50" fill="url(#f)"/>)svg"),
         true},

        {"a gradient across", Svg(R"svg(<defs><linearGradient id="g" x1="0" y1="0" x2="100" y2="0"/></defs>)svg"
                                  R"svg(<rect width="100" height="50" fill="url(#g)"/>)svg"),
         false},
        {"a gradient that says nothing of x (it runs across)",
         Svg(R"svg(<linearGradient id="g" y1="0" y2="1"/><rect width="100" height="50" fill="url(#g)"/>)svg"), false},
        {"x1 in percent, x2 not", Svg(R"svg(<linearGradient id="g" x1="0%" x2="0" y2="1"/><rect width="100" height="50" fill="url(#g)"/>)svg"), false},
        {"a turned gradient",
         Svg(R"svg(<linearGradient id="g" x1="0" x2="0" y2="1" gradientTransform="rotate(90)"/><rect width="100" height="50" fill="url(#g)"/>)svg"),
         false},
        {"a gradient nobody defined", Svg(R"svg(<rect width="100" height="50" fill="url(#nowhere)"/>)svg"), false},
        {"a radial gradient",
         Svg(R"svg(<radialGradient id="g"/><rect width="100" height="50" fill="url(#g)"/>)svg"), false},
        {"a rectangle short of the right edge", Svg(R"svg(<rect width="99" height="50" fill="#fff"/>)svg"), false},
        {"a rectangle off the left edge", Svg(R"svg(<rect x="1" width="100" height="50" fill="#fff"/>)svg"), false},
        {"a rectangle in percent", Svg(R"svg(<rect width="100%" height="50" fill="#fff"/>)svg"), false},
        {"a rectangle without a width", Svg(R"svg(<rect height="50" fill="#fff"/>)svg"), false},
        {"a see-through rectangle", Svg(R"svg(<rect width="100" height="50" fill="#fff" opacity="0.5"/>)svg"), false},
        {"a rectangle with a style", Svg(R"svg(<rect width="100" height="50" style="fill:red"/>)svg"), false},
        {"rounded corners", Svg(R"svg(<rect width="100" height="50" rx="4" fill="#fff"/>)svg"), false},
        {"a moved rectangle", Svg(R"svg(<rect width="100" height="50" transform="translate(10)" fill="#fff"/>)svg"), false},
        {"a rectangle in a group", Svg(R"svg(<g><rect width="100" height="50" fill="#fff"/></g>)svg"), false},
        {"a sun in the sky", Svg(R"svg(<rect width="100" height="50" fill="#8ECAE6"/><circle cx="80" cy="10" r="5" fill="#ff0"/>)svg"), false},
        {"text", Svg(R"svg(<rect width="100" height="50" fill="#fff"/>hello)svg"), false},
        {"a root that keeps its aspect its own way",
         Svg(R"svg(<rect width="100" height="50"/>)svg", R"svg(width="200" height="100" viewBox="0 0 100 50" preserveAspectRatio="none")svg"),
         false},
        {"a document cut short", Svg(R"svg(<rect width="100" height="50"/>)svg").substr(0, 90), false},
        {"a closing tag that was never opened", Svg(R"svg(<rect width="100" height="50"/></defs>)svg"), false},
    };
    // 0 and 100 give the box's extent across. The stripe from -5, 120 wide, reaches 115 and covers
    // it; a width of 99 stops one short, and a start at 1 leaves the first column bare.
    for (const auto& c : cases) EXPECT_EQ(engine::RowsAreOneColourByConstruction(c.svg, 0, 100), c.even) << c.what;
}

}  // namespace
