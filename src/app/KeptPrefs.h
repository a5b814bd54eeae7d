// SPDX-License-Identifier: MIT
#pragma once
#include <memory>

#include "engine/services/Prefs.h"

namespace app {

// The preferences of the user folder, each change handed on to the platform's keeping
// (UserStorage.h: nothing more on a desktop, the browser's storage in a page). Saving counts
// as failing, so that the player is told, also while the platform cannot keep what was saved.
class KeptPrefs : public engine::Prefs {
public:
    explicit KeptPrefs(std::unique_ptr<engine::Prefs> prefs) : prefs_(std::move(prefs)) {}

    int GetInt(std::string_view key, int defaultValue = 0) const override { return prefs_->GetInt(key, defaultValue); }
    bool HasKey(std::string_view key) const override { return prefs_->HasKey(key); }
    void SetInt(std::string_view key, int value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool SaveFailing() const override;

private:
    std::unique_ptr<engine::Prefs> prefs_;
};

}  // namespace app
