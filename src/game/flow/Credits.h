// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
}  // namespace engine

namespace game {

class Door;

// The way through the menu's door: a tap on the doorway, while its door stands open, loads
// the credits. Its object needs a collider to take the tap; it sits behind the door.
class CreditsDoorway : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    static constexpr const char* kCreditsScene = "Credits";

    engine::Ref<Door> door;

    void OnPointerDown(const engine::PointerEvent& e) override;
};

// The ordinary way in (the settings window's button): the credits, with the door left as
// it was, so its secret stays one.
class CreditsButton : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    void OnClick();
};

// The way back from the credits (also Escape and the pad's B, through the scene's focus):
// to the menu, out through the same door when they were entered by it, which then stands
// open again (the door flag is set before the menu loads).
class CreditsBackButton : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    void OnClick();

private:
    friend class CreditsDoorway;
    friend class CreditsButton;
    static bool& cameThroughDoor();
};

}  // namespace game
