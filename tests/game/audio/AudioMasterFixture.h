// SPDX-License-Identifier: MIT
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioMaster.h"
#include "engine/audio/SoundFiles.h"
#include "support/GameFixture.h"

namespace audiomastertest {

using engine::AudioSource;
using engine::Ref;
using game::AudioMaster;

// Clip lengths in seconds. The music is long enough not to end during a test unless the
// test waits for it; the effects are short enough to end within one.
constexpr double kMenuLength = 4.0;
constexpr double kBackgroundLength = 3.0;
constexpr double kShortLength = 0.5;
constexpr double kEffectLength = 0.2;
constexpr std::uint64_t kSeed = 20240611;
inline const std::vector<std::string> kBackground = {"sounds/bg0.wav", "sounds/bg1.wav", "sounds/bg2.wav"};

// A game with the audio manager in a "Menu" scene, level scenes written by each test, and
// silent WAV clips of known lengths in the content folder.
class AudioMasterFixture : public testsupport::GameTest {
protected:
    AudioMasterFixture() {
        WriteClip("sounds/menu.wav", kMenuLength);
        WriteClip("sounds/short.wav", kShortLength);
        WriteClip("sounds/copy.wav", kMenuLength);
        for (const auto& clip : kBackground) WriteClip(clip, kBackgroundLength);
        for (const char* effect : {"click", "move", "jump", "splat", "button", "platform", "mario", "shoot", "breath"})
            WriteClip(std::string("sounds/") + effect + ".wav", kEffectLength);
        engine->GetRandom().Seed(kSeed);
        engine->GetLog().SetEcho(false);
    }

    void WriteClip(const std::string& path, double seconds) {
        dir.Write(path, audiotest::WavBytes({.rate = 8000, .frames = static_cast<std::uint32_t>(seconds * 8000)}));
    }

    // The manager's object as content writes it. `sourceJson` places components before the
    // manager (such as its own main source); `settings` replaces or adds manager settings.
    static std::string ManagerJson(const std::string& settings = "", const std::string& sourceJson = "",
                                   const std::string& name = "AudioMaster") {
        std::string clips;
        for (const auto& c : kBackground) clips += (clips.empty() ? "\"" : ", \"") + c + "\"";
        std::string manager = R"({ "type": "AudioMaster", "clickClip": "sounds/click.wav",
            "moveClip": "sounds/move.wav", "jumpClip": "sounds/jump.wav", "splatClip": "sounds/splat.wav",
            "buttonClip": "sounds/button.wav", "platformClip": "sounds/platform.wav",
            "marioClip": "sounds/mario.wav", "shootClip": "sounds/shoot.wav",
            "breathClip": "sounds/breath.wav")";
        if (settings.find("\"menuClip\"") == std::string::npos) manager += R"(, "menuClip": "sounds/menu.wav")";
        if (settings.find("\"clips\"") == std::string::npos) manager += ", \"clips\": [" + clips + "]";
        if (!settings.empty()) manager += ", " + settings;
        manager += " }";
        return R"({ "name": ")" + name + R"(", "components": [ )" + (sourceJson.empty() ? "" : sourceJson + ", ") +
               manager + " ] }";
    }
    // A canvas root with one clickable button.
    static std::string CanvasJson(const std::string& button = "Play") {
        return R"({ "name": "Canvas", "components": [ { "type": "Canvas" } ],
                    "children": [ { "name": ")" + button + R"(", "components": [ { "type": "Button" } ] } ] })";
    }
    void WriteSceneOf(const std::string& name, const std::vector<std::string>& objects) {
        std::string list;
        for (const auto& o : objects) list += (list.empty() ? "" : ", ") + o;
        WriteScene(name, R"({ "objects": [ )" + list + " ] }");
    }
    // The menu with the manager and a button; two plain levels.
    void WriteStandardScenes(const std::string& managerSettings = "") {
        WriteSceneOf("Menu", {ManagerJson(managerSettings), CanvasJson("Play")});
        WriteSceneOf("1", {CanvasJson("Restart")});
        WriteSceneOf("2", {CanvasJson("Hint")});
    }
    // Loads a scene the way the game does and runs the frame that switches to it.
    void Load(const std::string& name) {
        engine->LoadScene(name);
        Frames(1);
        ASSERT_EQ(engine->ActiveSceneName(), name);
    }

    // The music source: the manager's first audio source.
    Ref<AudioSource> Main() const {
        if (!AudioMaster::instance()) throw std::logic_error("no registered audio manager");
        return AudioMaster::instance()->GetComponent<AudioSource>();
    }
    std::vector<Ref<AudioSource>> Sources() const {
        return AudioMaster::instance()->Object().GetComponentsInChildren<AudioSource>(true);
    }
    const engine::HeadlessMixer::VoiceState& VoiceOf(const Ref<AudioSource>& s) {
        const auto* v = Mixer().Find(s->GetVoice());
        if (!v) throw std::logic_error("source has no voice yet");
        return *v;
    }
    static std::string ClipPath(const Ref<AudioSource>& s) { return s->clip ? s->clip->path : "(none)"; }

    // Every live manager, registered or not.
    size_t LiveManagers() const {
        size_t n = 0;
        for (const auto& root : engine->AllRootObjects())
            n += root->GetComponentsInChildren<AudioMaster>(true).size();
        return n;
    }
    // The object named `name` anywhere in the active scene, inactive ones included.
    engine::SceneObject* Find(const std::string& name) const {
        for (const auto& root : engine->AllRootObjects())
            if (auto* o = FindIn(*root, name)) return o;
        return nullptr;
    }
    static engine::SceneObject* FindIn(engine::SceneObject& o, const std::string& name) {
        if (o.name == name) return &o;
        for (const auto& child : o.Children())
            if (auto* found = FindIn(*child, name)) return found;
        return nullptr;
    }
    size_t ListenersOf(const std::string& buttonName) const {
        engine::SceneObject* o = Find(buttonName);
        if (!o) throw std::logic_error("no object named " + buttonName);
        return o->GetComponent<engine::Button>()->clickListeners.Count();
    }
};

}  // namespace audiomastertest
