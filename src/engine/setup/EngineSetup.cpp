// SPDX-License-Identifier: MIT
#include "engine/setup/EngineSetup.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/audio/RegisterAudio.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RegisterRender.h"
#include "engine/ui/RegisterUI.h"
#include "engine/ui/UIPointerRouter.h"

namespace engine {

// Wires the engine's parts together for a run: component classes go into a registry, and systems
// are handed to the engine, with plain pointers returned for the caller. The pointer router learns
// of the camera and physics only through two hooks set here.
void RegisterEngineComponents(Registry& registry) {
    RegisterPhysics(registry);
    RegisterRender(registry);
    RegisterUI(registry);
    RegisterAudio(registry);
}

RunSystems InstallRunSystems(Engine& engine, std::unique_ptr<Mixer> mixer) {
    RunSystems s;
    s.router = &engine.AdoptSystem(std::make_unique<UIPointerRouter>());
    s.physics = &engine.AdoptSystem(std::make_unique<PhysicsWorld>(engine));
    s.audio = &engine.AdoptSystem(std::make_unique<AudioSystem>(engine, std::move(mixer)));

    // The hooks copy these pointers rather than refer to `s`, which is gone once the function
    // returns.
    PhysicsWorld* physics = s.physics;
    Engine* e = &engine;
    auto& hooks = s.router->GetHooks();
    hooks.screenToWorld = [e](Vec2 screen) {
        // Looked up on every call, so a change of main camera is followed; without one the point
        // becomes Vec2{}.
        Ref<Camera> cam = Camera::Main(*e);
        return cam ? cam->ScreenToWorldPoint(screen).xy() : Vec2{};
    };
    hooks.worldHitTest = [physics](Vec2 world) -> SceneObject* {
        // A null result tells the router that no collider lies under the point.
        Ref<BoxCollider2D> c = physics->OverlapPoint(world);
        return c ? &c->Object() : nullptr;
    };
    return s;
}

RunSystems InstallHeadlessSystems(Engine& engine) {
    engine.AdoptSystem(std::make_unique<GraphicsDevice>());
    return InstallRunSystems(engine, std::make_unique<HeadlessMixer>());
}

}  // namespace engine
