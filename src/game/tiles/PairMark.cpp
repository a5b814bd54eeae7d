// SPDX-License-Identifier: MIT
#include "game/tiles/PairMark.h"

#include "engine/content/Registry.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/tiles/ButtonTile.h"
#include "game/tiles/HiddenTile.h"

namespace game {

namespace {
// Picks one of three shapes from the parent's colour and keeps it in step with the parent's
// visibility. Start settles the shape and the parent's renderer once, so a later change of colour
// is not followed. After that LateUpdate compares visibility with the last shown state and calls
// Show only on a change.
bool Near(engine::Color a, engine::Color b) {
    // Alpha is not compared. A green of 185 still matches kGold's 183 (0xB7); 190 does not.
    constexpr float kSlack = 4 / 255.0f;
    return std::fabs(a.r - b.r) <= kSlack && std::fabs(a.g - b.g) <= kSlack && std::fabs(a.b - b.b) <= kSlack;
}
}  // namespace

PairMark::Shape PairMark::ShapeOf(engine::Color c) {
    if (Near(c, kGold)) return Shape::Circle;
    if (Near(c, kBlue)) return Shape::Triangle;
    if (Near(c, kWarm)) return Shape::Square;
    return Shape::None;
}

engine::Color PairMark::PairColour() const {
    engine::SceneObject* parent = Object().Parent();
    if (!parent) return {};
    // The order matters: a HiddenTile has a sprite too, so its buttonColor must be asked for
    // before the sprite's own colour.
    if (auto button = parent->GetComponent<ButtonTile>()) return button->buttonColor;
    if (auto tile = parent->GetComponent<HiddenTile>()) return tile->buttonColor;
    if (auto sprite = parent->GetComponent<engine::SpriteRenderer>()) return sprite->color;
    return {};
}

// At Start, not Awake: a level may tint its door after the door's creation steps.
void PairMark::Start() {
    shape = ShapeOf(PairColour());
    if (engine::SceneObject* parent = Object().Parent())
        parentRenderer = parent->GetComponent<engine::SpriteRenderer>();
    Show(true);
}

void PairMark::LateUpdate() {
    // A hidden tile is not drawn while it is away: nor is its mark.
    const bool visible = !parentRenderer || parentRenderer->enabled;
    if (visible != shown) Show(visible);
}

void PairMark::Show(bool visible) {
    shown = visible;
    // A shape object left unset is skipped.
    if (circle) circle->SetActive(visible && shape == Shape::Circle);
    if (triangle) triangle->SetActive(visible && shape == Shape::Triangle);
    if (square) square->SetActive(visible && shape == Shape::Square);
}

void PairMark::Register(engine::Registry& registry) {
    registry.Add<PairMark>("PairMark")
        .Field("circle", &PairMark::circle)
        .Field("triangle", &PairMark::triangle)
        .Field("square", &PairMark::square);
}

}  // namespace game
