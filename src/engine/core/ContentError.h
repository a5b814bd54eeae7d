// SPDX-License-Identifier: MIT
#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A fault of the content (a broken scene or template file, a missing resource). The
// message names the file, the object path and the setting, and says what was expected.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
