// SPDX-License-Identifier: MIT
// The click sound on user-interface buttons.
#include "AudioMasterFixture.h"

namespace audiomastertest {
namespace {

class AudioMasterClickTest : public AudioMasterFixture {
protected:
    // Buttons reached and not reached by the scene-wide pass: on a canvas root, under an
    // inactive panel, on the canvas root itself, the tagged game controls, and a button on a
    // root without a canvas.
    static std::string ButtonsJson(const std::string& prefix) {
        return R"({ "name": ")" + prefix + R"(Canvas", "components": [ { "type": "Canvas" } ], "children": [
                     { "name": ")" + prefix + R"(Play", "components": [ { "type": "Button" } ] },
                     { "name": "Panel", "active": false, "children": [
                         { "name": ")" + prefix + R"(Hidden", "components": [ { "type": "Button" } ] } ] },
                     { "name": ")" + prefix + R"(Left", "tag": "UIControls", "components": [ { "type": "Button" } ] } ] },
                   { "name": ")" + prefix + R"(Bar", "components": [ { "type": "Canvas" }, { "type": "Button" } ] },
                   { "name": "World", "children": [
                     { "name": ")" + prefix + R"(Loose", "components": [ { "type": "Button" } ] } ] })";
    }
    void ExpectListeners(const std::string& prefix, size_t reached) {
        for (const char* name : {"Play", "Hidden", "Bar"})
            EXPECT_EQ(ListenersOf(prefix + name), reached) << prefix + name;
        EXPECT_EQ(ListenersOf(prefix + "Left"), 0u) << "the on-screen controls stay silent";
        EXPECT_EQ(ListenersOf(prefix + "Loose"), 0u) << "not under a canvas root";
    }
};

// The menu's buttons are reached twice, by the manager's creation and by the notification
// of the same load; a level's buttons once.
TEST_F(AudioMasterClickTest, CanvasButtonsGetTheClickExceptTheOnScreenControls) {
    WriteSceneOf("Menu", {ManagerJson(), ButtonsJson("Menu")});
    WriteSceneOf("1", {ButtonsJson("Level")});
    engine->LoadSceneNow("Menu");
    ExpectListeners("Menu", 2);
    Load("1");
    ExpectListeners("Level", 1);

    Find("LevelPlay")->GetComponent<engine::Button>()->Click();
    Frames(1);
    auto sources = Sources();
    ASSERT_EQ(sources.size(), 2u) << "the music and the click";
    EXPECT_EQ(ClipPath(sources[1]), "sounds/click.wav");
    EXPECT_EQ(VoiceOf(sources[1]).plays, 1u);
}

TEST_F(AudioMasterClickTest, DoubleListenedMenuButtonSoundsOneClick) {
    WriteSceneOf("Menu", {ManagerJson(), ButtonsJson("Menu")});
    engine->LoadSceneNow("Menu");
    Frames(1);
    ASSERT_EQ(ListenersOf("MenuPlay"), 2u);
    Find("MenuPlay")->GetComponent<engine::Button>()->Click();
    Frames(1);
    auto sources = Sources();
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(VoiceOf(sources[1]).plays, 1u) << "the second listener restarted the same click";
}

// A window built after the load, as the popup queue makes them, including the window's
// own button and an inactive one.
TEST_F(AudioMasterClickTest, AddClickToButtonsCoversAWindowCreatedLater) {
    WriteSceneOf("Menu", {ManagerJson()});
    WriteTemplate("Window", R"({ "name": "Window", "components": [ { "type": "Button" } ], "children": [
        { "name": "Close", "components": [ { "type": "Button" } ] },
        { "name": "Skip", "active": false, "components": [ { "type": "Button" } ] },
        { "name": "Jump", "tag": "UIControls", "components": [ { "type": "Button" } ] } ] })");
    engine->LoadSceneNow("Menu");
    const auto window = engine->Instantiate(engine::ContentLoader::Of(*engine).LoadTemplate("Window"), {}, 0);
    EXPECT_EQ(ListenersOf("Close"), 0u) << "nothing before the request";

    AudioMaster::instance()->AddClickToButtons(*window);
    for (const char* name : {"Window", "Close", "Skip"}) EXPECT_EQ(ListenersOf(name), 1u) << name;
    EXPECT_EQ(ListenersOf("Jump"), 0u);
}

}  // namespace
}  // namespace audiomastertest
