#include "game/Register.h"

#include "engine/core/Engine.h"

namespace game {

void Register(engine::Engine& engine) {
    engine::Layers& layers = engine.GetLayers();
    layers.Define(5, "UI");
    layers.Define(8, "Player");
    layers.Define(9, "Ground");
    // Each subsystem folder adds its components here as it is built.
}

}  // namespace game
