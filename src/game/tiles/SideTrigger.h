// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"

namespace engine {
class Registry;
}  // namespace engine

namespace game {

// The space beside a block, on a child object of the block: a crate there makes the
// block heavy, and light again when it goes.
class SideTrigger : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    static constexpr float kCrateBesideMass = 100000;
    static constexpr float kAloneMass = 1;

    void OnTriggerEnter2D(engine::BoxCollider2D& other) override;
    void OnTriggerExit2D(engine::BoxCollider2D& other) override;

private:
    bool IsForeignCrate(const engine::BoxCollider2D& other) const;
    void SetParentMass(float mass);
};

}  // namespace game
