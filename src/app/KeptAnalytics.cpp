// SPDX-License-Identifier: MIT
#include "app/KeptAnalytics.h"

#include "app/UserStorage.h"

namespace app {

// The wrapped analytics takes the event first, so KeepUserStorage runs after it.
void KeptAnalytics::Report(std::string_view event, const engine::AnalyticsParams& params) {
    analytics_->Report(event, params);
    KeepUserStorage();
}

}  // namespace app
