#pragma once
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
};

}  // namespace engine
