// SPDX-License-Identifier: MIT
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The video-advertising service, as far as the game asks of it: initialise it with a
// game identifier and a test flag, then ask whether a named placement is ready.
class Ads {
public:
    virtual ~Ads() = default;
    virtual void Initialize(std::string_view gameId, bool testMode) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsReady(std::string_view placement) const = 0;
    // When set, the seconds of game time after which the game may first offer a rewarded
    // video, in place of its own wait (a player or a test who wants hints sooner).
    virtual std::optional<float> TimeoutOverride() const { return std::nullopt; }
};

}  // namespace engine
