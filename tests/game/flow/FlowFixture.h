// SPDX-License-Identifier: MIT
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/EngineSystem.h"
#include "engine/physics/Body2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/audio/AudioMaster.h"
#include "game/flow/GameMaster.h"
#include "game/flow/LevelMaster.h"
#include "game/flow/PlayerControls.h"
#include "support/GameFixture.h"
#include "support/Keyboard.h"
// The engine tests' byte-by-byte WAV writer (tests/engine/audio).
#include "engine/audio/SoundFiles.h"

namespace flowtest {

// Holds and releases virtual buttons in the frame's input step, as the on-screen controls
// do (a press made between frames would be forgotten when the next frame begins).
class ScriptedButtons : public engine::EngineSystem {
public:
    ScriptedButtons() : EngineSystem(engine::SystemPhase::InputSource) {}
    std::vector<std::pair<std::string, bool>> next;
    std::vector<std::pair<engine::Key, bool>> nextKeys;
    void OnInput(engine::Engine& e) override {
        for (auto& [name, held] : next) e.GetInput().SetButton(name, kSource, held);
        for (auto& [key, held] : nextKeys) keyboard.Set(e.GetInput(), key, held);
        next.clear();
        nextKeys.clear();
    }
    static constexpr int kSource = 7;
    testsupport::Keyboard keyboard;
};

// A level on a tiny content folder: a character template (1 x 1 box on layer "Player",
// a root sprite, a child sprite, a child particle effect with a grandchild sprite), a
// dead-body template, and level scenes whose GameMaster spawns it at "#spawn".
class FlowTest : public testsupport::GameTest {
protected:
    FlowTest() {
        engine->AddSystem(&buttons);
        WritePlayer();
        WriteTemplate("DeadPlayer", R"({"name": "DeadPlayer", "components": [{"type": "SpriteRenderer"}]})");
    }
    ~FlowTest() override { engine->RemoveSystem(&buttons); }
    void NewGame() {
        engine->RemoveSystem(&buttons);
        GameTest::NewGame();
        engine->AddSystem(&buttons);
    }

    // `colliderOffsetY` 0.5 puts the character's pivot at its feet instead of its centre.
    void WritePlayer(float colliderOffsetY = 0, float gravityScale = 1) {
        WriteTemplate("Player", R"({"name": "Player", "tag": "Player", "layer": "Player",
          "components": [
            {"type": "Body2D", "freezeRotation": true, "gravityScale": )" + std::to_string(gravityScale) + R"(},
            {"type": "BoxCollider2D", "size": [1, 1], "offset": [0, )" + std::to_string(colliderOffsetY) + R"(],
             "friction": 0},
            {"type": "SpriteRenderer"},
            {"type": "Animator"},
            {"type": "PlayerControls", "deadPlayer": "DeadPlayer"}],
          "children": [
            {"name": "Look", "components": [{"type": "SpriteRenderer"}]},
            {"name": "Dust", "components": [{"type": "ParticleEffect"}, {"type": "SpriteRenderer"}],
             "children": [{"name": "Speck", "components": [{"type": "SpriteRenderer"}]}]}]})");
    }

    // Level scene `name`: the controller, the spawn point at `spawn`, a floor whose top is
    // at y = 0 (x from -20 to 20), then `extra` objects (a JSON list's items, with a
    // leading comma).
    void WriteLevel(const std::string& name, const std::string& spawn = "[0, 0.6]", const std::string& extra = "",
                    const std::string& gameMasterExtra = "") {
        WriteScene(name, R"({"objects": [
          {"name": "GameMaster", "components": [{"type": "GameMaster", "playerPrefab": "Player",
                                                 "playerSpawnPoint": "#spawn")" + gameMasterExtra + R"(}]},
          {"name": "Spawn", "id": "spawn", "position": )" + spawn + R"(},
          {"name": "Floor", "layer": "Ground", "position": [0, -0.5],
           "components": [{"type": "BoxCollider2D", "size": [40, 1]}]})" + extra + "]}");
    }

    // An audio manager object for a scene, with clips of `seconds` each.
    std::string AudioObject(double seconds = 1) {
        const auto frames = static_cast<std::uint32_t>(8000 * seconds);
        for (const char* clip : {"menu", "music", "splat", "jump", "move"})
            dir.Write(std::string("sounds/") + clip + ".wav", audiotest::WavBytes({.frames = frames}));
        return R"(, {"name": "Audio", "components": [{"type": "AudioMaster", "menuClip": "sounds/menu.wav",
                    "clips": ["sounds/music.wav"], "splatClip": "sounds/splat.wav",
                    "jumpClip": "sounds/jump.wav", "moveClip": "sounds/move.wav"}]})";
    }

    // How many times the audio manager started the clip at `path`, over all its sources.
    std::uint64_t Plays(const std::string& path) {
        std::uint64_t n = 0;
        if (!game::AudioMaster::instance()) return 0;
        for (auto& source : game::AudioMaster::instance()->Object().GetComponentsInChildren<engine::AudioSource>(true))
            if (source->clip && source->clip->path == path)
                if (auto* state = Mixer().Find(source->GetVoice())) n += state->plays;
        return n;
    }

    void Hold(const std::string& button) { buttons.next.emplace_back(button, true); }
    void HoldKey(engine::Key key, bool held = true) { buttons.nextKeys.emplace_back(key, held); }
    void Release(const std::string& button) { buttons.next.emplace_back(button, false); }
    // A fresh press in the next frame, whether or not the button was held before.
    void Press(const std::string& button) {
        Release(button);
        Hold(button);
    }

    static engine::Ref<game::PlayerControls>& Player() { return game::PlayerControls::player(); }
    engine::Ref<engine::Body2D> PlayerBody() { return Player()->GetComponent<engine::Body2D>(); }
    engine::Vec3 PlayerPosition() { return Player()->Object().transform.Position(); }
    int CountRoots(const std::string& name) {
        int n = 0;
        for (auto& o : engine->AllRootObjects()) n += o->IsAlive() && o->name == name;
        return n;
    }
    // The analytics events named `name`, each as its "Level" parameter.
    std::vector<int> EventLevels(const std::string& name) {
        std::vector<int> levels;
        for (auto& e : Analytics().Events())
            if (e.name == name) levels.push_back(e.params.count("Level") ? e.params.at("Level") : -999);
        return levels;
    }

    ScriptedButtons buttons;
};

}  // namespace flowtest
