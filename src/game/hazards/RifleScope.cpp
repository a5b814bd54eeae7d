// SPDX-License-Identifier: MIT
#include "game/hazards/RifleScope.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/ui/UILayout.h"
#include "game/GameSession.h"
#include "game/audio/AudioMaster.h"
#include "game/flow/PlayerControls.h"

namespace game {

bool& RifleScope::active() { return GameSession::Current().rifleScopeActive; }
engine::Ref<engine::SceneObject>& RifleScope::thisObj() { return GameSession::Current().rifleScopeObject; }

void RifleScope::Activate() {
    active() = true;
    if (thisObj()) thisObj()->SetActive(true);
}

void RifleScope::Deactivate() {
    active() = false;
    if (thisObj()) thisObj()->SetActive(false);
}

// Before the first frame, so the scope is hidden before it is ever drawn; its object has
// to be active in the content for this to run at all.
void RifleScope::Start() {
    layerMask = GetEngine().GetLayers().GetMask({"Player"});
    thisObj() = Object().SelfRef();
    Deactivate();
}

// The crosshair is laid out in reference pixels under its canvas, and the pointer speaks
// screen pixels of the drawing resolution: the layout converts, whatever the window's
// size, its pixel density or a lowered resolution.
void RifleScope::MoveScope(engine::Vec2 screenPoint) {
    const engine::Vec2 screen = engine::GraphicsDevice::Of(GetEngine()).ScreenSize();
    engine::MoveToScreenPoint(*scopeObj, screenPoint, screen);
}

void RifleScope::OnPointerDown(const engine::PointerEvent& e) { MoveScope(e.screenPosition); }

void RifleScope::OnDrag(const engine::PointerEvent& e) { MoveScope(e.screenPosition); }

void RifleScope::FixedUpdate() {
    if (!active()) return;
    engine::Engine& engine = GetEngine();
    if (shotAt < 0) {
        const engine::Ref<engine::Camera> camera = engine::Camera::Main(engine);
        if (!camera) return;  // nothing to aim through

        // The camera looks along +z: the ray leaves its plane under the crosshair.
        const engine::Vec2 screen = engine::GraphicsDevice::Of(engine).ScreenSize();
        const engine::Vec2 aim = engine::ScreenPointOf(*scopeObj, screen);
        const engine::Vec3 origin = camera->ScreenToWorldPoint(aim, screen);
        const engine::RaycastHit hit =
            engine::PhysicsWorld::Of(engine).GetRayIntersection(origin, {0, 0, 1}, kRange, layerMask);
        if (!hit) return;
        // One shot: heard, and seen at the crosshair.
        shotAt = engine.GetTime().time;
        if (auto audio = AudioMaster::instance()) audio->PlayShoot();
        if (flash) flash->SetActive(true);
    }
    if (engine.GetTime().time - shotAt + 1e-9 < killDelay) return;
    if (auto& player = PlayerControls::player()) player->Kill();
}

void RifleScope::Update() {
    if (shotAt < 0 || !flash || !flash->ActiveSelf()) return;
    if (GetEngine().GetTime().time - shotAt >= flashFor) flash->SetActive(false);
}

}  // namespace game
