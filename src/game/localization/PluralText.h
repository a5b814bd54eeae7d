// SPDX-License-Identifier: MIT
#pragma once
#include <string>

#include "game/localization/Languages.h"

namespace game {

// A count in words, in the forms its language has: `forms` holds them split by '|', each
// with "{0}" where the number goes. English has two ("{0} try|{0} tries": one, other);
// Russian three ("{0} попытка|{0} попытки|{0} попыток": 1, 21, 101; 2-4, 22-24; 0, 5-20,
// 11-14, 25-30). A form that is missing falls back to the last one given.
std::string PluralForm(const std::string& forms, long long n, Languages lang);

// The English `forms` through the translation table into the current language, then as above.
std::string CountText(const std::string& englishForms, long long n);

}  // namespace game
