// SPDX-License-Identifier: MIT
#include "game/localization/PluralText.h"

#include <algorithm>
#include <vector>

#include "game/localization/TranslateMaster.h"

namespace game {

namespace {
// Picks the wording for a count: the forms are split at the bars, the index for the number is
// chosen by language, and the number is put in. The sign is ignored for the choice, so -1 takes
// the singular. Russian 112 ends in 2 but its last two digits are 12, so it gets index 2.
size_t FormIndex(long long n, Languages lang) {
    const long long a = n < 0 ? -n : n;
    if (lang == Languages::RUSSIAN) {
        if (a % 10 == 1 && a % 100 != 11) return 0;
        if (a % 10 >= 2 && a % 10 <= 4 && (a % 100 < 12 || a % 100 > 14)) return 1;
        return 2;
    }
    return a == 1 ? 0 : 1;
}
}  // namespace

std::string PluralForm(const std::string& forms, long long n, Languages lang) {
    std::vector<std::string> split;
    size_t from = 0;
    for (size_t bar = forms.find('|'); bar != std::string::npos; bar = forms.find('|', from)) {
        split.push_back(forms.substr(from, bar - from));
        from = bar + 1;
    }
    split.push_back(forms.substr(from));
    // The push after the loop keeps `split` non-empty, so size() - 1 cannot wrap.
    const size_t i = std::min(FormIndex(n, lang), split.size() - 1);
    std::string text = split[i];
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(n));
    return text;
}

std::string CountText(const std::string& englishForms, long long n) {
    return PluralForm(TranslateMaster::Translate(englishForms), n, TranslateMaster::Language());
}

}  // namespace game
