// SPDX-License-Identifier: MIT
#include "engine/sdl/internal/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <strings.h>

namespace engine {

// Asks fontconfig for the font closest to a family name and returns its file only when the match
// carries that name. Each call loads a configuration of its own and destroys it at the end, so
// calls share nothing.
std::string FontLocator::Find(const std::string& family) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::string file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (pattern) {
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            FcChar8* path = nullptr;
            FcChar8* found = nullptr;
            // FcFontMatch falls back to another family when the wanted one is not installed, so
            // the names are compared, ignoring case.
            if (FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
                strcasecmp(reinterpret_cast<const char*>(found), family.c_str()) == 0 &&
                FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
                file = reinterpret_cast<const char*>(path);
            // `path` points into the match, so it has to be copied into `file` before this.
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return file;
}

}  // namespace engine
