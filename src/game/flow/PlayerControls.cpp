// SPDX-License-Identifier: MIT
#include "game/flow/PlayerControls.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameSession.h"
#include "game/audio/AudioMaster.h"
#include "game/flow/GameMaster.h"

namespace game {

engine::Ref<PlayerControls>& PlayerControls::player() { return GameSession::Current().player; }
bool& PlayerControls::carriedLeft() { return GameSession::Current().carriedLeft; }
bool& PlayerControls::carriedRight() { return GameSession::Current().carriedRight; }

namespace {
// Below this vertical speed the character counts as on the ground for the walk look.
constexpr float kStillThreshold = 0.1f;
// Sideways speed the physics gave the character, each physics step: it keeps this share of
// it, less a little more, as a grip would. 10 units a second are gone in 10 steps (a fifth
// of a second, 0.4 units on), and the pull of a slope under 15 degrees never gets going.
constexpr float kDriftKeptPerStep = 0.7f;
constexpr float kDriftLostPerStep = 0.1f;
}  // namespace

void PlayerControls::Awake() {
    if (player()) {
        // One character at a time: the newcomer goes.
        GetEngine().DestroyImmediate(Object());
        return;
    }
    player() = SelfRef<PlayerControls>();
}

void PlayerControls::Start() {
    // The shift uses only the low five bits of the layer number, so an undefined
    // "Player" (-1) leaves out layer 31.
    const int playerLayer = GetEngine().GetLayers().NameToLayer("Player");
    layerMask = ~static_cast<int>(1u << (static_cast<unsigned>(playerLayer) & 31u));
}

void PlayerControls::Update() {
    if (killed) return;
    if (!rb) rb = GetComponent<engine::Body2D>();

    engine::Engine& engine = GetEngine();
    // Paused: no step, and no input kept for later.
    if (engine.GamePaused()) return;
    const engine::Input& input = engine.GetInput();
    const bool right = input.GetButton("Right");
    const bool left = input.GetButton("Left");
    // A walk held since before the level loaded counts only once let go and pressed again.
    carriedRight() = carriedRight() && right;
    carriedLeft() = carriedLeft() && left;
    velocity = 0;
    if (right && !carriedRight()) velocity += speed;
    if (left && !carriedLeft()) velocity -= speed;
    if (input.GetButtonDown("Jump")) Jump();
    if (velocity != 0) Walk();
    ShowWalking();
}

void PlayerControls::Walk() {
    // Sideways as a position move scaled by the frame time; gravity, jumps and walls stay
    // the physics engine's. The step is added to where the body is already heading: on a
    // fast display several frames fall between two physics steps, and a move from the
    // body's own position would keep only the last frame's step.
    const float dt = GetEngine().GetTime().deltaTime;
    rb->MovePosition(rb->PendingPosition() + engine::Vec2{velocity * dt, 0});
}

void PlayerControls::FixedUpdate() {
    if (killed) return;
    if (!rb) rb = GetComponent<engine::Body2D>();
    if (!rb) return;
    // Carried by what it stands on: put where the spot under it went, and the walk asked
    // for goes on from there. (Not as a move: a move's vertical shift that the ground stops
    // comes back as a jump.)
    const engine::Vec2 carried = footing.Follow(FindGround(SizeNow()));
    if (carried.x != 0 || carried.y != 0) {
        const engine::Vec2 at = rb->Position();
        const engine::Vec2 heading = rb->PendingPosition();
        transform().SetPosition(transform().Position() + engine::Vec3{carried.x, carried.y, 0});
        if (heading != at) rb->MovePosition(heading + carried);
    }
    const engine::Vec2 v = rb->Velocity();
    const float kept = std::max(0.0f, std::fabs(v.x) * kDriftKeptPerStep - kDriftLostPerStep);
    if (v.x != 0) rb->SetVelocity({std::copysign(kept, v.x), v.y});
}

void PlayerControls::ShowWalking() {
    const engine::Vec2 v = rb->Velocity();
    const bool walking = std::fabs(v.y) < kStillThreshold && std::fabs(velocity) > kStillThreshold;
    if (auto a = animatorController()) a->SetBool("move", walking);
    if (walking)
        if (auto audio = AudioMaster::instance()) audio->PlayMove();
}

engine::Ref<engine::Animator> PlayerControls::animatorController() {
    if (!anim) anim = GetComponent<engine::Animator>();
    return anim;
}

Footing::Ground PlayerControls::FindGround(engine::Vec2 size) {
    // From where the next physics step puts the character when what it stands on moved.
    return Footing::Find(engine::PhysicsWorld::Of(GetEngine()), transform().Position().xy() + footing.Pending(), size,
                         static_cast<std::uint32_t>(layerMask));
}

bool PlayerControls::StandsOnSomething() {
    if (!boxCollider) {
        boxCollider = GetComponent<engine::BoxCollider2D>();
        // Taken once, at the first jump: later changes of size or scale are not seen.
        if (boxCollider) colliderSize = SizeNow();
    }
    return FindGround(colliderSize).standing;
}

engine::Vec2 PlayerControls::SizeNow() {
    const engine::Ref<engine::BoxCollider2D> box = GetComponent<engine::BoxCollider2D>();
    if (!box) return {0, 0};
    const engine::Vec3 scale = transform().LossyScale();
    return {box->size.x * scale.x, box->size.y * scale.y};
}

void PlayerControls::Jump() {
    if (!StandsOnSomething()) return;
    // The vertical velocity is replaced, not added to: a second press right after
    // take-off gives the same jump again.
    rb->SetVelocity({rb->Velocity().x, jumpForce});
    if (auto audio = AudioMaster::instance()) audio->PlayJump();
    OnJump.Invoke();
}

void PlayerControls::Kill() {
    // A removed character (a scene left, a second copy) has nothing left to kill.
    if (killed || !IsAlive()) return;
    killed = true;
    GameMaster::CountDeath();
    engine::Engine& engine = GetEngine();
    engine::Ref<engine::SceneObject> body = engine.Instantiate(deadPlayer, transform().Position(), 0);
    body->transform.SetEulerAngles({0, 0, 90});  // the body lies on its side
    if (auto audio = AudioMaster::instance()) {
        audio->StopMusic();
        audio->PlaySplat();
    }
    // At the end of the frame: the rest of this frame still sees the character.
    engine.Destroy(Object());
}

void PlayerControls::Hide() {
    // Direct children only: the sprites and effects of the character sit there.
    const std::vector<std::shared_ptr<engine::SceneObject>> children = Object().Children();
    for (const auto& child : children) {
        if (auto sprite = child->GetComponent<engine::SpriteRenderer>()) sprite->color = {0, 0, 0, 0};
        if (child->GetComponent<engine::ParticleEffect>()) child->SetActive(false);
    }
}

void PlayerControls::NoteHeldAtLoad(const engine::Input& input) {
    carriedRight() = input.GetButton("Right");
    carriedLeft() = input.GetButton("Left");
}

void PlayerControls::Register(engine::Registry& registry) {
    registry.Add<PlayerControls>("PlayerControls")
        .RequiresComponent<engine::Body2D>()  // walks and jumps it
        .Field("jumpForce", &PlayerControls::jumpForce)
        .Field("speed", &PlayerControls::speed)
        .Field("deadPlayer", &PlayerControls::deadPlayer, engine::Required)
        // The skip button kills the character half a second after its tap.
        .Operation("Kill", &PlayerControls::Kill);
}

}  // namespace game
