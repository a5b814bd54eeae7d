// SPDX-License-Identifier: MIT
#include "game/hazards/Water.h"

#include <algorithm>

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "game/GameSession.h"
#include "game/audio/AudioMaster.h"
#include "game/audio/CaptionBoard.h"
#include "game/flow/PlayerControls.h"

namespace game {

float& Water::air() { return GameSession::Current().air; }
bool& Water::active() { return GameSession::Current().waterActive; }

void Water::AddAir(float count) {
    air() = std::clamp(air() + count, 0.0f, 1.0f);
    if (auto audio = AudioMaster::instance()) audio->PlayBreath();
}

// A restarted level starts with a full supply.
void Water::Awake() {
    active() = true;
    air() = 1;
}

// Asked again every frame once the air is gone: the character dies at the first request.
void Water::Update() {
    const float before = air();
    if (active()) air() -= kDrainPerSecond * GetEngine().GetTime().deltaTime;
    // No sound says so: a caption only.
    if (before >= kLowAir && air() < kLowAir) CaptionBoard::Say(Caption::AirLow);
    if (air() <= 0)
        if (auto& player = PlayerControls::player()) player->Kill();
}

// The air keeps its last value; the next water level refills it.
void Water::OnDestroy() { active() = false; }

void Water::Register(engine::Registry& registry) { registry.Add<Water>("Water"); }

}  // namespace game
