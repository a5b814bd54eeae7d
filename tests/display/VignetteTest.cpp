// SPDX-License-Identifier: MIT
// The vignette over a window of odd size: made from one quarter, mirrored into the other
// three, it must give every pixel the darkening its place asks for, and the shared middle
// row and column no more than once.
#include <algorithm>
#include <cmath>
#include <memory>

#include "DisplayScene.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/sdl/internal/SdlPostProcess.h"

namespace {

using namespace displaytest;

class Vignette : public DisplayScene {
protected:
    static constexpr int kWidth = 1279, kHeight = 719;
    engine::WindowOptions Options() const override {
        engine::WindowOptions o;
        o.width = kWidth;
        o.height = kHeight;
        return o;
    }
};

TEST_F(Vignette, DarkensEveryPixelAsItsPlaceAsksOnceOnAnOddWindow) {
    for (const auto& root : e->ActiveScene()->RootObjects())
        if (root->name == "crate") root->SetActive(false);
    english->SetActive(false);
    russian->SetActive(false);
    camera->backgroundColor = {1, 1, 1, 1};
    auto p = std::make_shared<engine::PostProcessProfile>();
    p->vignetteIntensity = 1;
    p->vignetteSmoothness = 0.9f;
    p->vignetteColor = {0, 0, 0, 1};
    camera->postProcessProfile = p;
    SurfacePtr shot = Capture();
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->w, kWidth);
    int wrong = 0;
    auto check = [&](int x, int y) {
        const float u = (x + 0.5f) / kWidth * 2 - 1, v = (y + 0.5f) / kHeight * 2 - 1;
        const float a = engine::SdlPostProcess::VignetteAlpha(p->vignetteIntensity, p->vignetteSmoothness, u, v);
        const int expected = int(std::lround(255 * (1 - a)));
        const Rgb got = PixelAt(*shot, x, y);
        if (std::abs(got.r - expected) > 2 || got.r != got.g || got.g != got.b) ++wrong;
    };
    for (int y = 0; y < kHeight; ++y) check(kWidth / 2, y);  // the middle column, shared
    for (int x = 0; x < kWidth; ++x) check(x, kHeight / 2);  // the middle row
    for (int y = 0; y < kHeight; y += 7)
        for (int x = 0; x < kWidth; x += 7) check(x, y);
    EXPECT_EQ(wrong, 0);
    EXPECT_LT(PixelAt(*shot, 0, 0).r, 40) << "the corners are dark";
    EXPECT_EQ(PixelAt(*shot, kWidth / 2, kHeight / 2).r, 255) << "the middle is clear";
}

}  // namespace
