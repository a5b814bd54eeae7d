// SPDX-License-Identifier: MIT
#include "engine/services/DeviceLanguage.h"

#include <cstdlib>

#include "engine/services/LanguageCodeFromLocale.h"

namespace engine {

namespace {

std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? LanguageCodeFromLocale(value) : std::string();
}

// LANGUAGE is gettext's ordered list of preferences, "uk:ru:en"; the first one counts.
std::string FromLanguageList() {
    const char* value = std::getenv("LANGUAGE");
    std::string_view list = value ? value : "";
    while (!list.empty()) {
        auto end = list.find(':');
        std::string_view entry = list.substr(0, end);
        if (!entry.empty()) return LanguageCodeFromLocale(entry);
        if (end == std::string_view::npos) break;
        list.remove_prefix(end + 1);
    }
    return {};
}

// The usual locale precedence. A variable that names no language ("C", "POSIX") says
// nothing about the player's language, so the next one is asked.
std::string FromLocaleEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (auto code = FromEnvironment(name); !code.empty()) return code;
    return FromLanguageList();
}

}  // namespace

// Every source goes through the same parsing, so "--language ru_RU" and a platform
// answer of "uk_UA" come out as plain codes like the environment's.
std::string DeviceLanguage::Code() const {
    if (!override_.empty()) return LanguageCodeFromLocale(override_);
    if (platform_)
        if (auto code = LanguageCodeFromLocale(platform_()); !code.empty()) return code;
    return FromLocaleEnvironment();
}

}  // namespace engine
