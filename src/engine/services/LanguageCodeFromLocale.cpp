// SPDX-License-Identifier: MIT
#include "engine/services/LanguageCodeFromLocale.h"

namespace engine {

std::string LanguageCodeFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; BCP 47 tags separate with '-'.
    std::string_view language = locale.substr(0, locale.find_first_of("_.@-"));
    if (language.size() < 2 || language.size() > 3) return {};  // also "C" and "POSIX"
    std::string code;
    for (char c : language) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c < 'a' || c > 'z') return {};
        code += c;
    }
    return code;
}

}  // namespace engine
