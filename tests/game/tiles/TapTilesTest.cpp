// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIFixture.h"
#include "game/flow/FlowFixture.h"

namespace {

// A level seen through a camera at the origin; taps go through the engine's pointer
// routing and its hit test on the physics world, as a finger's do.
class TapTilesTest : public flowtest::FlowTest {
protected:
    TapTilesTest() { engine->AddSystem(&pointers); }
    // The engine belongs to the base class and outlives this class's members, so the pointers must
    // be taken out before they are destroyed.
    ~TapTilesTest() override { engine->RemoveSystem(&pointers); }

    void Load(const std::string& extra) {
        WriteLevel("1", "[-10, 0.6]", R"(, {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
                                           "components": [{"type": "Camera"}]})" + extra);
        WriteLevel("2");
        engine->LoadSceneNow("1");
        Frames(1);
    }
    // Down in one frame, up in the next, at the screen point over `world`.
    void TapAt(engine::Vec2 world) {
        const engine::Vec2 s = engine::Camera::Main(*engine)->WorldToScreenPoint({world, 0});
        // The camera measures y from the bottom of the screen, pointer input from the top: 500
        // becomes 220.
        const engine::Vec2 topLeft{s.x, 720 - s.y};
        pointers.next.push_back({engine::PointerInput::Phase::Down, 0, topLeft});
        Frames(1);
        pointers.next.push_back({engine::PointerInput::Phase::Up, 0, topLeft});
        Frames(1);
    }
    // Passes over objects that are destroyed but still listed, and gives an empty Ref when no live
    // root has the name. HeightOf dereferences the result directly, so it needs an existing
    // object.
    engine::Ref<engine::SceneObject> Root(const std::string& name) {
        for (auto& o : engine->AllRootObjects())
            if (o->IsAlive() && o->name == name) return engine::Ref<engine::SceneObject>(o);
        return {};
    }
    // A box of 0.8 with a body, dropped from `at`.
    static std::string Crate(const std::string& name, engine::Vec2 at) {
        return R"(, {"name": ")" + name + R"(", "position": [)" + std::to_string(at.x) + ", " + std::to_string(at.y) +
               R"(], "components": [{"type": "Body2D"}, {"type": "BoxCollider2D", "size": [0.8, 0.8]}]})";
    }
    float HeightOf(const std::string& name) { return Root(name)->transform.Position().y; }

    uitest::ScriptedPointers pointers;
};

constexpr engine::Vec2 kTile{4, 2};  // the tile's top is at 2.5: a crate rests on it at 2.9
const engine::Color kTint{0.2f, 0.4f, 0.6f, 1};

// Position and colour repeat kTile and kTint as text; change them together, since the test taps at
// kTile and compares with kTint.
std::string ActivateTile() {
    return R"(, {"name": "Tap", "position": [4, 2],
       "components": [{"type": "SpriteRenderer", "color": [0.2, 0.4, 0.6, 1]},
                      {"type": "BoxCollider2D", "isTrigger": true}, {"type": "TapActivateTile"}],
       "children": [{"name": "Marker", "components": [{"type": "SpriteRenderer", "color": [1, 1, 1, 0.3]}]}]})";
}

}  // namespace

TEST_F(TapTilesTest, ActivateTileLetsBodiesThroughUntilTappedThenHoldsThem) {
    Load(ActivateTile() + Crate("Crate", {4, 4}));
    auto tile = Root("Tap");
    auto sprite = tile->GetComponent<engine::SpriteRenderer>();
    auto marker = tile->Children().at(0)->GetComponent<engine::SpriteRenderer>();
    // Hiding takes only the alpha to 0; the tint stays, which lets the tap bring the same colour
    // back.
    EXPECT_EQ(sprite->color, (engine::Color{kTint.r, kTint.g, kTint.b, 0}));
    Seconds(1.5);
    EXPECT_NEAR(HeightOf("Crate"), 0.4f, 0.02f) << "fell through the hidden tile onto the floor";

    // The collider is still a trigger at this moment, so the tap has to find triggers as well as
    // solid boxes.
    TapAt(kTile);
    EXPECT_EQ(sprite->color, kTint);
    EXPECT_FALSE(tile->GetComponent<engine::BoxCollider2D>()->isTrigger);
    EXPECT_EQ(marker->color, (engine::Color{1, 1, 1, 0.3f})) << "the marker is not the tile's to change";

    // Back to the height it was first dropped from, so that the tap is the only difference between
    // the two falls.
    Root("Crate")->transform.SetPosition({4, 4, 0});
    Seconds(1.5);
    EXPECT_NEAR(HeightOf("Crate"), 2.9f, 0.02f) << "lands on the shown tile";

    // Tapped again: shown and solid as before, the crate still on top.
    TapAt(kTile);
    // Long enough for the crate to drop well beyond the 0.02 tolerance if the second tap had made
    // the tile a trigger again.
    Seconds(0.5);
    EXPECT_EQ(sprite->color, kTint);
    EXPECT_FALSE(tile->GetComponent<engine::BoxCollider2D>()->isTrigger);
    EXPECT_NEAR(HeightOf("Crate"), 2.9f, 0.02f);
}

TEST_F(TapTilesTest, DestroyTileClicksAndGoesUnderTheTapOnly) {
    std::string audio = AudioObject();
    dir.Write("sounds/click.wav", audiotest::WavBytes({.frames = 800}));
    // Puts the click sound in front of an existing key of the audio object. The key has to be
    // there: without it, find returns npos and insert throws.
    audio.insert(audio.find(R"("menuClip")"), R"("clickClip": "sounds/click.wav", )");
    const std::string brittle = R"(, {"name": "Brittle", "position": [4, 2],
       "components": [{"type": "SpriteRenderer"}, {"type": "BoxCollider2D"}, {"type": "TapDestroyTile"}]})";
    // The crate starts with its bottom at 2.6, just over the tile's top at 2.5, and settles at
    // 2.9. The second brittle tile, eight units away, shows that a tap takes only the tile it
    // hits.
    Load(audio + brittle + Crate("Crate", {4, 3}) + R"(, {"name": "Other", "position": [-4, 2],
       "components": [{"type": "SpriteRenderer"}, {"type": "BoxCollider2D"}, {"type": "TapDestroyTile"}]})");
    Seconds(0.5);
    ASSERT_NEAR(HeightOf("Crate"), 2.9f, 0.02f);

    TapAt({0, 3});  // empty air
    EXPECT_EQ(Plays("sounds/click.wav"), 0u);
    EXPECT_EQ(CountRoots("Brittle"), 1);

    // Off centre but inside the tile, which spans 3.5 to 4.5 across and 1.5 to 2.5 up; the crate
    // begins above that, so it is not what the tap hits.
    TapAt({4.3f, 1.7f});
    EXPECT_EQ(Plays("sounds/click.wav"), 1u);
    EXPECT_EQ(CountRoots("Brittle"), 0);
    EXPECT_EQ(CountRoots("Other"), 1);
    Seconds(1.5);
    // With the tile gone nothing is left between crate and floor, so its centre ends half its 0.8
    // height above 0.
    EXPECT_NEAR(HeightOf("Crate"), 0.4f, 0.02f) << "the crate fell when its support went";
}
