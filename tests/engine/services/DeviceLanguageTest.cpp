// SPDX-License-Identifier: MIT
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScopedEnv.h"
#include "engine/services/DeviceLanguage.h"
#include "engine/services/LanguageCodeFromLocale.h"

namespace engine {
namespace {

using testing_support::ScopedEnv;

// Checks how a locale name becomes a language code and where the device's language is looked for.
// A code is the two or three ASCII letters before the first "_", "-", "." or "@", in lower case;
// names such as "C" or "engl_GB" give an empty string, which means no language. The later tests
// feed such names through the environment, a platform callback and an override, and each source
// that yields no language passes the question to the next.
TEST(LanguageCodeFromLocale, TakesTheLanguagePartOfALocaleName) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"uk_UA.UTF-8", "uk"}, {"ru", "ru"},       {"sr@latin", "sr"},  {"sr_RS@latin", "sr"},
        {"en-US", "en"},       {"RU_ru", "ru"},    {"fil_PH", "fil"},   {"de.UTF-8", "de"},
        {"C", ""},             {"C.UTF-8", ""},    {"POSIX", ""},       {"", ""},
        {"e", ""},             {"engl_GB", ""},    {"e1_US", ""},       {"_RU", ""},
        {"ру", ""},  // not ASCII letters
    };
    for (const auto& [locale, code] : cases)
        EXPECT_EQ(LanguageCodeFromLocale(locale), code) << locale;
}

// Each test sets all four variables, so whatever the machine has does not leak in.
struct Locale {
    // Nullopt is a variable that is not set and "" one that is set but empty; the lookup must pass
    // over both.
    std::optional<std::string> lcAll, lcMessages, lang, language;
};

void SetLocale(ScopedEnv& env, const Locale& l) {
    env.Set("LC_ALL", l.lcAll);
    env.Set("LC_MESSAGES", l.lcMessages);
    env.Set("LANG", l.lang);
    env.Set("LANGUAGE", l.language);
}

// LANGUAGE comes last here and is a list: "be:ru:en" gives its first entry, and ":ru:en" gives
// "ru" because the empty entry is skipped.
TEST(DeviceLanguage, ReadsTheLocaleEnvironmentInItsOrderOfPrecedence) {
    const std::nullopt_t unset = std::nullopt;
    const std::vector<std::pair<Locale, std::string>> cases = {
        {{"de_DE.UTF-8", "fr_FR", "uk_UA.UTF-8", "ru"}, "de"},
        {{unset, "fr_FR", "uk_UA.UTF-8", "ru"}, "fr"},
        {{"", "", "uk_UA.UTF-8", "ru"}, "uk"},
        {{unset, unset, unset, "be:ru:en"}, "be"},
        {{unset, unset, unset, ":ru:en"}, "ru"},
        {{"C", unset, "POSIX", "lt"}, "lt"},  // C and POSIX name no language
        {{"C.UTF-8", unset, unset, unset}, ""},
        {{unset, unset, unset, unset}, ""},
    };
    for (const auto& [locale, code] : cases) {
        SCOPED_TRACE(locale.lang.value_or("<unset>") + " / " + locale.language.value_or("<unset>"));
        ScopedEnv env;
        SetLocale(env, locale);
        EXPECT_EQ(DeviceLanguage().Code(), code);
    }
}

TEST(DeviceLanguage, OverrideBeatsPlatformBeatsEnvironment) {
    ScopedEnv env;
    SetLocale(env, {std::nullopt, std::nullopt, "pl_PL.UTF-8", std::nullopt});
    // The callback captures this by reference, so changing it changes the next answer. That works
    // only while Code() asks again on each call and keeps no earlier result.
    std::string platformAnswer = "uk_UA";
    int platformAsked = 0;

    DeviceLanguage language;
    EXPECT_EQ(language.Code(), "pl");
    language.SetPlatformSource([&] {
        ++platformAsked;
        return platformAnswer;
    });
    EXPECT_EQ(language.Code(), "uk");
    platformAnswer = "";  // the platform could not tell: back to the environment
    EXPECT_EQ(language.Code(), "pl");
    platformAnswer = "ru";
    language.SetOverride("EN");
    int askedBefore = platformAsked;
    EXPECT_EQ(language.Code(), "en");
    // With an override set the platform is not even asked; "EN" also comes back in lower case.
    EXPECT_EQ(platformAsked, askedBefore);
}

}  // namespace
}  // namespace engine
