// SPDX-License-Identifier: MIT
#include "engine/sdl/internal/SdlPreferredLocale.h"

#include <SDL.h>

namespace engine {

// Joins language and country of SDL's first entry with an underscore, copying both before the list
// is freed; without a language the result is empty.
std::string SdlPreferredLocale() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return {};
    std::string locale;
    if (locales[0].language) {
        locale = locales[0].language;
        if (locales[0].country) locale += std::string("_") + locales[0].country;
    }
    SDL_free(locales);
    return locale;
}

}  // namespace engine
