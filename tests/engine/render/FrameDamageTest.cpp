// SPDX-License-Identifier: MIT
#include "engine/render/FrameDamage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::DrawnThing;
using engine::FrameDamage;
using engine::PixelRect;

// The fields run x, y, width, height, so this screen holds 500,000 pixels.
constexpr PixelRect kScreen{0, 0, 1000, 500};

// The cases below edit `look` to stand for a changed appearance. Things that share a `source`
// belong together, as the two particles with source 102 do.
DrawnThing Thing(PixelRect at, std::uint64_t look, std::uint64_t source) { return {at, look, source}; }

// A backdrop over the whole screen, two sprites, a particle effect of two particles, a label.
std::vector<DrawnThing> Scene() {
    // The cases reach into this list by index, so its order matters: 0 is the backdrop, 1 and 2
    // the sprites, 3 and 4 the particles, 5 the label. An insert at 5 lands behind the last
    // particle and before the label.
    return {Thing(kScreen, 1, 1),         Thing({10, 10, 50, 50}, 2, 100), Thing({200, 10, 50, 50}, 3, 101),
            Thing({400, 300, 8, 8}, 4, 102), Thing({420, 310, 8, 8}, 5, 102), Thing({600, 20, 120, 30}, 6, 103)};
}

// Overlaps are not subtracted: a pixel in two regions counts twice, which makes the upper limits
// below stricter.
long long Area(const std::vector<PixelRect>& rs) {
    long long a = 0;
    for (const auto& r : rs) a += r.Area();
    return a;
}

// Checks each pixel against the union of the regions, so several of them may cover `r` between
// them. Right and bottom edges are exclusive, and an `r` without pixels counts as covered.
bool Covers(const std::vector<PixelRect>& rs, PixelRect r) {
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            bool in = false;
            for (const auto& q : rs) in = in || (x >= q.x && x < q.x + q.w && y >= q.y && y < q.y + q.h);
            if (!in) return false;
        }
    return true;
}

// Next compares its list and screen with those of the call before, so the order of the calls here
// is the test.
TEST(FrameDamage, TheFirstFrameAndAResizedScreenAreDrawnWholeAnUnchangedOneNotAtAll) {
    FrameDamage d;
    EXPECT_EQ(d.Next(Scene(), kScreen), std::vector<PixelRect>{kScreen});
    EXPECT_TRUE(d.Next(Scene(), kScreen).empty());
    const PixelRect wider{0, 0, 1200, 500};
    EXPECT_EQ(d.Next(Scene(), wider), std::vector<PixelRect>{wider});
    // Without this call the next frame would match the last one and yield no regions, as the
    // second call above did.
    d.Forget();
    EXPECT_EQ(d.Next(Scene(), wider), std::vector<PixelRect>{wider});
}

// Each change draws again at least where the thing was and where it is now, and not much else.
TEST(FrameDamage, AChangeDrawsWhereTheThingWasAndWhereItIs) {
    // `change` edits a copy of the scene. `mustCover` is the least that has to be drawn again, and
    // `atMost` limits the summed area, so that answering with the whole screen fails the small
    // cases.
    struct Case {
        std::string what;
        void (*change)(std::vector<DrawnThing>&);
        std::vector<PixelRect> mustCover;
        long long atMost;
    };
    // The move shows how the limits come about: x goes from 10 to 40 at width 50, so old and new
    // place together span 10 to 90, which is 80 x 50 pixels.
    const std::vector<Case> cases = {
        {"a sprite moves", [](auto& s) { s[1].bounds.x += 30; }, {{10, 10, 80, 50}}, 80 * 50},
        {"a sprite changes colour", [](auto& s) { s[2].look = 33; }, {{200, 10, 50, 50}}, 50 * 50},
        {"a sprite goes", [](auto& s) { s.erase(s.begin() + 1); }, {{10, 10, 50, 50}}, 50 * 50},
        {"a sprite comes", [](auto& s) { s.insert(s.begin() + 2, Thing({700, 400, 20, 20}, 9, 200)); },
         {{700, 400, 20, 20}}, 20 * 20},
        {"a particle is born: the effect's old and new places, not the label after it",
         [](auto& s) { s.insert(s.begin() + 5, Thing({450, 330, 8, 8}, 7, 102)); },
         {{400, 300, 8, 8}, {420, 310, 8, 8}, {450, 330, 8, 8}}, 3 * 8 * 8},
        {"two sprites trade places in the order: the one that moved in it, wherever it overlaps the other",
         [](auto& s) { std::swap(s[1], s[2]); }, {{10, 10, 50, 50}}, 2 * 50 * 50},
        {"the backdrop changes: everything", [](auto& s) { s[0].look = 11; }, {kScreen}, kScreen.Area()},
    };
    for (const Case& c : cases) {
        // A new object for each case: its first Next takes in the unchanged scene, and only the
        // second one reports the change.
        FrameDamage d;
        d.Next(Scene(), kScreen);
        auto now = Scene();
        c.change(now);
        const auto regions = d.Next(now, kScreen);
        for (const PixelRect& r : c.mustCover) EXPECT_TRUE(Covers(regions, r)) << c.what;
        EXPECT_LE(Area(regions), c.atMost) << c.what;
        EXPECT_LE(regions.size(), size_t(FrameDamage::kMaxRegions)) << c.what;
    }
}

TEST(FrameDamage, ManyChangesAreJoinedIntoFewRegionsThatStillCoverThem) {
    std::vector<PixelRect> rects;
    // x runs from 0 to 870 and y cycles through 0, 90, 180, 270 and 360, so all 30 squares lie on
    // the screen and none overlaps another.
    for (int i = 0; i < 30; ++i) rects.push_back({i * 30, (i % 5) * 90, 10, 10});
    const auto merged = FrameDamage::Merge(rects, kScreen);
    EXPECT_LE(merged.size(), size_t(FrameDamage::kMaxRegions));
    for (const PixelRect& r : rects) EXPECT_TRUE(Covers(merged, r));
    // Regions must also be disjoint, or shared pixels would be drawn twice.
    for (size_t i = 0; i < merged.size(); ++i)
        for (size_t j = i + 1; j < merged.size(); ++j) EXPECT_FALSE(merged[i].Overlaps(merged[j]));
    // Off the screen: nothing; partly on it: the part on it.
    EXPECT_TRUE(FrameDamage::Merge({{-50, -50, 20, 20}}, kScreen).empty());
    // 990 + 30 passes the right edge at 1000, which leaves 10 columns; 490 + 30 passes 500 and
    // leaves 10 rows.
    EXPECT_EQ(FrameDamage::Merge({{990, 490, 30, 30}}, kScreen), (std::vector<PixelRect>{{990, 490, 10, 10}}));
}

TEST(FrameDamage, AChangeOverMostOfTheScreenIsDrawnWhole) {
    FrameDamage d;
    // The second thing covers 600 x 500 = 300,000 of 500,000 pixels, or 60%. Only its look
    // changes, yet the answer is the full screen and not its own rectangle.
    d.Next({Thing(kScreen, 1, 1), Thing({0, 0, 600, 500}, 2, 2)}, kScreen);
    EXPECT_EQ(d.Next({Thing(kScreen, 1, 1), Thing({0, 0, 600, 500}, 3, 2)}, kScreen), std::vector<PixelRect>{kScreen});
}

}  // namespace
