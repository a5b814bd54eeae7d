// SPDX-License-Identifier: MIT
#include "engine/services/MemoryPrefs.h"

namespace engine {

// Serves preferences from a sorted map in memory, where a missing key yields the caller's default
// and deleting one does nothing.
int MemoryPrefs::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void MemoryPrefs::SetInt(std::string_view key, int value) {
    // The map compares string views directly, so a std::string is built only when a new key goes
    // in.
    auto it = values_.find(key);
    if (it == values_.end()) values_.emplace(std::string(key), value);
    else it->second = value;
}

bool MemoryPrefs::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void MemoryPrefs::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void MemoryPrefs::DeleteAll() { values_.clear(); }

}  // namespace engine
