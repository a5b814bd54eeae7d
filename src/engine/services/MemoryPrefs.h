#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/services/Prefs.h"

namespace engine {

// Preferences that live only as long as the object: for tests and throwaway runs.
class MemoryPrefs : public Prefs {
public:
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

private:
    std::map<std::string, int, std::less<>> values_;
};

}  // namespace engine
