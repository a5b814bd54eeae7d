// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

// The shape that pairs a button with the doors or tiles it drives, for players who cannot
// tell the pairing colours apart: a circle for gold, a triangle for blue, a square for warm.
// It sits on the button, the door or the tile as a child and shows the shape of the colour
// its parent is paired by (a button's or a tile's buttonColor, else a door's tint), so the
// scenes name colours only. A colour that pairs nothing shows no shape. On a tile it shows
// only while the tile itself is drawn.
class PairMark : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    enum class Shape { None, Circle, Triangle, Square };
    static constexpr engine::Color kGold{1.0f, 0xB7 / 255.0f, 0x03 / 255.0f, 1};
    static constexpr engine::Color kBlue{0x21 / 255.0f, 0x9E / 255.0f, 0xBC / 255.0f, 1};
    static constexpr engine::Color kWarm{0xF4 / 255.0f, 0xA2 / 255.0f, 0x61 / 255.0f, 1};

    // --- per-object settings -----------------------------------------------------
    engine::Ref<engine::SceneObject> circle;
    engine::Ref<engine::SceneObject> triangle;
    engine::Ref<engine::SceneObject> square;

    // The shape of a pairing colour (within a few steps of 255 per channel), else None.
    static Shape ShapeOf(engine::Color c);
    Shape Shown() const { return shape; }

    void Start() override;
    void LateUpdate() override;

private:
    engine::Color PairColour() const;
    void Show(bool visible);

    Shape shape = Shape::None;
    engine::Ref<engine::SpriteRenderer> parentRenderer;
    bool shown = false;
};

}  // namespace game
