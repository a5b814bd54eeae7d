// SPDX-License-Identifier: MIT
#pragma once
#include <memory>

#include "engine/services/Analytics.h"

namespace app {

// The analytics file of the user folder, each event handed on to the platform's keeping
// (UserStorage.h), as KeptPrefs does for the preferences.
class KeptAnalytics : public engine::Analytics {
public:
    explicit KeptAnalytics(std::unique_ptr<engine::Analytics> analytics) : analytics_(std::move(analytics)) {}
    void Report(std::string_view event, const engine::AnalyticsParams& params) override;

private:
    std::unique_ptr<engine::Analytics> analytics_;
};

}  // namespace app
