// SPDX-License-Identifier: MIT
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/Ads.h"

namespace engine {

// Our local stand-in for a video-ad service: it shows no ads and contacts nobody. In
// Mode::Ready every placement counts as ready once initialised (the hint button can be
// played with); in Mode::Never none ever is. The game id and test flag are kept for
// inspection and never logged.
class LocalAds : public Ads {
public:
    enum class Mode { Ready, Never };

    explicit LocalAds(Mode mode = Mode::Ready, std::optional<float> timeoutOverride = std::nullopt)
        : mode_(mode), timeoutOverride_(timeoutOverride) {}

    void Initialize(std::string_view gameId, bool testMode) override;
    bool IsInitialized() const override { return initialized_; }
    bool IsReady(std::string_view placement) const override;
    // --ads-timeout: how long the game waits before its first rewarded video.
    std::optional<float> TimeoutOverride() const override { return timeoutOverride_; }

    const std::string& GameId() const { return gameId_; }
    bool TestMode() const { return testMode_; }

private:
    Mode mode_;
    std::optional<float> timeoutOverride_;
    bool initialized_ = false;
    std::string gameId_;
    bool testMode_ = false;
};

}  // namespace engine
