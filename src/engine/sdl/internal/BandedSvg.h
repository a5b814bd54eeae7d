// SPDX-License-Identifier: MIT
#pragma once
#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdl/internal/SdlHandle.h"
#include "engine/sdl/internal/SvgFrame.h"

namespace engine {

// A large SVG rasterised in bands of rows, side by side on worker threads, so that the
// first frame does not wait for one thread to fill a whole sky. Each band is the same SVG
// with its height and viewBox narrowed to its rows (SvgFrame::Band), made into its rows of
// one surface. Where a shape's edge crosses a band border it may round a step differently
// from the whole picture (at most 3 of 255), and nowhere else.
//
// Bands whose rows are each one colour give only their column; the whole surface is made at
// the first band that is not (never, for a sky) and those rows are filled from the column
// at the end, so a picture of even rows is kept as one column.
class BandedSvg {
public:
    static constexpr int kBandRows = 128;
    static constexpr std::int64_t kFromArea = 512 * 512;

    // The picture of `svg` at `width` x `height` pixels, cut into bands; null where bands do
    // not apply: a picture under kFromArea pixels or under two bands high, an SVG whose
    // frame cannot be cut (SvgFrame), or one whose rows are one colour by its text (made as
    // one narrow cut instead). `svg` must outlive this.
    static std::unique_ptr<BandedSvg> For(const std::string& svg, int width, int height);

    int BandCount() const { return int(evenBand_.size()); }
    // Makes band `index`; each band once, any thread. True for the call that finished the
    // last band: the picture can be taken then.
    bool MakeBand(int index);
    // The finished picture (ARGB8888): the whole surface, or when every band was even its
    // one column with the picture's width. Nothing when a band did not come out as planned:
    // the picture is then made whole.
    struct Picture {
        SdlHandle<SDL_Surface> surface;
        int oneColumnWidth = 0;
    };
    std::optional<Picture> Take();

    // For() makes them: `size` is the frame fitted into `width` and the height asked for.
    BandedSvg(const std::string& svg, const SvgFrame& frame, SvgFrame::Fit size, int width);

private:
    const std::string& svg_;
    SvgFrame frame_;
    SvgFrame::Fit size_;
    int width_;
    std::vector<std::uint32_t> column_;
    std::vector<std::uint8_t> evenBand_;
    std::once_flag made_;
    SdlHandle<SDL_Surface> whole_;
    std::atomic<int> left_;
    std::atomic<bool> failed_{false};
};

}  // namespace engine
