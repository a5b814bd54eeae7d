// SPDX-License-Identifier: MIT
#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <unordered_map>

namespace engine {

// Compares the things drawn in two successive frames and returns the few screen rectangles that
// need drawing again. Next groups both lists into runs by source, collects the old and new bounds
// of whatever differs, and hands them to Merge, which clips and joins them, going through Grid
// when there are too many. The last list, screen and known flag carry over between calls, so Next
// must see the frames in the order they are drawn.
PixelRect PixelRect::United(const PixelRect& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    const int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    const int x1 = std::max(x + w, o.x + o.w), y1 = std::max(y + h, o.y + o.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Rectangles that merely share an edge have no common pixel and give an empty result.
PixelRect PixelRect::Clipped(const PixelRect& o) const {
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// Many rectangles (a layer of clouds moved, piece by piece) become the squares of a coarse
// grid they touch, joined into runs along the rows and runs of equal extent down them.
std::vector<PixelRect> FrameDamage::Grid(const std::vector<PixelRect>& rects, PixelRect screen) {
    // Rounded up so that a partial cell at the edge counts: 1280 x 720 gives 40 x 23 cells of 32.
    const int cols = (screen.w + kCell - 1) / kCell, rows = (screen.h + kCell - 1) / kCell;
    std::vector<char> marked(size_t(cols) * rows, 0);
    for (const PixelRect& r : rects) {
        // The indices are not checked, so the rectangles must already be non-empty and clipped to
        // the screen, as Merge makes them. The -1 takes the last covered pixel: x 32 with width 32
        // marks column 1 only.
        const int c0 = (r.x - screen.x) / kCell, c1 = (r.x + r.w - 1 - screen.x) / kCell;
        const int r0 = (r.y - screen.y) / kCell, r1 = (r.y + r.h - 1 - screen.y) / kCell;
        for (int y = r0; y <= r1; ++y)
            for (int x = c0; x <= c1; ++x) marked[size_t(y) * cols + x] = 1;
    }
    std::vector<PixelRect> out;     // in cells
    std::vector<size_t> open, now;  // rectangles that reach the row above
    for (int y = 0; y < rows; ++y) {
        now.clear();
        for (int x = 0; x < cols;) {
            if (!marked[size_t(y) * cols + x]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < cols && marked[size_t(y) * cols + x]) ++x;
            // A run extends a rectangle from the row above only when start and width both match;
            // otherwise it begins a new one. Indices are kept instead of pointers because out may
            // reallocate as it grows.
            const auto same = std::find_if(open.begin(), open.end(), [&](size_t i) {
                return out[i].x == start && out[i].w == x - start;
            });
            if (same != open.end()) {
                ++out[*same].h;
                now.push_back(*same);
            } else {
                out.push_back({start, y, x - start, 1});
                now.push_back(out.size() - 1);
            }
        }
        // Rectangles not continued in this row drop out of the list and can grow no further.
        open.swap(now);
    }
    // The last cells may reach past the screen, so the result is clipped: 23 rows are 736 pixels,
    // cut to 720.
    for (PixelRect& r : out)
        r = PixelRect{screen.x + r.x * kCell, screen.y + r.y * kCell, r.w * kCell, r.h * kCell}.Clipped(screen);
    return out;
}

std::vector<PixelRect> FrameDamage::Merge(std::vector<PixelRect> rects, PixelRect screen) {
    std::vector<PixelRect> out;
    for (const PixelRect& r : rects)
        if (const PixelRect c = r.Clipped(screen); !c.Empty()) out.push_back(c);
    if (out.size() > size_t(kMaxRects)) out = Grid(out, screen);
    // Join overlapping ones until none overlap; then, while there are too many, the pair
    // whose union adds the least area.
    for (bool joined = true; joined;) {
        // Each pass makes at most one join and then starts over, because the union may overlap
        // rectangles already checked. Every join removes one rectangle, so the loop ends.
        joined = false;
        for (size_t i = 0; i < out.size() && !joined; ++i)
            for (size_t j = i + 1; j < out.size(); ++j)
                if (out[i].Overlaps(out[j])) {
                    out[i] = out[i].United(out[j]);
                    out.erase(out.begin() + std::ptrdiff_t(j));
                    joined = true;
                    break;
                }
        if (joined || out.size() <= size_t(kMaxRegions)) continue;
        size_t bi = 0, bj = 1;
        long long best = std::numeric_limits<long long>::max();
        for (size_t i = 0; i < out.size(); ++i)
            for (size_t j = i + 1; j < out.size(); ++j) {
                // Nothing overlaps at this point, so this is the extra area drawn: two 10 x 10
                // squares side by side with a gap of 5 cost 250 - 200 = 50.
                const long long growth = out[i].United(out[j]).Area() - out[i].Area() - out[j].Area();
                if (growth < best) best = growth, bi = i, bj = j;
            }
        out[bi] = out[bi].United(out[bj]);
        out.erase(out.begin() + std::ptrdiff_t(bj));
        joined = true;
    }
    return out;
}

// Only neighbours are grouped: sources A, A, B give runs (first 0, count 2) and (first 2, count
// 1), and a source that returns later gets a separate run.
std::vector<FrameDamage::Run> FrameDamage::Runs(const std::vector<DrawnThing>& things) {
    std::vector<Run> runs;
    for (size_t i = 0; i < things.size(); ++i) {
        if (runs.empty() || runs.back().source != things[i].source)
            runs.push_back({things[i].source, i, 0});
        ++runs.back().count;
    }
    return runs;
}

std::vector<PixelRect> FrameDamage::Next(std::vector<DrawnThing> now, PixelRect screen) {
    std::vector<PixelRect> changed;
    auto all = [&](const std::vector<DrawnThing>& things, const Run& r) {
        for (size_t i = r.first; i < r.first + r.count; ++i) changed.push_back(things[i].bounds);
    };
    if (!known_ || screen != lastScreen_) {
        changed.push_back(screen);
    } else {
        const std::vector<Run> before = Runs(last_), after = Runs(now);
        // Each source of this frame is matched with its run in the last frame, keeping the
        // order: a match must come after the one before it.
        // Mostly the same sources in the same order: looked up only where they are not.
        std::unordered_map<std::uint64_t, size_t> where;
        // Tries the expected position first and builds the map only on the first miss. A run
        // before `from` is refused to keep matches in order: going from A B C to A C B, C matches
        // and B counts as moved.
        auto find = [&](std::uint64_t source, size_t from) -> std::optional<size_t> {
            if (from < before.size() && before[from].source == source) return from;
            if (where.empty())
                for (size_t j = 0; j < before.size(); ++j) where.emplace(before[j].source, j);
            const auto it = where.find(source);
            if (it == where.end() || it->second < from) return std::nullopt;
            return it->second;
        };
        std::vector<bool> matched(before.size(), false);
        size_t next = 0;
        for (const Run& a : after) {
            const std::optional<size_t> j = find(a.source, next);
            if (!j) {
                all(now, a);  // new here, or moved in the order
                continue;
            }
            const Run& b = before[*j];
            matched[*j] = true;
            next = *j + 1;
            // With different counts the things cannot be paired by position, so the old and new
            // places are all redrawn.
            if (a.count != b.count) {
                all(last_, b);
                all(now, a);
                continue;
            }
            for (size_t k = 0; k < a.count; ++k) {
                const DrawnThing &o = last_[b.first + k], &n = now[a.first + k];
                if (o.look != n.look || o.bounds != n.bounds) {
                    // The old place must be uncovered and the new one painted, even when only the
                    // look changed.
                    changed.push_back(o.bounds);
                    changed.push_back(n.bounds);
                }
            }
        }
        for (size_t j = 0; j < before.size(); ++j)
            if (!matched[j]) all(last_, before[j]);  // gone, or moved in the order
    }
    // Replaced only after the comparison, which reads the previous list through the run indices.
    last_ = std::move(now);
    lastScreen_ = screen;
    known_ = true;
    std::vector<PixelRect> regions = Merge(std::move(changed), screen);
    // Merged regions do not overlap, so the sum counts each pixel once. At 1280 x 720, more than
    // 460800 pixels means a full redraw.
    long long area = 0;
    for (const PixelRect& r : regions) area += r.Area();
    if (static_cast<double>(area) > kWholeAbove * static_cast<double>(screen.Area())) return {screen};
    return regions;
}

}  // namespace engine
