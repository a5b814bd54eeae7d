// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

// A command line that cannot be run: the message names the option or value at fault.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Everything the command line can say. Parsing checks values; it opens nothing.
struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::string scene;                 // empty: the game's first scene
    std::optional<long long> frames;
    std::optional<double> seconds;
    double dt = 1.0 / 30.0;            // headless frame time
    std::uint64_t seed = 1;
    std::string replay;
    std::string record;
    std::string userDir;
    std::string dataDir;
    std::string logFile;
    std::string analyticsFile;
    std::string ads = "ready";         // ready | never
    std::optional<double> adsTimeout;  // replaces the game's wait before the first video
    std::string language;
    std::string screenshot;
    std::string renderer;
    bool fullscreen = false;
    bool demo = false;

    // Throws UsageError naming the unknown option or the impossible value.
    static Options Parse(const std::vector<std::string>& args);
    static std::string HelpText();
};

}  // namespace app
