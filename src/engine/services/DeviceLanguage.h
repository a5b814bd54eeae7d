// SPDX-License-Identifier: MIT
#pragma once
#include <functional>
#include <string>

namespace engine {

// The device's system language as a lower-case ISO 639-1 code ("en", "ru", "uk"), or
// "" when it cannot be told. An override (--language) wins over everything; otherwise a
// platform source (SDL's preferred locales, once a window exists) is asked, then the
// OS locale environment.
class DeviceLanguage {
public:
    void SetOverride(std::string code) { override_ = std::move(code); }
    void SetPlatformSource(std::function<std::string()> source) { platform_ = std::move(source); }
    std::string Code() const;

private:
    std::string override_;
    std::function<std::string()> platform_;
};

}  // namespace engine
