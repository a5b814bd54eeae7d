// SPDX-License-Identifier: MIT
// The pause, the settings, the menu's keys and the level's hand-over on the real content,
// headless: what a player does around the levels rather than in them.
#include <gtest/gtest.h>

#include "RealContent.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/core/Engine.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UILayout.h"
#include "game/flow/Credits.h"
#include "game/flow/GameSettings.h"
#include "game/flow/KeyFocus.h"
#include "game/flow/LevelButton.h"
#include "game/flow/LevelFeedback.h"
#include "game/flow/PauseMaster.h"
#include "game/flow/SettingsWindow.h"
#include "game/localization/SwitchLangButton.h"
#include "game/localization/TranslateMaster.h"
#include "game/tiles/Door.h"
#include "game/tiles/MenuDoor.h"
#include "support/FindComponent.h"
#include "support/InputFeed.h"
#include "support/Keyboard.h"
#include "support/TempDir.h"

namespace {

using engine::Key;
using realcontent::kFrame;
using Feed = testsupport::InputFeed;

class AroundTheLevelsTest : public ::testing::Test {
protected:
    AroundTheLevelsTest() { Start(); }
    ~AroundTheLevelsTest() override {
        if (e) e->RemoveSystem(&feed);
        e.reset();
    }
    // A fresh run on the same user folder, as when the game is started again.
    void Start() {
        if (e) e->RemoveSystem(&feed);
        e.reset();
        e = realcontent::MakeEngine(user.Path());
        e->AddSystem(&feed);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) e->RunFrame(kFrame);
    }
    void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }
    void Key(engine::Key k, bool down) {
        feed.next.push_back([this, k, down](engine::Input& in) { keyboard.Set(in, k, down); });
    }
    // Down in one frame, up in the next.
    void Tap(engine::Key k) {
        Key(k, true);
        Frames(1);
        Key(k, false);
        Frames(1);
    }
    void TapAt(engine::SceneObject& o) {
        const engine::Vec2 c = engine::LayoutRect(o, engine::GraphicsDevice::Of(*e).ScreenSize()).Center();
        feed.next.push_back([c](engine::Input& in) {
            in.PendingPointers().push_back({engine::PointerInput::Phase::Down, 0, c});
            in.PendingPointers().push_back({engine::PointerInput::Phase::Up, 0, c});
        });
        Frames(1);
    }
    // The first T in the scene (inactive objects too), or an empty Ref.
    template <class T>
    engine::Ref<T> Find(const std::function<bool(T&)>& which = nullptr) {
        return testsupport::FindComponent<T>(*e, which);
    }
    float PlayerX() { return game::PlayerControls::player()->Object().transform.Position().x; }
    engine::AudioSystem& Audio() { return *e->FindSystem<engine::AudioSystem>(); }
    const engine::HeadlessMixer::VoiceState* MusicVoice() {
        auto source = game::AudioMaster::instance()->Object().GetComponent<engine::AudioSource>();
        return static_cast<engine::HeadlessMixer&>(Audio().GetMixer()).Find(source->GetVoice());
    }
    int FocusedLevel(game::KeyFocus& focus) {
        engine::SceneObject* item = focus.Focused();
        return item && item->GetComponent<game::LevelButton>() ? item->GetComponent<game::LevelButton>()->level : -1;
    }
    // Level 1 is won by walking right into the spikes: holds Right until it is.
    void WinLevel1() {
        e->LoadSceneNow("1");
        Frames(2);
        Key(Key::Right, true);
        for (int i = 0; i < 300 && game::GameMaster::instance()->state != game::GameStates::WIN; ++i) Frames(1);
        ASSERT_EQ(game::GameMaster::instance()->state, game::GameStates::WIN);
    }

    testsupport::TempDir user;
    Feed feed;
    testsupport::Keyboard keyboard;
    std::unique_ptr<engine::Engine> e;
};

TEST_F(AroundTheLevelsTest, PauseStopsTheLevelsDelayAndTheMusicFadeAndResumesWhereItStopped) {
    WinLevel1();
    Key(Key::Right, false);
    Frames(3);  // 0.1 s of the 2 s before the next level, and of the music's fade

    Tap(Key::Escape);
    ASSERT_TRUE(game::PauseMaster::instance()->IsOpen());
    EXPECT_TRUE(e->GamePaused());
    const double pausedAt = e->GetTime().time;
    const float fadingVolume = MusicVoice()->volume;
    ASSERT_GT(fadingVolume, 0.0f);
    ASSERT_LT(fadingVolume, 1.0f);
    Seconds(5);  // far longer than the delay
    EXPECT_EQ(e->GetTime().time, pausedAt);
    EXPECT_EQ(e->ActiveSceneName(), "1");
    EXPECT_EQ(MusicVoice()->volume, fadingVolume) << "the fade waits too";
    EXPECT_TRUE(static_cast<engine::HeadlessMixer&>(Audio().GetMixer()).Paused());

    // Escape again closes the window (its cancel is "resume"): the rest of the delay runs.
    Tap(Key::Escape);
    Frames(1);
    EXPECT_FALSE(game::PauseMaster::instance()->IsOpen());
    EXPECT_FALSE(e->GamePaused());
    Seconds(0.1);
    EXPECT_LT(MusicVoice()->volume, fadingVolume) << "the fade goes on";
    Seconds(1.5);
    EXPECT_EQ(e->ActiveSceneName(), "1") << "the delay goes on from where it stopped, not from the start";
    Seconds(0.4);
    EXPECT_EQ(e->ActiveSceneName(), "2");
}

TEST_F(AroundTheLevelsTest, PausedCharacterTakesNoInputAndTheWindowsButtonsWork) {
    e->LoadSceneNow("1");
    Frames(2);
    // The level's pause button, tapped.
    TapAt(game::PauseMaster::instance()->Object());
    ASSERT_TRUE(game::PauseMaster::instance()->IsOpen());
    const float x = PlayerX();
    const float y = game::PlayerControls::player()->Object().transform.Position().y;
    Tap(Key::Space);  // a jump asked for while paused is not kept for later
    Key(Key::Right, true);
    Seconds(1);
    EXPECT_EQ(PlayerX(), x);

    // Resume by its button: the held key walks from here.
    game::KeyFocus* window = game::KeyFocus::Top();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->Focused()->name, "Resume");
    window->Focused()->GetComponent<engine::Button>()->Click();
    Seconds(0.2);
    EXPECT_NEAR(game::PlayerControls::player()->Object().transform.Position().y, y, 0.05f) << "no jump";
    Seconds(0.3);
    EXPECT_FALSE(e->GamePaused());
    EXPECT_GT(PlayerX(), x + 1);

    // Restart from the pause window: the new level is not paused.
    Key(Key::Right, false);
    Tap(Key::Escape);
    ASSERT_TRUE(e->GamePaused());
    Tap(Key::Down);  // Resume -> Restart
    Tap(Key::Enter);
    Frames(2);
    EXPECT_FALSE(e->GamePaused());
    EXPECT_FALSE(game::PauseMaster::instance()->IsOpen());
    EXPECT_EQ(e->ActiveSceneName(), "1");
    const double t = e->GetTime().time;
    Frames(3);
    EXPECT_GT(e->GetTime().time, t);
}

TEST_F(AroundTheLevelsTest, WalkKeyHeldAcrossTheWinDoesNotCarryIntoTheNextLevel) {
    WinLevel1();
    // Right stays held through the two seconds and the load.
    for (int i = 0; i < 200 && e->ActiveSceneName() != "2"; ++i) Frames(1);
    ASSERT_EQ(e->ActiveSceneName(), "2");
    Seconds(0.3);
    const float spawnX = PlayerX();
    Seconds(1);
    EXPECT_NEAR(PlayerX(), spawnX, 0.01f);

    Key(Key::Right, false);
    Frames(1);
    Key(Key::Right, true);
    Seconds(0.5);
    EXPECT_GT(PlayerX(), spawnX + 1) << "a fresh press walks";
}

TEST_F(AroundTheLevelsTest, LevelStartsWithItsTitleAndEndsWithTheClearedBeat) {
    WinLevel1();
    auto title = Find<game::LevelTitleCard>();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->label->text, "Level 1 · First steps");
    auto beat = Find<game::LevelClearedBeat>();
    ASSERT_TRUE(beat);
    ASSERT_LT(e->GetTime().time, title->showFor + title->fadeFor) << "won while the title shows";
    Frames(1);
    EXPECT_FALSE(title->Object().ActiveInHierarchy()) << "the title makes way for the cleared card";
    Seconds(0.5);
    EXPECT_TRUE(beat->Shown());
    EXPECT_TRUE(beat->card->ActiveInHierarchy());
    EXPECT_EQ(beat->countLabel->text, "1 of 22 levels done");
}

// In Russian the texts the game puts together (the title card, the cleared count) and the
// windows made after the scene's translation pass (the pause window) read in Russian too.
TEST_F(AroundTheLevelsTest, TitleCountAndPauseWindowReadInRussian) {
    e->GetPrefs().SetInt(game::TranslateMaster::PREFS_PROPERTY, 1);
    WinLevel1();
    EXPECT_EQ(Find<game::LevelTitleCard>()->label->text, "Уровень 1 · Первые шаги");
    Seconds(0.5);
    EXPECT_EQ(Find<game::LevelClearedBeat>()->countLabel->text, "Пройдено уровней: 1 из 22");

    e->LoadSceneNow("2");
    Frames(2);
    Tap(Key::Escape);
    ASSERT_TRUE(game::PauseMaster::instance()->IsOpen());
    std::vector<std::string> texts;
    for (auto& root : e->AllRootObjects())
        for (auto& label : root->GetComponentsInChildren<engine::Label>(true)) texts.push_back(label->text);
    for (const char* text : {"Пауза", "Продолжить", "Заново", "Настройки", "Меню"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Resume"), texts.end());

    // Opened again and again, the window's labels are collected once per opening, not piled up.
    const size_t collected = game::TranslateMaster::instance()->textFields.size();
    for (int i = 0; i < 3; ++i) {
        game::PauseMaster::instance()->Resume();
        Frames(2);
        game::PauseMaster::instance()->Open();
        Frames(2);
    }
    EXPECT_EQ(game::TranslateMaster::instance()->textFields.size(), collected);
}

// The settings' language row relabels the open window too, though it was made after the
// scene's translation pass, and the choice is stored.
TEST_F(AroundTheLevelsTest, TheSettingsLanguageRowRelabelsTheOpenWindow) {
    e->LoadSceneNow("Menu");
    Frames(2);
    Find<game::OpenWindowButton>([](auto& b) { return b.Object().name == "SettingsButton"; })
        ->GetComponent<engine::Button>()
        ->Click();
    auto window = Find<game::SettingsWindow>();
    ASSERT_TRUE(window);
    auto russian = Find<game::SwitchLangButton>([&](auto& b) {
        return b.language == game::Languages::RUSSIAN && b.Object().template GetComponentInParent<game::SettingsWindow>();
    });
    ASSERT_TRUE(russian) << "no language row in the settings";
    russian->GetComponent<engine::Button>()->Click();
    Frames(1);
    std::vector<std::string> texts;
    for (auto& label : window->Object().GetComponentsInChildren<engine::Label>(true)) texts.push_back(label->text);
    for (const char* text : {"Настройки", "Музыка", "Язык", "Назад"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    EXPECT_EQ(e->GetPrefs().GetInt(game::TranslateMaster::PREFS_PROPERTY), 1);
}

// Texts put together from a format follow a change of language in the same frame, like the
// table's whole texts: the menu's count after a tap on its language button, and the level's
// title card after a change in the pause window's settings.
TEST_F(AroundTheLevelsTest, TextsBuiltFromAFormatFollowALanguageChangeAtOnce) {
    e->GetPrefs().SetInt(game::LevelMaster::LAST_OPENED_LEVEL_PROP, 3);
    e->LoadSceneNow("Menu");
    Frames(2);
    auto won = Find<game::LevelsWonLabel>()->GetComponent<engine::Label>();
    ASSERT_EQ(won->text, "Levels won: 3 of 22");
    auto russian = Find<game::SwitchLangButton>([](auto& b) { return b.language == game::Languages::RUSSIAN; });
    ASSERT_TRUE(russian);
    TapAt(russian->Object());
    EXPECT_EQ(won->text, "Пройдено уровней: 3 из 22");

    e->LoadSceneNow("1");
    Frames(2);
    auto title = Find<game::LevelTitleCard>();
    ASSERT_EQ(title->label->text, "Уровень 1 · Первые шаги");
    Tap(Key::Escape);
    Find<game::OpenWindowButton>([](auto& b) { return b.Object().name == "Settings"; })
        ->template GetComponent<engine::Button>()
        ->Click();
    auto english = Find<game::SwitchLangButton>([](auto& b) {
        return b.language == game::Languages::ENGLISH && b.Object().template GetComponentInParent<game::SettingsWindow>();
    });
    ASSERT_TRUE(english);
    english->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(title->label->text, "Level 1 · First steps");
}

TEST_F(AroundTheLevelsTest, MenuFocusWalksTheOpenLevelsOnlyAndEnterOpensOne) {
    e->GetPrefs().SetInt(game::LevelMaster::LAST_OPENED_LEVEL_PROP, 9);
    e->LoadSceneNow("Menu");
    Frames(2);
    game::KeyFocus* menu = game::KeyFocus::Top();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->frame->ActiveSelf()) << "no ring until a key is used";
    EXPECT_EQ(FocusedLevel(*menu), 10) << "starts on the level to play next";

    struct Step {
        engine::Key key;
        int focused;
    };
    // Rows of 8: 1-8, 9-16, then 17-22 from the second column. 11 and up are locked. Below
    // the levels lie the language choices (no level: -1).
    const std::vector<Step> steps = {
        {Key::Right, 10},  // the first key only shows the ring
        {Key::Right, 10},  // 11 is locked
        {Key::Left, 9},  {Key::Up, 1},    {Key::Left, 1},  {Key::Right, 2},
        {Key::Down, 10}, {Key::Down, -1},  // 17 and 18 are locked: the languages' row
        {Key::Up, 10},   {Key::Up, 2},
    };
    for (const Step& s : steps) {
        Tap(s.key);
        EXPECT_EQ(FocusedLevel(*menu), s.focused) << "after key " << static_cast<int>(s.key);
    }
    EXPECT_TRUE(menu->frame->ActiveSelf());
    Tap(Key::Enter);
    Frames(2);
    EXPECT_EQ(e->ActiveSceneName(), "2");
}

TEST_F(AroundTheLevelsTest, LockedLevelShakesWithTheClickAndTheMenuCountsLevelsWon) {
    e->GetPrefs().SetInt(game::LevelMaster::LAST_OPENED_LEVEL_PROP, 3);
    e->LoadSceneNow("Menu");
    Frames(2);
    auto locked = Find<game::LevelButton>([](game::LevelButton& b) { return b.level == 12; });
    ASSERT_TRUE(locked);
    const engine::Vec3 rest = locked->Object().transform.LocalPosition();
    const auto clicks = static_cast<engine::HeadlessMixer&>(Audio().GetMixer()).TotalPlays();
    TapAt(locked->Object());
    EXPECT_TRUE(locked->Shaking());
    EXPECT_EQ(static_cast<engine::HeadlessMixer&>(Audio().GetMixer()).TotalPlays(), clicks + 1) << "the click";
    Seconds(0.1);
    EXPECT_NE(locked->Object().transform.LocalPosition().x, rest.x);
    Seconds(0.5);
    EXPECT_FALSE(locked->Shaking());
    EXPECT_EQ(locked->Object().transform.LocalPosition().x, rest.x);
    EXPECT_EQ(e->ActiveSceneName(), "Menu") << "and nothing loads";

    auto won = Find<game::LevelsWonLabel>();
    ASSERT_TRUE(won);
    EXPECT_EQ(won->GetComponent<engine::Label>()->text, "Levels won: 3 of 22");
}

// Down and Up take every row of the settings in turn, Tab and Shift+Tab every control in
// reading order, round and round.
TEST_F(AroundTheLevelsTest, SettingsFocusStepsThroughEveryRowInOrder) {
    e->LoadSceneNow("Menu");
    Frames(2);
    // From the menu's levels up to its corner buttons, which the keys reach too.
    game::KeyFocus* menu = game::KeyFocus::Top();
    ASSERT_NE(menu, nullptr);
    Tap(Key::Up);  // shows the ring on level 1
    Tap(Key::Up);
    ASSERT_EQ(menu->Focused()->name, "SettingsButton");
    Tap(Key::Enter);
    game::KeyFocus* window = game::KeyFocus::Top();
    ASSERT_NE(window, menu);
    ASSERT_TRUE(window->GetComponent<game::SettingsWindow>());
    const auto focused = [&] {
        engine::SceneObject* item = window->Focused();
        return item ? item->name : std::string("none");
    };
    // Rows top to bottom; Down and Up land in the next row that way, on the control nearest
    // across.
    const std::vector<std::vector<std::string>> rows = {
        {"Music slider"}, {"Effects slider"},       {"Full screen"},    {"Smooth motion"},
        {"Timer"},        {"English", "Russian"}, {"Clear progress"}, {"Credits", "Accessibility", "Back"}};
    const auto inRow = [&](size_t r) {
        const std::vector<std::string>& row = rows[r];
        return std::find(row.begin(), row.end(), focused()) != row.end();
    };
    ASSERT_TRUE(inRow(0)) << focused();
    for (size_t r = 1; r < rows.size(); ++r) {
        Tap(Key::Down);
        EXPECT_TRUE(inRow(r)) << "Down to row " << r << " reached " << focused();
    }
    EXPECT_EQ(focused(), "Accessibility") << "nearest across from Clear progress";
    Tap(Key::Down);
    EXPECT_EQ(focused(), "Accessibility") << "the last row stays";
    for (size_t r = rows.size() - 1; r-- > 0;) {
        Tap(Key::Up);
        EXPECT_TRUE(inRow(r)) << "Up to row " << r << " reached " << focused();
    }

    std::vector<std::string> all;
    for (engine::SceneObject* item : window->Items()) all.push_back(item->name);
    for (size_t i = 1; i <= all.size(); ++i) {
        Tap(Key::Tab);
        EXPECT_EQ(focused(), all[i % all.size()]) << "Tab, step " << i;
    }
    Key(Key::Shift, true);
    for (size_t i = all.size(); i-- > 0;) {
        Tap(Key::Tab);
        EXPECT_EQ(focused(), all[i]) << "Shift+Tab";
    }
    Key(Key::Shift, false);
    Tap(Key::Enter);  // on the music bar: nothing to press, nothing closes
    EXPECT_EQ(game::KeyFocus::Top(), window);
}

// The ring around a focused slider takes in its knob, which stands half its width past the
// bar at either end of its travel: a ring drawn round the bar alone cut through it at 100 %.
TEST_F(AroundTheLevelsTest, TheFocusRingTakesInASlidersKnobAtEitherEnd) {
    e->LoadSceneNow("Menu");
    Frames(2);
    Tap(Key::Up);
    Tap(Key::Up);
    Tap(Key::Enter);
    game::KeyFocus* window = game::KeyFocus::Top();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->Focused()->name, "Music slider");
    auto slider = window->Focused()->GetComponent<engine::Slider>();
    ASSERT_TRUE(slider && slider->handleRect);
    const engine::Vec2 screen = engine::GraphicsDevice::Of(*e).ScreenSize();
    for (float value : {0.0f, 1.0f}) {
        slider->SetValue(value);
        Frames(1);
        const engine::ScreenRect ring = engine::LayoutRect(*window->frame, screen);
        const engine::ScreenRect knob = engine::LayoutRect(slider->handleRect->Object(), screen);
        EXPECT_LE(ring.x, knob.x) << "value " << value;
        EXPECT_GE(ring.x + ring.w, knob.x + knob.w) << "value " << value;
        EXPECT_LE(ring.y, knob.y) << "value " << value;
        EXPECT_GE(ring.y + ring.h, knob.y + knob.h) << "value " << value;
    }
}

// The settings' Credits button is the ordinary way to the credits, by keys alone too; Escape
// or the pad's B leaves them for the menu, whose secret door stays shut.
TEST_F(AroundTheLevelsTest, TheSettingsLeadToTheCreditsAndEscapeOrBLeavesThem) {
    const std::vector<std::function<void()>> leaves = {
        [&] { Tap(Key::Escape); },
        [&] {
            feed.next.push_back([](engine::Input& in) { in.SetButton("Cancel", engine::Input::kGamepadSource, true); });
            Frames(1);
            feed.next.push_back([](engine::Input& in) { in.SetButton("Cancel", engine::Input::kGamepadSource, false); });
            Frames(1);
        },
    };
    for (size_t i = 0; i < leaves.size(); ++i) {
        SCOPED_TRACE(i == 0 ? "Escape" : "the pad's B");
        e->LoadSceneNow("Menu");
        Frames(2);
        for (engine::Key k : {Key::Up, Key::Up, Key::Enter}) Tap(k);  // level 1, then the settings button
        ASSERT_TRUE(Find<game::SettingsWindow>());
        // Down to the bottom row, where Down stays, whatever rows lie between.
        for (int row = 0; row < 10; ++row) Tap(Key::Down);
        ASSERT_EQ(game::KeyFocus::Top()->Focused()->name, "Accessibility");
        Tap(Key::Left);
        ASSERT_EQ(game::KeyFocus::Top()->Focused()->name, "Credits");
        Tap(Key::Enter);
        Frames(1);
        ASSERT_EQ(e->ActiveSceneName(), "Credits");

        leaves[i]();
        Frames(1);
        ASSERT_EQ(e->ActiveSceneName(), "Menu");
        EXPECT_FALSE(Find<game::MenuDoor>()->door->isOpen()) << "the door keeps its secret";
    }

    // From a level's pause window the same button leaves the level, and the pause with it.
    e->LoadSceneNow("1");
    Frames(2);
    Tap(Key::Escape);
    Find<game::OpenWindowButton>([](auto& b) { return b.Object().name == "Settings"; })
        ->template GetComponent<engine::Button>()
        ->Click();
    Find<game::CreditsButton>()->template GetComponent<engine::Button>()->Click();
    Frames(2);
    ASSERT_EQ(e->ActiveSceneName(), "Credits");
    EXPECT_FALSE(e->GamePaused());
    const double t = e->GetTime().time;
    Frames(2);
    EXPECT_GT(e->GetTime().time, t) << "the credits' scenery moves";
}

TEST_F(AroundTheLevelsTest, EscapeInTheMenuAsksBeforeQuitting) {
    e->LoadSceneNow("Menu");
    Frames(2);
    game::KeyFocus* menu = game::KeyFocus::Top();
    Tap(Key::Escape);
    game::KeyFocus* question = game::KeyFocus::Top();
    ASSERT_NE(question, menu);
    EXPECT_EQ(question->Focused()->name, "No") << "the safe answer first";
    Tap(Key::Escape);  // Escape is "no"
    Frames(1);
    EXPECT_EQ(game::KeyFocus::Top(), menu);
    EXPECT_FALSE(e->QuitRequested());

    Tap(Key::Escape);
    Tap(Key::Left);
    ASSERT_EQ(game::KeyFocus::Top()->Focused()->name, "Yes");
    Tap(Key::Enter);
    EXPECT_TRUE(e->QuitRequested());
}

// The bars show what is stored, in the menu's settings and in the pause window's, from the
// first frame they are open: a bar at 100 % over a muted music would let one Left press
// set it to 90.
TEST_F(AroundTheLevelsTest, SettingsBarsShowTheStoredVolumesInBothWindows) {
    struct Case {
        int music, effects;
    };
    const std::vector<Case> cases = {{0, 21}, {21, 100}, {100, 0}};
    const auto openSettings = [&](const std::string& from) {
        e->LoadSceneNow(from == "menu" ? "Menu" : "1");
        Frames(2);
        if (from == "pause") {
            Tap(Key::Escape);
            EXPECT_TRUE(game::PauseMaster::instance()->IsOpen());
        }
        auto button = Find<game::OpenWindowButton>([&](auto& b) {
            return b.Object().ActiveInHierarchy() && (b.Object().name == "SettingsButton" || b.Object().name == "Settings");
        });
        EXPECT_TRUE(button) << from;
        if (button) button->template GetComponent<engine::Button>()->Click();
        return Find<game::SettingsWindow>();
    };
    for (const Case& c : cases) {
        for (const std::string from : {"menu", "pause"}) {
            SCOPED_TRACE(from + " " + std::to_string(c.music) + "/" + std::to_string(c.effects));
            e->GetPrefs().SetInt(game::GameSettings::MUSIC_VOLUME_PROP, c.music);
            e->GetPrefs().SetInt(game::GameSettings::SFX_VOLUME_PROP, c.effects);
            Start();
            auto window = openSettings(from);
            ASSERT_TRUE(window);
            EXPECT_FLOAT_EQ(window->musicSlider->Value(), c.music / 100.0f);
            EXPECT_FLOAT_EQ(window->effectsSlider->Value(), c.effects / 100.0f);
            // What the player sees: the fill ends at the value.
            EXPECT_FLOAT_EQ(window->musicSlider->template GetComponent<engine::Slider>()->fillRect->anchorMax.x,
                            c.music / 100.0f);
            Frames(1);
            // One step down from the stored value, not from a full bar.
            window->musicSlider->Step(-game::KeyFocus::kSliderStep);
            EXPECT_EQ(e->GetPrefs().GetInt(game::GameSettings::MUSIC_VOLUME_PROP), std::max(0, c.music - 10));
        }
    }
}

// F11 and Alt+Enter are the window's keys: the window reports the new state to the device,
// as here, and the game stores it like the settings' own button, also with the settings
// open (whose next change must not store the old state back).
TEST_F(AroundTheLevelsTest, FullScreenChangedByTheWindowIsStored) {
    e->LoadSceneNow("1");
    Frames(2);
    engine::GraphicsDevice& device = engine::GraphicsDevice::Of(*e);
    device.SetFullScreenState(true);
    EXPECT_EQ(e->GetPrefs().GetInt(game::GameSettings::FULLSCREEN_PROP), 1);

    Tap(Key::Escape);
    Find<game::OpenWindowButton>([](auto& b) { return b.Object().name == "Settings"; })
        ->template GetComponent<engine::Button>()
        ->Click();
    auto window = Find<game::SettingsWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->fullScreenLabel->text, "On");
    device.SetFullScreenState(false);
    EXPECT_EQ(window->fullScreenLabel->text, "Off");
    window->musicSlider->Step(-0.1f);
    EXPECT_EQ(e->GetPrefs().GetInt(game::GameSettings::FULLSCREEN_PROP), 0);

    device.SetFullScreenState(true);
    Start();
    e->LoadSceneNow("Menu");
    EXPECT_TRUE(engine::GraphicsDevice::Of(*e).FullScreen()) << "the next start opens in full screen";
}

TEST_F(AroundTheLevelsTest, SettingsAreHeardAtOnceStoredAndReadBackAtTheNextStart) {
    e->LoadSceneNow("Menu");
    Frames(2);
    EXPECT_EQ(Audio().BusVolume(engine::AudioBus::Music), 1.0f);
    const float menuVolume = MusicVoice()->volume;

    auto open = Find<game::OpenWindowButton>([](auto& b) { return b.Object().name == "SettingsButton"; });
    ASSERT_TRUE(open);
    open->GetComponent<engine::Button>()->Click();
    auto window = Find<game::SettingsWindow>();
    ASSERT_TRUE(window);
    // A press a quarter of the way along the music bar, dragged to 30%, then let go.
    const engine::ScreenRect bar =
        engine::LayoutRect(window->musicSlider->Object(), engine::GraphicsDevice::Of(*e).ScreenSize());
    const float y = bar.y + bar.h / 2;
    feed.next.push_back([&](engine::Input& in) {
        in.PendingPointers().push_back({engine::PointerInput::Phase::Down, 0, {bar.x + bar.w * 0.25f, y}});
    });
    Frames(1);
    EXPECT_NEAR(Audio().BusVolume(engine::AudioBus::Music), 0.25f, 1e-3f);
    EXPECT_FALSE(e->GetPrefs().HasKey(game::GameSettings::MUSIC_VOLUME_PROP)) << "stored when let go";
    feed.next.push_back([&](engine::Input& in) {
        in.PendingPointers().push_back({engine::PointerInput::Phase::Drag, 0, {bar.x + bar.w * 0.3f, y}});
        in.PendingPointers().push_back({engine::PointerInput::Phase::Up, 0, {bar.x + bar.w * 0.3f, y}});
    });
    window->effectsSlider->Step(-0.5f);  // as the focus moves it: Left five times
    Frames(1);
    EXPECT_FLOAT_EQ(Audio().BusVolume(engine::AudioBus::Music), 0.3f);
    EXPECT_FLOAT_EQ(Audio().BusVolume(engine::AudioBus::Effects), 0.5f);
    EXPECT_FLOAT_EQ(MusicVoice()->volume, menuVolume * 0.3f) << "the playing music follows at once";
    window->ToggleFullScreen();
    EXPECT_TRUE(engine::GraphicsDevice::Of(*e).FullScreen());
    EXPECT_EQ(engine::GraphicsDevice::Of(*e).TargetFrameRate(), 30);
    window->ToggleSmoothMotion();
    EXPECT_EQ(engine::GraphicsDevice::Of(*e).TargetFrameRate(), 60) << "paced so from the next frame";
    EXPECT_EQ(window->smoothMotionLabel->text, "On");
    EXPECT_EQ(e->GetPrefs().GetInt(game::GameSettings::SMOOTH_MOTION_PROP), 1);
    EXPECT_EQ(e->GetPrefs().GetInt(game::GameSettings::MUSIC_VOLUME_PROP), 30);
    EXPECT_EQ(e->GetPrefs().GetInt(game::GameSettings::SFX_VOLUME_PROP), 50);
    EXPECT_EQ(e->GetPrefs().GetInt(game::GameSettings::FULLSCREEN_PROP), 1);

    // The next start, from a level: the stored settings, before the first frame.
    Start();
    e->LoadSceneNow("3");
    EXPECT_FLOAT_EQ(Audio().BusVolume(engine::AudioBus::Music), 0.3f);
    EXPECT_FLOAT_EQ(Audio().BusVolume(engine::AudioBus::Effects), 0.5f);
    EXPECT_TRUE(engine::GraphicsDevice::Of(*e).FullScreen());
    Frames(1);
    EXPECT_EQ(engine::GraphicsDevice::Of(*e).TargetFrameRate(), 60);

    // A damaged value falls back to its default; the good ones stay, and so does the progress.
    e->GetPrefs().SetInt(game::LevelMaster::LAST_OPENED_LEVEL_PROP, 4);
    e->GetPrefs().SetInt(game::GameSettings::MUSIC_VOLUME_PROP, 250);
    e->GetPrefs().SetInt(game::GameSettings::SMOOTH_MOTION_PROP, 7);
    Start();
    e->LoadSceneNow("Menu");
    Frames(1);
    EXPECT_EQ(engine::GraphicsDevice::Of(*e).TargetFrameRate(), 30);
    EXPECT_FLOAT_EQ(Audio().BusVolume(engine::AudioBus::Music), 1.0f);
    EXPECT_FLOAT_EQ(Audio().BusVolume(engine::AudioBus::Effects), 0.5f);
    EXPECT_EQ(e->GetPrefs().GetInt(game::LevelMaster::LAST_OPENED_LEVEL_PROP), 4);
}

}  // namespace
