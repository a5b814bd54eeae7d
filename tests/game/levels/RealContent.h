// SPDX-License-Identifier: MIT
#pragma once
// The game on the repository's own content, headless, as `splatform --headless` builds it:
// what every test of the real levels starts from.
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runner.h"
#include "engine/core/Engine.h"
#include "engine/headless/Replay.h"
#include "engine/headless/ReplayInput.h"
#include "engine/setup/EngineSetup.h"
#include "game/audio/AudioMaster.h"
#include "game/flow/Credits.h"
#include "game/flow/GameMaster.h"
#include "game/flow/LevelMaster.h"
#include "game/flow/PlayerControls.h"
#include "game/localization/TranslateMaster.h"
#include "game/popups/AdsMaster.h"
#include "game/popups/PopupMaster.h"

namespace realcontent {

inline const std::filesystem::path kContent = SPLATFORM_SOURCE_DIR "/content";
constexpr float kFrame = 1.0f / 30.0f;

// A headless engine on the real content, its preferences in `userDir`, fed `events`.
inline std::unique_ptr<engine::Engine> MakeEngine(const std::filesystem::path& userDir,
                                                  std::vector<engine::ReplayEvent> events = {}) {
    app::Options o;
    o.dataDir = kContent.string();
    o.userDir = userDir.string();
    std::unique_ptr<engine::Engine> e = app::CreateEngine(o);
    e->SetDeterministicLoads(true);
    e->AdoptSystem(std::make_unique<engine::ReplayInput>(std::move(events)));
    engine::InstallHeadlessSystems(*e);
    return e;
}

// Replay lines written in a test; `name` stands for the file in error messages.
inline std::vector<engine::ReplayEvent> Script(const std::string& lines, const std::string& name) {
    std::istringstream in(lines);
    return engine::ParseReplay(in, name);
}

}  // namespace realcontent
