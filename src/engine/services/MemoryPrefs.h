// SPDX-License-Identifier: MIT
#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/services/Prefs.h"

namespace engine {

// Preferences that live only as long as the object: for tests and throwaway runs, and in
// place of a store on disk when the user folder cannot hold one: `standsInForDisk` then
// says every save fails (SaveFailing), so that the player is told.
class MemoryPrefs : public Prefs {
public:
    explicit MemoryPrefs(bool standsInForDisk = false) : standsInForDisk_(standsInForDisk) {}
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool SaveFailing() const override { return standsInForDisk_; }

private:
    bool standsInForDisk_;
    std::map<std::string, int, std::less<>> values_;
};

}  // namespace engine
