// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the readers that look at a picture's text before anything is
// decoded: the SVG's authored size, its tags, the check for a picture whose rows are one
// colour (a sky), and the PNG header. None may crash or read outside the text, a size it
// gives must be one the texture cache can make, and the tag reader must move on at every
// tag. Sanitizer reports (a float cast to int out of range) are faults as well.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "engine/render/ImageSize.h"
#include "engine/sdl/internal/SvgMarkup.h"
#include "engine/sdl/internal/SvgRows.h"

namespace {

void Check(bool ok, const char* what) {
    if (ok) return;
    std::cerr << "picture_fuzz: " << what << "\n";
    std::abort();
}

bool Within(std::string_view outer, std::string_view inner) {
    return inner.empty() || (inner.data() >= outer.data() && inner.data() + inner.size() <= outer.data() + outer.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (const auto sides = engine::SvgAuthoredSides(text)) {
        const auto whole = engine::WholeImageSize(sides->width, sides->height);
        if (whole) {
            Check(whole->width >= 1 && whole->width <= engine::kMaxImageSide, "an SVG width out of range");
            Check(whole->height >= 1 && whole->height <= engine::kMaxImageSide, "an SVG height out of range");
            Check(whole->width >= sides->width - 1e-6 && whole->width < sides->width + 1, "a width not rounded up");
        }
        Check(engine::SvgImageSize(text).has_value() == whole.has_value(), "two answers for one SVG's size");
        // The texture cache asks with the view box of a picture whose size it has taken.
        if (whole) (void)engine::RowsAreOneColourByConstruction(text, 0, static_cast<float>(sides->width));
    }
    (void)engine::RowsAreOneColourByConstruction(text, 0, 100);

    engine::SvgMarkup markup(text, 0);
    size_t last = 0, tags = 0;
    while (const auto tag = markup.Next()) {
        Check(++tags <= size, "more tags than bytes");
        Check(tag->close < size && (tags == 1 || tag->close > last), "a tag that does not move on");
        last = tag->close;
        Check(Within(text, tag->name), "a tag name outside the text");
        for (const auto& a : tag->attributes) {
            Check(Within(text, a.name) && Within(text, a.value), "an attribute outside the text");
            Check(a.begin <= a.end && a.end <= size, "an attribute's place outside the text");
        }
    }

    if (const auto png = engine::PngImageSize(text))
        Check(png->width >= 1 && png->height >= 1 && png->width <= (1 << 24) && png->height <= (1 << 24),
              "a PNG size out of range");
    return 0;
}
