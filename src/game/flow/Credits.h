#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Door;

// The way through the menu's door: a tap on the doorway, while its door stands open, loads
// the credits. Its object needs a collider to take the tap; it sits behind the door.
class CreditsDoorway : public engine::Component {
public:
    static constexpr const char* kCreditsScene = "Credits";

    engine::Ref<Door> door;

    void OnPointerDown(const engine::PointerEvent& e) override;
};

// The way back from the credits: out through the same door, which stands open again when
// the menu comes back (the door flag is set before the menu loads).
class CreditsBackButton : public engine::Component {
public:
    void OnClick();
};

}  // namespace game
