// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Analytics.h"

namespace engine {

// Keeps every reported event, in order, for tests to inspect.
class MemoryAnalytics : public Analytics {
public:
    struct Event {
        std::string name;
        AnalyticsParams params;
        bool operator==(const Event&) const = default;
    };

    void Report(std::string_view event, const AnalyticsParams& params) override;
    const std::vector<Event>& Events() const { return events_; }
    void Clear() { events_.clear(); }

private:
    std::vector<Event> events_;
};

}  // namespace engine
