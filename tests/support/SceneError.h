// SPDX-License-Identifier: MIT
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/content/ContentLoader.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"

namespace testsupport {

// What `engine` refuses a scene of `json` with: it is written to scenes/broken.json of the
// engine's content folder and loaded, and the ContentError's message is returned
// ("<folder>/scenes/broken.json: objects/..."), or "" when the scene loads.
inline std::string SceneError(engine::Engine& engine, std::string_view json) {
    const std::filesystem::path scenes = engine::ContentLoader::Of(engine).Root() / "scenes";
    std::filesystem::create_directories(scenes);
    std::ofstream(scenes / "broken.json") << json;
    try {
        engine.LoadSceneNow("broken");
    } catch (const engine::ContentError& e) {
        return e.what();
    }
    return "";
}

}  // namespace testsupport
