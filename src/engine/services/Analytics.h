// SPDX-License-Identifier: MIT
#pragma once
#include <map>
#include <string>
#include <string_view>

namespace engine {

using AnalyticsParams = std::map<std::string, int>;

// The usage-analytics reporter: an event name and integer parameters.
class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void Report(std::string_view event, const AnalyticsParams& params) = 0;
};

}  // namespace engine
