// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class Image;
class Label;
class Registry;
}  // namespace engine

namespace game {

// One entry of the level select: shows its level as completed, open to be played next,
// or locked ("?", not tappable), and loads the level when tapped. A tap on a locked one
// shakes it with the click sound: it is there, just not open yet.
class LevelButton : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // --- per-object settings -----------------------------------------------------
    int level = 0;
    engine::SpriteRef openSprite;   // a completed level
    engine::SpriteRef closeSprite;  // the next level to play, and the locked ones

    void OnClick();
    void OnPointerDown(const engine::PointerEvent& e) override;
    bool Shaking() const { return shaking; }

    void Awake() override;
    // Takes the look once, from the progress known when the menu starts.
    void Start() override;

private:
    engine::Routine Shake();

    engine::Vec3 restPosition;
    bool shaking = false;
    engine::Ref<engine::Label> t;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Button> button;
};

}  // namespace game
