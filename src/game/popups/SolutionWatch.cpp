// SPDX-License-Identifier: MIT
#include "game/popups/SolutionWatch.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/ui/UILayout.h"
#include "game/GameSession.h"
#include "game/flow/GameMaster.h"
#include "game/flow/PlayerControls.h"

namespace game {

SolutionWatch& SolutionWatch::Of(engine::Engine& engine) {
    if (SolutionWatch* watch = engine.FindSystem<SolutionWatch>()) return *watch;
    // Added now, after the window's and any replay's input: it must see what they fed.
    return engine.AdoptSystem(std::make_unique<SolutionWatch>());
}

std::optional<std::vector<engine::ReplayEvent>> SolutionWatch::Recording(engine::Engine& engine, int level) {
    const std::filesystem::path file = engine::Resources::Of(engine).Root() / "replays" /
                                       (std::to_string(level) + ".replay");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    try {
        return engine::LoadReplayFile(file.string());
    } catch (const engine::ReplayError& error) {
        std::cerr << "splatform: no \"Show me\" for level " << level << ": " << error.what() << "\n";
        return std::nullopt;
    }
}

void SolutionWatch::Begin(engine::Engine& engine, int level, std::vector<engine::ReplayEvent> events) {
    if (!subscribed_) {
        engine.SceneLoaded().SubscribeUnowned([this, &engine](engine::Scene&) { OnSceneLoaded(engine); });
        subscribed_ = true;
    }
    state_ = State::Starting;
    level_ = level;
    events_ = std::move(events);
    replay_.reset();
    diedAt_.reset();
    GameSession::Of(engine).watchingSolution = true;
    engine.LoadScene(std::to_string(level));
}

void SolutionWatch::Stop(engine::Engine& engine) {
    if (!Active()) return;
    replay_.reset();
    replayKeys_.clear();
    engine::Input& in = engine.GetInput();
    in.ReleaseAllFrom(engine::Input::kReplaySource);
    in.DropAllBut(engine::Input::kReplaySource, {});
    // The level as the player starts it: a fresh scene, no trace of the watching. Until it
    // is built the session still says "watching", so the dead character wins nothing.
    if (engine.ActiveScene() == scene_ && state_ == State::Watching) {
        state_ = State::Stopping;
        engine.LoadScene(std::to_string(level_));
    } else {
        state_ = State::Idle;
        GameSession::Of(engine).watchingSolution = false;
    }
    scene_ = nullptr;
}

bool SolutionWatch::ReadyFor(engine::Engine& engine, const std::vector<std::shared_ptr<engine::SceneObject>>&) {
    // Asked in the frame the level is built, before any of its creation steps: so the level
    // draws the same numbers as its recording did, however long it ran before.
    if (state_ == State::Starting) engine.GetRandom().Seed(kRecordingSeed);
    return true;
}

void SolutionWatch::OnSceneLoaded(engine::Engine& engine) {
    if (state_ == State::Starting && engine.ActiveSceneName() == std::to_string(level_)) {
        state_ = State::Watching;
        scene_ = engine.ActiveScene();
        // As a level started on its own, which meets its first frame at game time dt.
        levelStart_ = engine.GetTime().time - engine.GetTime().deltaTime;
        std::vector<engine::ReplayEvent> events = events_;
        for (engine::ReplayEvent& e : events) e.time += levelStart_;
        replayEnd_ = events.empty() ? levelStart_ : events.back().time;
        replay_ = std::make_unique<engine::ReplayInput>(std::move(events));
        return;
    }
    // The level handed back, or any other scene (the menu, another level): no more watching.
    if (state_ != State::Idle) {
        state_ = State::Idle;
        replay_.reset();
        scene_ = nullptr;
        GameSession::Of(engine).watchingSolution = false;
        engine.GetInput().ReleaseAllFrom(engine::Input::kReplaySource);
    }
}

bool SolutionWatch::StopAsked(engine::Engine& engine) const {
    const engine::Input& in = engine.GetInput();
    if (in.GetKeyDown(engine::Key::Escape) || in.GetButtonDown("Cancel") || in.GetButtonDown("Pause")) return true;
    const engine::Ref<engine::SceneObject>& badge = GameSession::Of(engine).watchBadge;
    const engine::GraphicsDevice* device = engine.FindSystem<engine::GraphicsDevice>();
    if (!badge || !badge->ActiveInHierarchy() || !device) return false;
    const engine::ScreenRect rect = engine::LayoutRect(*badge, device->ScreenSize());
    return std::any_of(in.PendingPointers().begin(), in.PendingPointers().end(), [&](const engine::PointerInput& p) {
        return p.phase == engine::PointerInput::Phase::Down && rect.Contains(p.screenPosition);
    });
}

bool SolutionWatch::Over(engine::Engine& engine) {
    const double now = engine.GetTime().time;
    const engine::Ref<GameMaster>& gm = GameMaster::instance();
    const bool died = gm && !gm->playersList.empty() &&
                      std::all_of(gm->playersList.begin(), gm->playersList.end(), [](const auto& p) { return p->killed; });
    if (died && !diedAt_) diedAt_ = now;
    if (diedAt_) return now >= *diedAt_ + kAfterDeath - 1e-9;
    return now >= replayEnd_ + kAfterEnd - 1e-9;
}

void SolutionWatch::OnInput(engine::Engine& engine) {
    if (state_ != State::Watching) return;
    if (StopAsked(engine) || Over(engine)) {
        Stop(engine);
        return;
    }
    engine::Input& in = engine.GetInput();
    in.DropAllBut(engine::Input::kReplaySource, replayKeys_);
    replay_->OnInput(engine);
    replayKeys_.clear();
    for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k)
        if (in.GetKey(static_cast<engine::Key>(k))) replayKeys_.push_back(static_cast<engine::Key>(k));
}

}  // namespace game
