// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "SoundFiles.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/audio/RegisterAudio.h"
#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "engine/setup/DefaultServices.h"
#include "support/SceneError.h"
#include "support/TempDir.h"

namespace {

using engine::AudioSource;

// Checks that AudioSource components written as scene JSON come out with the clip and settings
// given there, and that an unusable clip stops the load with an error. The fixture registers the
// audio types, fills a temporary content folder and joins an engine to a headless mixer. The tests
// then load a scene from that folder and inspect its sources, or search the error text.
class AudioContentTest : public ::testing::Test {
protected:
    AudioContentTest() {
        engine::RegisterAudio(engine::Registry::Of(engine));
        dir.Write("sounds/menu.wav", audiotest::WavBytes({.rate = 8000, .frames = 8000}));
        dir.Write("sounds/notes.txt", "not a sound");
    }
    static std::string Scene(const std::string& components) {
        return R"({ "objects": [ { "name": "AudioMaster", "components": [ )" + components + " ] } ] }";
    }
    void WriteScene(const std::string& components) { dir.Write("scenes/Menu.json", Scene(components)); }

    // Declaration order matters: the engine is built from the folder's path and the audio system
    // from the engine, and they are destroyed in reverse.
    testsupport::TempDir dir;
    engine::Engine engine{engine::DefaultServices(dir.Path())};
    engine::AudioSystem audio{engine, std::make_unique<engine::HeadlessMixer>()};
};

TEST_F(AudioContentTest, SettingsComeFromTheSceneFile) {
    WriteScene(R"({ "type": "AudioSource", "clip": "sounds/menu.wav", "volume": 0.5, "loop": true, "playOnAwake": true },
                  { "type": "AudioSource", "clip": null })");
    engine.LoadSceneNow("Menu");
    auto sources = engine.ActiveScene()->RootObjects().front()->GetComponentsInChildren<AudioSource>();
    ASSERT_EQ(sources.size(), 2u);
    const auto& music = sources[0];
    EXPECT_EQ(music->clip->path, "sounds/menu.wav");
    EXPECT_DOUBLE_EQ(music->clip->length, 1.0);
    EXPECT_TRUE(music->loop);
    EXPECT_TRUE(music->IsPlaying()) << "played on creation";
    // The voice is looked up only after a frame has run, since the mixer learns of a started
    // source in the audio step, not in Play itself.
    engine.RunFrame(1.0f / 30);
    const auto* voice = static_cast<engine::HeadlessMixer&>(audio.GetMixer()).Find(music->GetVoice());
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->volume, 0.5f);

    // The second source names no volume or playOnAwake, so it shows the defaults.
    const auto& quiet = sources[1];
    EXPECT_EQ(quiet->clip, nullptr);
    EXPECT_EQ(quiet->volume, 1.0f);
    EXPECT_FALSE(quiet->playOnAwake);
    EXPECT_FALSE(quiet->IsPlaying());
}

TEST_F(AudioContentTest, BadClipsStopTheLoadNamingFileAndSetting) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"("sounds/missing.wav")", "no such file: "},
        {R"("../outside.wav")", "inside the content folder"},
        {R"("sounds/notes.txt")", "sounds/notes.txt: neither a WAV (RIFF/WAVE) nor an Ogg file"},
        {"3", "expected a sound clip path"},
    };
    // Each clip is spliced in as raw JSON, so paths carry their own quotes and the bare 3 arrives
    // as a number.
    for (const auto& [clip, fault] : cases) {
        SCOPED_TRACE(clip);
        const std::string error = testsupport::SceneError(engine,
                                                          Scene(R"({ "type": "AudioSource", "clip": )" + clip + " }"));
        EXPECT_NE(error.find("scenes/broken.json: objects/AudioMaster (AudioSource).clip"), std::string::npos) << error;
        EXPECT_NE(error.find(fault), std::string::npos) << error;
    }
}

}  // namespace
