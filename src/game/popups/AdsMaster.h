// SPDX-License-Identifier: MIT
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
}  // namespace engine

namespace game {

// The game's one wrapper of the video-advertising service. It lives in the first scene
// that holds one (the menu), survives every later scene load, and later copies remove
// themselves while being created. The hint button asks it, every frame, whether a
// rewarded video is ready.
class AdsMaster : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    static engine::Ref<AdsMaster>& instance();
    static constexpr const char* kRewardedPlacement = "rewardedVideo";

    // --- per-object settings -----------------------------------------------------
    std::string adsKey;       // the game's identifier at the service
    float adsTimeout = 120;   // seconds of game time before which no video counts as ready
                              // (the service's own setting may replace it: --ads-timeout)

    // Never in the first `adsTimeout` seconds of game time (at exactly that time neither);
    // after that, whatever the service says of "rewardedVideo", asked anew every time.
    bool IsRewardedVideoReady() const;

    void Awake() override;

private:
    void Initialize();
};

}  // namespace game
