// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The persistent store of integers under string keys; a missing key reads as 0.
class Prefs {
public:
    virtual ~Prefs() = default;
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // Several keys at once: a store on disk writes itself once, not once per key.
    virtual void DeleteKeys(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) DeleteKey(key);
    }
    virtual void DeleteAll() = 0;
    // True while changes are kept in memory only: the last save failed (a full disk, a
    // folder that cannot be written), until one succeeds again.
    virtual bool SaveFailing() const { return false; }
};

}  // namespace engine
