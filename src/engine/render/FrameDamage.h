// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A rectangle of whole screen pixels, top-left origin.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;

    bool Empty() const { return w <= 0 || h <= 0; }
    long long Area() const { return Empty() ? 0 : (long long)w * h; }
    bool Overlaps(const PixelRect& o) const {
        return !Empty() && !o.Empty() && x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    PixelRect United(const PixelRect& o) const;
    PixelRect Clipped(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
};

// One thing a frame draws, in drawing order: the pixels it can touch, a fingerprint of how
// it looks there (its picture, size, colour, turn, ... — see FrameHash), and what draws it,
// the same from frame to frame (a component; the things of one source are consecutive, as
// a particle effect's particles are).
struct DrawnThing {
    PixelRect bounds;
    std::uint64_t look = 0;
    std::uint64_t source = 0;
};

// Which parts of the screen must be drawn again. The target (the window's own pixels, a
// kept back buffer or a texture) still holds the last frame; a pixel can only differ where
// one of the things drawn over it changed, appeared, went or moved, so only those places
// are drawn again, each from the background up, which gives exactly the pixels a whole
// drawing would. A drifting cloud or a blinking eye costs its own few pixels, not a screen.
//
// The two frames are matched source by source, in order: a source only one frame draws
// (an object that came or went, or one that changed places in the order) counts where it
// draws; a source both draw counts thing by thing, or all its things where their number
// changed (particles born and gone).
class FrameDamage {
public:
    // Few regions, each drawn by its own pass over the things that touch it.
    static constexpr int kMaxRegions = 16;
    // Beyond this many changed rectangles, the squares of a grid of this side that they
    // touch are drawn again instead.
    static constexpr int kMaxRects = 64;
    static constexpr int kCell = 32;
    // A change over more of the screen than this is drawn whole: one pass is cheaper then.
    static constexpr double kWholeAbove = 0.5;

    // The regions of `screen` to draw again for a frame that draws `now` (back to front):
    // none when the picture is the same, the whole screen when the last one is not known.
    // Remembers `now` for the next frame.
    std::vector<PixelRect> Next(std::vector<DrawnThing> now, PixelRect screen);
    // The target no longer holds the last picture (made anew, another target): the next
    // frame is drawn whole.
    void Forget() { known_ = false; }
    // The last picture is known (a frame went through Next since the last Forget).
    bool Known() const { return known_; }

    // Overlapping rectangles joined, clipped to `screen`, at most kMaxRegions of them (the
    // pair that grows least joined first).
    static std::vector<PixelRect> Merge(std::vector<PixelRect> rects, PixelRect screen);

private:
    static std::vector<PixelRect> Grid(const std::vector<PixelRect>& rects, PixelRect screen);
    struct Run {  // the consecutive things of one source
        std::uint64_t source;
        size_t first, count;
    };
    static std::vector<Run> Runs(const std::vector<DrawnThing>& things);

    std::vector<DrawnThing> last_;
    PixelRect lastScreen_;
    bool known_ = false;
};

}  // namespace engine
