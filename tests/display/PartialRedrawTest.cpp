// SPDX-License-Identifier: MIT
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "DisplayScene.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/ui/Image.h"

namespace {

using namespace displaytest;

// A frame draws again only where its picture changed, into what the last frame left: the
// result must be the very picture a whole drawing gives. Each renderer and each place the
// picture is kept in: the software renderer's own pixels, a kept OpenGL back buffer, and a
// texture (OpenGL ES 2, and any renderer at a lowered resolution).
class PartialRedraw : public OnTheGivenRenderer<> {
protected:
    void SetUp() override {
        DisplayScene::SetUp();
        if (IsSkipped()) return;
        dir.Write("sprites/white.svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128"><rect width="128" height="128" fill="#fff"/></svg>)");
        auto white = engine::ContentLoader::Of(*e).Cache<engine::Sprite>().Get("sprites/white.svg");
        // Behind it all, a sky of even rows reaching off both sides: kept as one column and
        // stretched across each region drawn.
        dir.Write("sprites/sky.svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="2560" height="1440"><defs><linearGradient id="g" )"
                  R"(gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="1440"><stop offset="0" stop-color="#204080"/><stop offset="1" )"
                  R"svg(stop-color="#E0F0FF"/></linearGradient></defs><rect width="2560" height="1440" fill="url(#g)"/></svg>)svg");
        auto sky = e->CreateObject("sky");
        sky->transform.SetPosition({0.3f, 1.1f, 5});
        sky->transform.SetLocalScale({1.2f, 1.2f, 1});
        auto skyRenderer = sky->AddComponent<engine::SpriteRenderer>();
        skyRenderer->sprite = engine::ContentLoader::Of(*e).Cache<engine::Sprite>().Get("sprites/sky.svg");
        skyRenderer->sortingOrder = -10;
        auto turned = e->CreateObject("turned");
        turned->transform.SetPosition({-5, 2, 0});
        turned->transform.SetRotation(30);
        spin = turned->AddComponent<engine::SpriteRenderer>();
        spin->sprite = white;
        spin->color = {0.9f, 0.2f, 0.3f, 0.8f};
        auto sparks = e->CreateObject("sparks");
        sparks->transform.SetPosition({5, -2, 0});
        sparksEffect = sparks->AddComponent<engine::ParticleEffect>();
        auto& p = sparksEffect;
        p->rate = 60;
        p->speed = 1;
        p->spread = 360;
        p->startSize = 0.3f;
        p->endSize = 0.1f;
        p->startColor = {1, 1, 0.5f, 1};
        p->endColor = {1, 0.5f, 0, 0.2f};
        auto dim = std::make_shared<engine::PostProcessProfile>();
        dim->vignetteIntensity = 0.6f;
        camera->postProcessProfile = dim;
    }

    // A frame of the game without drawing it: what it changed is drawn next by PartAndWhole.
    void Advance() {
        auto* r = platform->Renderer();
        e->RemoveSystem(r);
        e->RunFrame(1.0f / 60);
        e->AddSystem(r);
    }
    // The frame as drawn after the last one, then the same frame drawn whole.
    std::pair<SurfacePtr, SurfacePtr> PartAndWhole() {
        auto* r = platform->Renderer();
        r->Draw(*e);
        SurfacePtr part = engine::Screenshot::Read(platform->Window().Renderer());
        regions = r->LastRegions();
        r->RedrawWhole();
        r->Draw(*e);
        SurfacePtr whole = engine::Screenshot::Read(platform->Window().Renderer());
        r->Present();
        return {std::move(part), std::move(whole)};
    }
    // How many pixels differ, and by how much at most.
    static std::pair<int, int> Difference(const SDL_Surface& a, const SDL_Surface& b) {
        int n = 0, most = 0;
        for (int y = 0; y < a.h; ++y)
            for (int x = 0; x < a.w; ++x) {
                const Rgb p = PixelAt(a, x, y), q = PixelAt(b, x, y);
                const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
                n += d > 0;
                most = std::max(most, d);
            }
        return {n, most};
    }
    long long RegionArea() const {
        long long a = 0;
        for (const auto& r : regions) a += r.Area();
        return a;
    }

    engine::Ref<engine::SpriteRenderer> spin;
    engine::Ref<engine::ParticleEffect> sparksEffect;
    std::vector<engine::PixelRect> regions;
};

TEST_P(PartialRedraw, GivesThePictureAWholeDrawingGives) {
    Capture(10);  // drawn whole once, the particles under way
    auto* renderer = platform->Renderer();
    const long long screen = 1280LL * 720;
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"the particles move on", [] {}},
        {"a turned sprite turns and moves a fraction of a pixel",
         [&] {
             spin->Object().transform.SetRotation(41);
             spin->Object().transform.SetPosition({-4.93f, 2.01f, 0});
         }},
        {"a label's text changes", [&] { english->GetComponent<engine::Label>()->text = "Goodbye!"; }},
        {"a label goes", [&] { russian->SetActive(false); }},
        {"a label comes back, in another colour",
         [&] {
             russian->SetActive(true);
             russian->GetComponent<engine::Label>()->color = {0.8f, 0.1f, 0.1f, 1};
         }},
    };
    for (const Change& c : changes) {
        c.make();
        Advance();
        auto [part, whole] = PartAndWhole();
        ASSERT_TRUE(part && whole);
        EXPECT_GT(RegionArea(), 0) << c.what << ": nothing was drawn again";
        EXPECT_LT(RegionArea(), screen / 2) << c.what << ": drawn whole, so nothing partial was checked";
        const auto [n, most] = Difference(*part, *whole);
        EXPECT_EQ(n, 0) << c.what << ": " << n << " pixels differ from the whole drawing, by up to " << most;
    }
    // Nothing changes (the particles stopped and gone): nothing is drawn.
    sparksEffect->Stop();
    Capture(90);  // the last particles live a second
    const auto drawn = renderer->DrawnFrames();
    Capture(3);
    EXPECT_EQ(renderer->DrawnFrames(), drawn);
    EXPECT_TRUE(renderer->LastRegions().empty());
}

INSTANTIATE_TEST_SUITE_P(Renderers, PartialRedraw, ::testing::Values("software", "opengl", "opengles2"),
                         [](const auto& param) { return param.param; });

}  // namespace
