// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"

namespace engine {
class Registry;
}  // namespace engine

namespace game {

// Makes the level an underwater one: the character's air drains from full to nothing in
// 20 seconds, and then the character drowns. The supply is one level-wide value, so the
// air bubbles and the air bar reach it without references.
class Water : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    static constexpr float kDrainPerSecond = 0.05f;
    static constexpr float kLowAir = 0.25f;  // below it, the captions say the air is running out

    // 1 is full, 0 is empty; it goes on falling below 0 once the character has drowned.
    static float& air();
    // True while a Water object is in the running level.
    static bool& active();

    static bool isActive() { return active(); }
    // Adds `count` to the air, kept from 0 to 1, with a breath.
    static void AddAir(float count);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace game
