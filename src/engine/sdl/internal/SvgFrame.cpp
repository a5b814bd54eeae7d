// SPDX-License-Identifier: MIT
#include "engine/sdl/internal/SvgFrame.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/core/FloatChars.h"

namespace engine {

namespace {

// Cuts bands of rows or leftmost columns out of an SVG by rewriting its outermost tag, leaving the
// drawing inside untouched. Read checks that tag and records its size, view box and offsets. FitIn
// gives a scale, with which Band and LeftColumns turn pixel counts into picture units before Cut
// writes the new frame. The text passed to them must be the one Read saw, because the offsets
// point into it.
std::optional<float> Number(std::string_view text) {
    float v = 0;
    const auto [end, ec] = FloatFromChars(text.data(), text.data() + text.size(), v);
    // The whole text must be used up, so "100px" fails. NaN fails both comparisons and is refused
    // along with negatives.
    if (ec != std::errc() || end != text.data() + text.size() || !(v > 0 || v == 0)) return std::nullopt;
    return v;
}

}  // namespace

std::optional<SvgFrame> SvgFrame::Read(const std::string& svg) {
    SvgFrame f;
    f.tagBegin = svg.find("<svg");
    if (f.tagBegin == std::string::npos) return std::nullopt;
    const std::optional<SvgTag> tag = SvgMarkup(svg, f.tagBegin).Next();
    if (!tag || tag->name != "svg" || tag->Find("preserveAspectRatio")) return std::nullopt;
    f.tagEnd = tag->close;
    const SvgTag::Attribute *w = tag->Find("width"), *h = tag->Find("height"), *box = tag->Find("viewBox");
    if (!w || !h || !box) return std::nullopt;
    auto wv = Number(w->value), hv = Number(h->value);
    if (!wv || !hv || *wv <= 0 || *hv <= 0) return std::nullopt;
    std::string list(box->value);
    std::replace(list.begin(), list.end(), ',', ' ');
    std::istringstream in(list);
    in.imbue(std::locale::classic());
    for (float& v : f.box)
        if (!(in >> v)) return std::nullopt;
    std::string rest;
    // Reading a further word succeeds only when something follows the four numbers, which refuses
    // the list.
    if (in >> rest || f.box[2] <= 0 || f.box[3] <= 0) return std::nullopt;
    // The tolerance is relative: 200 x 100 with a box of 400 x 200 passes, one of 400 x 201 does
    // not.
    if (std::fabs(*wv / *hv - f.box[2] / f.box[3]) > 1e-4f * (*wv / *hv)) return std::nullopt;
    f.width = *w;
    f.height = *h;
    f.viewBox = *box;
    f.w = *wv;
    f.h = *hv;
    return f;
}

SvgFrame::Fit SvgFrame::FitIn(int pixelsWide, int pixelsHigh) const {
    const float scale = std::min(float(pixelsWide) / w, float(pixelsHigh) / h);
    return {scale, int(std::ceil(w * scale)), int(std::ceil(h * scale))};
}

std::string SvgFrame::Band(const std::string& svg, float scale, int top, int rows) const {
    const float bandHeight = float(rows) / scale;
    const float unitsPerBox = box[3] / h;
    // With h 50, a box 100 high and scale 2, rows 20 to 29 make a band 5 high, whose box starts 20
    // units down and is 10 high.
    return Cut(svg, w, bandHeight, box[0], box[1] + float(top) / scale * unitsPerBox, box[2], bandHeight * unitsPerBox);
}

std::string SvgFrame::LeftColumns(const std::string& svg, float scale, int columns) const {
    const float cutWidth = float(columns) / scale;
    return Cut(svg, cutWidth, h, box[0], box[1], cutWidth * (box[2] / w), box[3]);
}

std::string SvgFrame::Cut(const std::string& svg, float sizeW, float sizeH, float boxX, float boxY, float boxW,
                          float boxH) const {
    std::ostringstream attrs;
    attrs.imbue(std::locale::classic());
    attrs.precision(9);
    attrs << " width=\"" << sizeW << "\" height=\"" << sizeH << "\" viewBox=\"" << boxX << ' ' << boxY << ' ' << boxW
          << ' ' << boxH << "\"";
    std::string tag = svg.substr(tagBegin, tagEnd - tagBegin);
    std::vector<const SvgTag::Attribute*> cut{&width, &height, &viewBox};
    // Last attribute first, so that each erase leaves the offsets of those still to go valid.
    std::sort(cut.begin(), cut.end(), [](const auto* a, const auto* b) { return a->begin > b->begin; });
    for (const SvgTag::Attribute* a : cut) tag.erase(a->begin - tagBegin, a->end - a->begin);
    return svg.substr(0, tagBegin) + tag + attrs.str() + svg.substr(tagEnd);
}

}  // namespace engine
