// SPDX-License-Identifier: MIT
#pragma once
#include <string>

namespace engine {

// The user's first preferred locale as SDL tells it ("uk_UA", "ru"), or "" when SDL knows
// none. The device language service asks it before the locale environment.
std::string SdlPreferredLocale();

}  // namespace engine
