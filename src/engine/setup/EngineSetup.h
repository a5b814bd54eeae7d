// SPDX-License-Identifier: MIT
#pragma once
#include <memory>

namespace engine {

class Engine;
class Registry;
class Mixer;
class UIPointerRouter;
class PhysicsWorld;
class AudioSystem;

// Every component class of the engine (physics, rendering, UI, audio) for content files.
void RegisterEngineComponents(Registry& registry);

// The systems every run has besides its input source: pointer routing (UI first, then
// world objects through the physics hit test), physics, audio on `mixer`. The engine owns
// them; each declares its phase, so they may be added before or after the input source.
struct RunSystems {
    UIPointerRouter* router = nullptr;
    PhysicsWorld* physics = nullptr;
    AudioSystem* audio = nullptr;
};
RunSystems InstallRunSystems(Engine& engine, std::unique_ptr<Mixer> mixer);

// A run without a window: a fixed graphics device (1280 x 720), then InstallRunSystems
// with the headless mixer. Used by the headless runner and by game tests.
RunSystems InstallHeadlessSystems(Engine& engine);

}  // namespace engine
