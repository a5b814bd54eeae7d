// SPDX-License-Identifier: MIT
#pragma once
#include "engine/content/Prepared.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/flow/Footing.h"

namespace engine {
class Animator;
class Body2D;
class BoxCollider2D;
class Input;
class Registry;
}  // namespace engine

namespace game {

// The handlers run after every jump of the character, in the order they were added.
using OnJumpDelegate = engine::Event<>;

// The character the player steers: walks on "Left"/"Right" (or the arrow keys), jumps
// on "Jump" (or Space) when it stands on something, and dies once when a hazard calls
// Kill. The live one is registered in `player`; after its object is removed, `player`
// still reads its fields (`killed` stays true) but no longer counts as alive.
//
// The walk is a move of its own, made only while a walk key is held. Sideways motion
// that the physics gives the character (a bump against a wall's corner, a crate, a slope,
// a teleporter's push) dies out within a third of a second, in the air as on the ground;
// what the character stands on, when the game moves it (a boat), carries it along.
class PlayerControls : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    static engine::Ref<PlayerControls>& player();

    OnJumpDelegate OnJump;
    // --- per-object settings -----------------------------------------------------
    float jumpForce = 5;  // vertical velocity of a jump; a jump-force changer raises it
    float speed = 5;      // walking speed
    engine::TemplateRef deadPlayer;

    bool killed = false;

    // Leaves a dead body, fades the music out, plays the splat and removes the character
    // at the end of the frame. Only the first call counts.
    void Kill();
    // Makes the character invisible: its direct children's sprites go transparent and
    // their particle effects switch off. Collider, body and controls are untouched.
    void Hide();
    engine::Ref<engine::Animator> animatorController();

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // Called as a level is built, before its first input: the walk keys held now were
    // pressed for the scene before, and the new character ignores them until they are let
    // go (else it would walk off into the new level on its own).
    static void NoteHeldAtLoad(const engine::Input& input);

private:
    // The ground test, then the jump.
    void Jump();
    bool StandsOnSomething();
    Footing::Ground FindGround(engine::Vec2 size);
    engine::Vec2 SizeNow();  // the collider's size in world units, as it is now
    void Walk();
    void ShowWalking();

    engine::Ref<engine::BoxCollider2D> boxCollider;
    engine::Vec2 colliderSize;
    int layerMask = 0;  // every layer but "Player": the rays must not meet the character
    engine::Ref<engine::Animator> anim;
    float velocity = 0;  // the horizontal speed asked for this frame
    engine::Ref<engine::Body2D> rb;
    Footing footing;
    static bool& carriedLeft();
    static bool& carriedRight();
};

}  // namespace game
