#include "game/Register.h"

#include "engine/core/Engine.h"
#include "game/audio/RegisterGameAudio.h"
#include "game/flow/RegisterFlow.h"
#include "game/tiles/RegisterTiles.h"

namespace game {

void Register(engine::Engine& engine) {
    engine::Layers& layers = engine.GetLayers();
    layers.Define(5, "UI");
    layers.Define(8, "Player");
    layers.Define(9, "Ground");

    engine::Registry& registry = engine.GetRegistry();
    RegisterFlow(registry);
    RegisterTiles(registry);
    RegisterGameAudio(registry);
}

}  // namespace game
