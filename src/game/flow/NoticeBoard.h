// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Engine;
class Label;
class Registry;
class SceneObject;
}  // namespace engine

namespace game {

// A short line over the scene for what a player would otherwise never learn: progress that
// could not be saved (said once a run), a level whose file cannot be opened. The notice
// belongs to the game, not to the scene: it is shown for a few seconds of play by the
// board of whatever scene is on, so a scene switch does not cut it short. The menu and
// every level carry a board.
class NoticeBoard : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // --- per-object settings -----------------------------------------------------
    engine::Ref<engine::SceneObject> card;  // shown while there is a notice
    engine::Ref<engine::Label> label;

    static constexpr float kShowFor = 6;  // seconds of play

    // Puts a notice up in place of any other; `format` is English, translated when shown.
    static void Post(engine::Engine& engine, std::string format, std::vector<std::string> args = {});
    // What the game says when a scene it asked for cannot be loaded.
    static void SceneCannotBeLoaded(engine::Engine& engine, const std::string& scene);

    void Start() override;
    void Update() override;

private:
    void Show();
};

}  // namespace game
