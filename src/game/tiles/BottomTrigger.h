// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Body2D;
class Registry;
}  // namespace engine

namespace game {

class MovingTile;

// The space under a falling block, on a child object of the block. The character or a
// crate coming into it holds the block where it is (its height and rotation frozen);
// either leaving it lets the block go. A character that came in while the block was
// falling is crushed in the sixth physics step it stays there: the count is in steps,
// so it does not depend on the frame rate.
class BottomTrigger : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // Physics steps under a falling block before the character is killed.
    static constexpr int kCrushSteps = 6;

    void OnTriggerEnter2D(engine::BoxCollider2D& other) override;
    void OnTriggerExit2D(engine::BoxCollider2D& other) override;
    void FixedUpdate() override;

private:
    bool IsParent(const engine::SceneObject& o) const;
    // The block's body, and the block.
    engine::Ref<engine::Body2D>& rb();
    engine::Ref<MovingTile>& tile();
    void Hold();
    void Release();

    int triggerCounter = 0;
    bool inTrigger = false;
    engine::Ref<engine::Body2D> parentBody;
    engine::Ref<MovingTile> parentTile;
};

}  // namespace game
