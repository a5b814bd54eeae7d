// SPDX-License-Identifier: MIT
#include "engine/services/LocalAds.h"

namespace engine {

// Records the two settings and marks the service initialised, which IsReady requires besides
// Mode::Ready, whatever the placement.
void LocalAds::Initialize(std::string_view gameId, bool testMode) {
    gameId_ = gameId;
    testMode_ = testMode;
    initialized_ = true;
}

bool LocalAds::IsReady(std::string_view /*placement*/) const {
    return initialized_ && mode_ == Mode::Ready;
}

}  // namespace engine
