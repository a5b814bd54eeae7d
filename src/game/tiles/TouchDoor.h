// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"

namespace engine {
class Registry;
}  // namespace engine

namespace game {

// Opens the doors of the DoorButton on the same object while a finger is held on the
// object, and closes them when it is lifted. With hold to toggle on (the accessibility
// settings), a tap opens them and the next tap closes them: no finger has to stay. The
// button itself is left as it is (sprites, state, sound), and its trigger still opens and
// closes the same doors on its own.
class TouchDoor : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

    bool Latched() const { return latched; }

private:
    void SetDoors(bool open);
    bool latched = false;  // opened by a tap under hold to toggle
};

}  // namespace game
