// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
}  // namespace engine

namespace game {

class PlayerControls;

// Makes every jump of the level higher (or, with a negative `step`, lower) than the one
// before: after each jump of the character it adds `step` to the character's jumpForce,
// which the next jump uses. It subscribes to the character in the first frame in which
// one is alive. The change lasts as long as that character: a restart starts again from
// the character's template. With `limited`, the steps stop at `limit`, so a level knows
// its strongest (or weakest) jump and can build walls and a ceiling that hold it.
class JumpForceChanger : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // --- per-object settings -----------------------------------------------------
    bool changeEveryJump = false;  // off: the object does nothing
    float step = 0;                // added to jumpForce per jump; may be negative
    bool limited = false;          // off: no end to the steps
    float limit = 0;               // the jumpForce the steps stop at, in their direction

    bool init = false;  // subscribed to the character

    // The jumpForce after a jump made with `force`.
    float Next(float force) const;

    void Update() override;
    void OnDestroy() override;
    // The character's jump handler.
    void OnJump();

private:
    void Init();

    // The character subscribed to and its subscription: the unsubscription goes to the
    // event that gave it, never to a later character's (whose numbers are its own).
    engine::Ref<PlayerControls> subscribedTo;
    engine::Subscription subscription;
};

}  // namespace game
