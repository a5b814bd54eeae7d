// SPDX-License-Identifier: MIT
#include "game/popups/AdsMaster.h"

#include "engine/content/Registry.h"
#include "game/GameSession.h"

#include "engine/core/Engine.h"
#include "engine/services/Ads.h"

namespace game {

engine::Ref<AdsMaster>& AdsMaster::instance() { return GameSession::Current().adsMaster; }

namespace {
// The service runs for real players, never in its test mode.
constexpr bool kTestMode = false;
}  // namespace

void AdsMaster::Awake() {
    engine::Engine& engine = GetEngine();
    if (instance()) {
        // The menu scene was loaded again: the registered wrapper carries on, and the
        // service is not initialised a second time.
        engine.DestroyImmediate(Object());
        return;
    }
    instance() = SelfRef<AdsMaster>();
    if (const auto timeout = engine.GetAds().TimeoutOverride()) adsTimeout = *timeout;
    Initialize();
    engine.KeepAcrossScenes(Object());
}

void AdsMaster::Initialize() { GetEngine().GetAds().Initialize(adsKey, kTestMode); }

bool AdsMaster::IsRewardedVideoReady() const {
    engine::Engine& engine = GetEngine();
    if (!(engine.GetTime().time > adsTimeout)) return false;
    return engine.GetAds().IsReady(kRewardedPlacement);
}

void AdsMaster::Register(engine::Registry& registry) {
    registry.Add<AdsMaster>("AdsMaster")
        .Field("adsKey", &AdsMaster::adsKey)
        .Field("adsTimeout", &AdsMaster::adsTimeout);
}

}  // namespace game
