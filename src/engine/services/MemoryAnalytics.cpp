// SPDX-License-Identifier: MIT
#include "engine/services/MemoryAnalytics.h"

namespace engine {

// Appends a copy of the name and parameters, so repeated events stay separate.
void MemoryAnalytics::Report(std::string_view event, const AnalyticsParams& params) {
    events_.push_back({std::string(event), params});
}

}  // namespace engine
