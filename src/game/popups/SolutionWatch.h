// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Input.h"
#include "engine/headless/Replay.h"
#include "engine/headless/ReplayInput.h"

namespace engine {
class Scene;
}

namespace game {

// "Show me": plays a level's recorded solution (replays/N.replay) in the level itself. The
// level is started again with the random numbers seeded as the recordings were made, the
// recording's times counting from the level's first frame, exactly as `--scene N --replay`
// plays it. While it plays, the player's own keys, buttons and pointers are taken back
// before anything sees them; only Escape, the pad's Cancel or a tap on the watching badge
// get through, and they stop it. A death wins nothing (GameMaster asks the session): once
// the character has died, or the recording has run out, the level starts again in the
// player's hands. Nothing of it is stored.
//
// Made on first use and owned by the engine; it sits after every other input source (the
// window, a test's replay), so it sees what they fed before taking it back.
class SolutionWatch : public engine::EngineSystem {
public:
    // The seed every recorded solution was made with (--seed's default).
    static constexpr std::uint64_t kRecordingSeed = 1;
    // The splat stays in view this long before the level starts again.
    static constexpr double kAfterDeath = 1.5;
    // A recording that ends without a death hands back this long after its last event.
    static constexpr double kAfterEnd = 3.0;

    static SolutionWatch& Of(engine::Engine& engine);

    // The recorded solution of `level`, read and checked; none when the level has no
    // recording or its file is broken (said once on standard error).
    static std::optional<std::vector<engine::ReplayEvent>> Recording(engine::Engine& engine, int level);

    // Starts the level again and plays `events` in it from its first frame.
    void Begin(engine::Engine& engine, int level, std::vector<engine::ReplayEvent> events);
    // Stops watching (if watching) and starts the level again for the player.
    void Stop(engine::Engine& engine);
    bool Active() const { return state_ == State::Starting || state_ == State::Watching; }

    SolutionWatch() : EngineSystem(engine::SystemPhase::InputSource) {}
    bool ReadyFor(engine::Engine& engine, const std::vector<std::shared_ptr<engine::SceneObject>>& roots) override;
    void OnInput(engine::Engine& engine) override;

private:
    // Stopping: handed back, the level's fresh start not yet built; its dead character
    // still must not win it.
    enum class State { Idle, Starting, Watching, Stopping };

    bool StopAsked(engine::Engine& engine) const;
    bool Over(engine::Engine& engine);

    void OnSceneLoaded(engine::Engine& engine);

    State state_ = State::Idle;
    bool subscribed_ = false;
    int level_ = 0;
    std::vector<engine::ReplayEvent> events_;
    std::unique_ptr<engine::ReplayInput> replay_;
    const engine::Scene* scene_ = nullptr;  // the level's scene being watched
    double levelStart_ = 0;
    double replayEnd_ = 0;
    std::optional<double> diedAt_;
    std::vector<engine::Key> replayKeys_;  // keys the recording holds down
};

}  // namespace game
