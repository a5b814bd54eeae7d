// SPDX-License-Identifier: MIT
#include "engine/sdl/internal/BandedSvg.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/sdl/internal/ArgbRows.h"
#include "engine/sdl/internal/SvgRows.h"

namespace engine {

std::unique_ptr<BandedSvg> BandedSvg::For(const std::string& svg, int width, int height) {
    // Widened first, so that the product cannot overflow an int. This cheap test comes before the
    // SVG text is read.
    if (std::int64_t(width) * height < kFromArea) return nullptr;
    const std::optional<SvgFrame> frame = SvgFrame::Read(svg);
    if (!frame || RowsAreOneColourByConstruction(svg, frame->box[0], frame->box[2])) return nullptr;
    const SvgFrame::Fit size = frame->FitIn(width, height);
    if (size.w <= 0 || size.h < 2 * kBandRows) return nullptr;
    return std::make_unique<BandedSvg>(svg, *frame, size, width);
}

BandedSvg::BandedSvg(const std::string& svg, const SvgFrame& frame, SvgFrame::Fit size, int width)
    : svg_(svg), frame_(frame), size_(size), width_(width) {
    // Rounds up, so a remainder gets a shorter band of its own. left_ starts at this count, and
    // MakeBand must run once for each index.
    const int count = (size_.h + kBandRows - 1) / kBandRows;
    left_ = count;
    column_.resize(size_t(size_.h));
    evenBand_.resize(size_t(count));
}

bool BandedSvg::MakeBand(int index) {
    const int top = index * kBandRows, rows = std::min(kBandRows, size_.h - top);
    // After a failure the remaining bands skip the drawing but still count down below, so the last
    // one is still reported.
    if (!failed_.load()) {
        const std::string text = frame_.Band(svg_, size_.scale, top, rows);
        // SDL reads straight from the string without copying it, so text must outlive rw.
        const SdlHandle<SDL_RWops> rw(SDL_RWFromConstMem(text.data(), int(text.size())));
        const SdlHandle<SDL_Surface> cut(IMG_LoadSizedSVG_RW(rw.get(), width_, rows));
        // The conversion assumes this byte order, and a surface smaller than asked would be read
        // past its end.
        if (cut && cut->format->format == SDL_PIXELFORMAT_ABGR8888 && cut->w >= size_.w && cut->h >= rows) {
            bool even = size_.w >= kOneColumnFromWidth;
            for (int y = 0; y < rows && even; ++y) even = RowIsEven(Row(cut->pixels, cut->pitch, y), size_.w);
            if (even) {
                for (int y = 0; y < rows; ++y) column_[size_t(top + y)] = AbgrToArgb(*Row(cut->pixels, cut->pitch, y));
                evenBand_[size_t(index)] = 1;
            } else {
                // Only the first uneven band creates the full surface, while others arriving
                // meanwhile wait for it. A picture with even bands alone never needs it.
                std::call_once(made_, [&] {
                    whole_.reset(SDL_CreateRGBSurfaceWithFormat(0, size_.w, size_.h, 32, SDL_PIXELFORMAT_ARGB8888));
                });
                if (whole_) {
                    for (int y = 0; y < rows; ++y) {
                        const std::uint32_t* from = Row(cut->pixels, cut->pitch, y);
                        auto* to = Row(whole_->pixels, whole_->pitch, top + y);
                        for (int x = 0; x < size_.w; ++x) to[x] = AbgrToArgb(from[x]);
                    }
                } else {
                    failed_ = true;
                }
            }
        } else {
            failed_ = true;
        }
    }
    // fetch_sub returns the value before the subtraction, so with three bands the calls see 3, 2
    // and 1, and only the last to finish returns true.
    return left_.fetch_sub(1) == 1;
}

// To be called once, after MakeBand has returned true, since it moves the full surface out.
std::optional<BandedSvg::Picture> BandedSvg::Take() {
    if (failed_.load()) return std::nullopt;
    Picture p;
    if (whole_) {
        for (int k = 0; k < BandCount(); ++k) {
            // Even bands stored one colour per row in column_ and left the full surface untouched,
            // so their rows are filled in here.
            if (!evenBand_[size_t(k)]) continue;
            for (int y = k * kBandRows; y < std::min(size_.h, (k + 1) * kBandRows); ++y) {
                auto* to = Row(whole_->pixels, whole_->pitch, y);
                std::fill(to, to + size_.w, column_[size_t(y)]);
            }
        }
        p.surface = std::move(whole_);
        return p;
    }
    p.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, 1, size_.h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!p.surface) return std::nullopt;
    for (int y = 0; y < size_.h; ++y) *Row(p.surface->pixels, p.surface->pitch, y) = column_[size_t(y)];
    // The surface is one pixel wide, so the width it stands for is passed along.
    p.oneColumnWidth = width_;
    return p;
}

}  // namespace engine
