// SPDX-License-Identifier: MIT
// The game's real levels, played headless on the repository's content: each recorded
// solution must win its level and lead on to the next one, doing nothing must not win,
// the screen's controls must leave the action free, and the character must jump exactly
// as high as the levels are built for.
#include <gtest/gtest.h>

#include "RealContent.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/Demo.h"
#include "app/Options.h"
#include "app/Runner.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/headless/Replay.h"
#include "engine/headless/ReplayInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteResource.h"
#include "engine/services/FilePrefs.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/OnScreenControl.h"
#include "engine/ui/UILayout.h"
#include "game/audio/AudioMaster.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GameSettings.h"
#include "game/tiles/TouchDoor.h"
#include "game/tiles/TapDestroyTile.h"
#include "game/tiles/TapActivateTile.h"
#include "game/flow/LevelButton.h"
#include "game/flow/LevelMaster.h"
#include "game/flow/PlayerControls.h"
#include "game/hazards/RifleScope.h"
#include "support/TempDir.h"

namespace {

using realcontent::kContent;
using realcontent::kFrame;
// The top of every level's floor: what lies lower is ground, not action.
constexpr float kFloorTop = -3.5f;

std::filesystem::path ReplayOf(int level) { return kContent / "replays" / (std::to_string(level) + ".replay"); }

std::vector<int> RecordedLevels() {
    std::vector<int> levels;
    for (int n = 1; n <= game::LevelMaster::lastLevel; ++n)
        if (std::filesystem::is_regular_file(ReplayOf(n))) levels.push_back(n);
    return levels;
}

std::vector<std::string> LevelScenes() {
    std::vector<std::string> scenes;
    for (int n = 1; n <= game::LevelMaster::lastLevel; ++n)
        if (std::filesystem::is_regular_file(kContent / "scenes" / (std::to_string(n) + ".json")))
            scenes.push_back(std::to_string(n));
    return scenes;
}

// A headless engine as `splatform --headless` builds it, on the real content, with
// preferences in a directory of the test's own.
class RealContentTest : public ::testing::Test {
protected:
    void MakeEngine(std::vector<engine::ReplayEvent> events = {}) {
        e = realcontent::MakeEngine(userDir.Path(), std::move(events));
    }
    void Frame() { e->RunFrame(kFrame); }
    double Now() const { return e->GetTime().time; }
    int StoredProgress() const { return e->GetPrefs().GetInt(game::LevelMaster::LAST_OPENED_LEVEL_PROP); }
    static bool Won() {
        const auto& gm = game::GameMaster::instance();
        return gm && gm->state == game::GameStates::WIN;
    }

    testsupport::TempDir userDir;
    std::unique_ptr<engine::Engine> e;
};

// What is drawn where the "Level cleared!" card lies, as "Card under Rule" (the card's own
// parts and what holds it aside); nothing until the card shows. At the headless screen's size.
std::optional<std::vector<std::string>> WhatMeetsTheClearedCard(const engine::Engine& e) {
    const engine::Vec2 size{1280, 720};
    const std::vector<engine::UIElement> all = engine::CollectUIElements(e.AllRootObjects(), size);
    const auto card = std::find_if(all.begin(), all.end(), [](const engine::UIElement& el) {
        return el.object->name == "Card" && el.object->Parent() && el.object->Parent()->name == "ClearedBeat";
    });
    if (card == all.end()) return std::nullopt;
    const auto draws = [](const engine::SceneObject& o) {
        if (auto image = o.GetComponent<engine::Image>()) return image->enabled && image->color.a > 0;
        if (auto label = o.GetComponent<engine::Label>()) return label->enabled && !label->text.empty();
        return false;
    };
    const auto within = [](const engine::SceneObject* o, const engine::SceneObject* in) {
        for (; o; o = o->Parent())
            if (o == in) return true;
        return false;
    };
    std::vector<std::string> met;
    for (const engine::UIElement& el : all) {
        if (within(el.object, card->object) || within(card->object, el.object) || !draws(*el.object)) continue;
        const engine::ScreenRect& a = el.rect;
        const engine::ScreenRect& b = card->rect;
        if (a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h)
            met.push_back("Card meets " + el.object->name +
                          (el.object->Parent() ? " of " + el.object->Parent()->name : ""));
    }
    return met;
}

// --- playthroughs ---------------------------------------------------------------------

class LevelPlaythroughTest : public RealContentTest, public ::testing::WithParamInterface<int> {
protected:
    // As a tap on the level's button in the menu does.
    void StartLevel(std::vector<engine::ReplayEvent> events) {
        MakeEngine(std::move(events));
        game::LevelMaster::LoadLevel(GetParam());
        Frame();
        ASSERT_EQ(e->ActiveSceneName(), std::to_string(GetParam()));
    }
};

TEST_P(LevelPlaythroughTest, RecordedSolutionWinsAndTheNextLevelFollowsTwoSecondsLater) {
    const int level = GetParam();
    std::vector<engine::ReplayEvent> events = engine::LoadReplayFile(ReplayOf(level).string());
    ASSERT_FALSE(events.empty());
    const double giveUp = events.back().time + 3;  // as long as a headless run of the replay lasts
    ASSERT_NO_FATAL_FAILURE(StartLevel(std::move(events)));
    while (!Won() && Now() < giveUp) Frame();
    ASSERT_TRUE(Won()) << "level " << level << " is not won " << giveUp << " s into its replay";
    const double wonAt = Now();
    EXPECT_EQ(StoredProgress(), level);
    EXPECT_EQ(game::LevelMaster::lastOpenedLevel(), level);

    // The win reads: once the "Level cleared!" card shows, nothing else is drawn where it lies.
    bool cardSeen = false;
    while (!e->SceneLoadPending() && Now() < wonAt + 3) {
        EXPECT_EQ(e->ActiveSceneName(), std::to_string(level));
        if (const auto met = WhatMeetsTheClearedCard(*e); met && !cardSeen) {
            cardSeen = true;
            EXPECT_EQ(*met, std::vector<std::string>{}) << "level " << level;
        }
        Frame();
    }
    EXPECT_TRUE(cardSeen) << "no cleared card after the win";
    if (level == game::LevelMaster::lastLevel) {
        EXPECT_FALSE(e->SceneLoadPending()) << "the last level loads no other";
        return;
    }
    ASSERT_TRUE(e->SceneLoadPending()) << "no level is loaded after level " << level << " is won";
    EXPECT_EQ(e->PendingSceneName(), std::to_string(level + 1));
    EXPECT_GE(Now() - wonAt, 2.0 - 1e-6);
    EXPECT_LT(Now() - wonAt, 2.0 + kFrame);
}

TEST_P(LevelPlaythroughTest, IdlingForAMinuteDoesNotWin) {
    ASSERT_NO_FATAL_FAILURE(StartLevel({}));
    while (Now() < 60) Frame();
    EXPECT_FALSE(Won());
    EXPECT_TRUE(game::PlayerControls::player()) << "the character died of idling";
    EXPECT_EQ(StoredProgress(), 0);
    EXPECT_FALSE(e->SceneLoadPending());
}

INSTANTIATE_TEST_SUITE_P(Recorded, LevelPlaythroughTest, ::testing::ValuesIn(RecordedLevels()),
                         [](const auto& p) { return "Level" + std::to_string(p.param); });

// --demo: the recorded levels one after another, from the menu's level 1 on, as a player goes.
TEST_F(RealContentTest, DemoPlaysEveryRecordedLevelInOrder) {
    const std::vector<int> recorded = RecordedLevels();
    ASSERT_FALSE(recorded.empty());
    app::Options o;
    o.dataDir = kContent.string();
    o.userDir = userDir.Path().string();
    ::testing::internal::CaptureStdout();
    const int code = app::RunDemo(o);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);

    // Recorded levels from 1 on without a gap are played; the first gap ends the demo.
    std::string expected;
    int last = 0;
    for (int n : recorded) {
        if (n != last + 1) break;
        expected += "Level " + std::to_string(n) + " won\n";
        last = n;
    }
    // The game's own log lines ("PlayMario" from a prize block) share standard output.
    std::istringstream lines(out);
    std::string progress;
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("Level ")) progress += line + "\n";
    EXPECT_EQ(progress, expected);
    // Played to the end, the game ends in the last level's scene, once.
    if (last == game::LevelMaster::lastLevel) {
        const std::string won = "Level " + std::to_string(last) + " won\n";
        ASSERT_NE(out.find(won), std::string::npos);
        EXPECT_EQ(out.substr(out.find(won) + won.size()), "Gameover\n");
    }
    engine::FilePrefs prefs(userDir.Path());
    EXPECT_EQ(prefs.GetInt(game::LevelMaster::LAST_OPENED_LEVEL_PROP), last);
}

// --- the screen ------------------------------------------------------------------------

struct Screen {
    const char* name;
    engine::Vec2 size;
};
void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }
// From 4:3 to 21:9, and the narrow windows a desktop allows down to its minimum width.
const Screen kScreens[] = {{"Tablet4x3", {1440, 1080}}, {"Desktop16x9", {1280, 720}}, {"Phone20x9", {2400, 1080}},
                           {"Wide21x9", {2560, 1080}},  {"Square", {700, 700}},        {"Upright", {640, 1000}}};

bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// What a player taps: buttons and the walk and jump controls.
std::vector<engine::UIElement> Tappables(const engine::Engine& e, engine::Vec2 size) {
    std::vector<engine::UIElement> all = engine::CollectUIElements(e.AllRootObjects(), size), out;
    for (const auto& el : all)
        if (el.object->GetComponent<engine::Button>() || el.object->GetComponent<engine::OnScreenControl>())
            out.push_back(el);
    return out;
}

// What the screen shows drawn over a control ("Hint covers Right"), checked against every
// control's rectangle: anything later in the drawing order that draws (an image with some
// alpha, a label with text) and is neither the control, a part of it, nor what holds it.
// `checked` counts the pairs looked at.
std::vector<std::string> CoveredControls(const engine::Engine& e, engine::Vec2 size, int& checked) {
    const auto shows = [](const engine::SceneObject& o) {
        if (auto image = o.GetComponent<engine::Image>()) return image->enabled && image->color.a > 0;
        if (auto label = o.GetComponent<engine::Label>()) return label->enabled && !label->text.empty();
        return false;
    };
    const auto related = [](const engine::SceneObject* a, const engine::SceneObject* b) {
        for (const engine::SceneObject* p = a; p; p = p->Parent())
            if (p == b) return true;
        for (const engine::SceneObject* p = b; p; p = p->Parent())
            if (p == a) return true;
        return false;
    };
    std::vector<std::string> covered;
    // Back to front: what comes after a control is drawn over it.
    const std::vector<engine::UIElement> all = engine::CollectUIElements(e.AllRootObjects(), size);
    for (size_t t = 0; t < all.size(); ++t) {
        const engine::SceneObject* tap = all[t].object;
        if (!tap->GetComponent<engine::Button>() && !tap->GetComponent<engine::OnScreenControl>()) continue;
        for (size_t i = t + 1; i < all.size(); ++i) {
            if (!shows(*all[i].object) || related(all[i].object, tap)) continue;
            ++checked;
            if (Overlap(all[i].rect, all[t].rect)) covered.push_back(all[i].object->name + " covers " + tap->name);
        }
    }
    return covered;
}

// A level object a finger taps: a tile that a touch breaks or sets off, a touch door.
bool TakesPointer(const engine::SceneObject& o) {
    return o.GetComponent<game::TapActivateTile>() || o.GetComponent<game::TapDestroyTile>() ||
           o.GetComponent<game::TouchDoor>();
}

class ScreenLayoutTest : public RealContentTest,
                         public ::testing::WithParamInterface<std::tuple<std::string, Screen>> {
protected:
    void SetUp() override {
        RealContentTest::SetUp();
        MakeEngine();
        e->LoadSceneNow(std::get<0>(GetParam()));
        Frame();
    }
    engine::Vec2 Size() const { return std::get<1>(GetParam()).size; }
    // The scene again, with the controls the player asked to be large.
    void UseLargeControls() {
        e->GetPrefs().SetInt(game::GameSettings::LARGE_TOUCH_PROP, 1);
        e->LoadSceneNow(std::get<0>(GetParam()));
        Frame();
    }
    void CheckTappables();
    // Fails for a control drawn over what is above the floor; `taken`: the tiles a finger
    // taps that lie in a control's touch area.
    void CheckFloorUncovered(std::set<std::string>& taken);
};

TEST_P(ScreenLayoutTest, EveryTappableIsOnScreenFingerSizedAndApart) {
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "large touch controls" : "normal touch controls");
        if (large) UseLargeControls();
        CheckTappables();
    }
}

void ScreenLayoutTest::CheckTappables() {
    const std::vector<engine::UIElement> taps = Tappables(*e, Size());
    ASSERT_FALSE(taps.empty());
    int checked = 0;
    EXPECT_EQ(CoveredControls(*e, Size(), checked), std::vector<std::string>{}) << "as the scene starts";
    for (size_t i = 0; i < taps.size(); ++i) {
        const engine::ScreenRect& r = taps[i].rect;
        const std::string& name = taps[i].object->name;
        EXPECT_GE(r.x, 0) << name;
        EXPECT_GE(r.y, 0) << name;
        EXPECT_LE(r.x + r.w, Size().x) << name;
        EXPECT_LE(r.y + r.h, Size().y) << name;
        // 130 reference pixels are 9 mm on a phone.
        EXPECT_GE(std::min(r.w, r.h) / r.scale, 130 - 1e-3) << name;
        for (size_t j = i + 1; j < taps.size(); ++j)
            EXPECT_FALSE(Overlap(r, taps[j].rect)) << name << " overlaps " << taps[j].object->name;
    }
}

// In a level, the controls lie over the ground, never over what is above the floor.
class LevelScreenTest : public ScreenLayoutTest {};

// The touch areas (which nothing draws) are held to less: the large ones take no tile a
// finger taps that the normal ones leave free.
TEST_P(LevelScreenTest, NoControlHidesAnythingAboveTheFloor) {
    std::set<std::string> taken[2];
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "large touch controls" : "normal touch controls");
        if (large) UseLargeControls();
        CheckFloorUncovered(taken[large]);
    }
    for (const std::string& t : taken[1]) EXPECT_TRUE(taken[0].count(t)) << t << " with large touch controls";
}

void ScreenLayoutTest::CheckFloorUncovered(std::set<std::string>& taken) {
    const engine::Ref<engine::Camera> camera = engine::Camera::Main(*e);
    ASSERT_TRUE(camera);
    const std::vector<engine::UIElement> taps = Tappables(*e, Size());
    // The screen rectangle (top-left origin) of a world box.
    auto toScreen = [&](engine::Vec2 lo, engine::Vec2 hi) {
        const engine::Vec2 a = camera->WorldToScreenPoint({lo.x, hi.y, 0}, Size());
        const engine::Vec2 b = camera->WorldToScreenPoint({hi.x, lo.y, 0}, Size());
        return engine::ScreenRect{a.x, Size().y - a.y, b.x - a.x, a.y - b.y};
    };
    int checked = 0;
    for (const auto& root : e->AllRootObjects())
        for (const auto& c : root->GetComponentsInChildren<engine::BoxCollider2D>(true)) {
            const engine::Transform& t = c->Object().transform;
            engine::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
            for (float sx : {-0.5f, 0.5f})
                for (float sy : {-0.5f, 0.5f}) {
                    const engine::Vec2 p =
                        t.TransformPoint({c->offset.x + sx * c->size.x, c->offset.y + sy * c->size.y});
                    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
                }
            if (hi.y <= kFloorTop + 1e-4f) continue;  // the floor itself
            lo.y = std::max(lo.y, kFloorTop);
            ++checked;
            const engine::ScreenRect shown = toScreen(lo, hi);
            for (const auto& tap : taps)
                EXPECT_FALSE(Overlap(shown, tap.rect)) << tap.object->name << " hides " << c->Object().name;
            // A tile a finger taps in a control's touch area: the control takes the touch.
            if (!TakesPointer(c->Object())) continue;
            for (const auto& tap : taps) {
                auto control = tap.object->GetComponent<engine::OnScreenControl>();
                if (control && Overlap(shown, tap.rect.Expanded(control->hitPadding * tap.rect.scale)))
                    taken.insert(tap.object->name + " takes " + c->Object().name + " at " +
                                 std::to_string(int(std::lround(t.Position().x))));
            }
        }
    EXPECT_GT(checked, 0);
}

std::vector<std::tuple<std::string, Screen>> OnEveryScreen(std::vector<std::string> scenes) {
    std::vector<std::tuple<std::string, Screen>> cases;
    for (const auto& s : scenes)
        for (const Screen& screen : kScreens) cases.emplace_back(s, screen);
    return cases;
}

std::string SceneOnScreenName(const ::testing::TestParamInfo<std::tuple<std::string, Screen>>& info) {
    return std::get<0>(info.param) + "_" + std::get<1>(info.param).name;
}

std::vector<std::string> MenuAndLevels() {
    std::vector<std::string> scenes = LevelScenes();
    scenes.insert(scenes.begin(), "Menu");
    return scenes;
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScreenLayoutTest, ::testing::ValuesIn(OnEveryScreen(MenuAndLevels())),
                         SceneOnScreenName);
INSTANTIATE_TEST_SUITE_P(Levels, LevelScreenTest, ::testing::ValuesIn(OnEveryScreen(LevelScenes())),
                         SceneOnScreenName);

// Level 1 as it starts (its title card and its controls box up) and the menu at the shapes
// where the controls box once lay over the right walk button, and two more.
TEST_F(RealContentTest, NothingShownCoversAControl) {
    const engine::Vec2 sizes[] = {{800, 600}, {700, 700}, {1280, 720}, {2560, 1080}};
    for (const char* scene : {"1", "Menu"}) {
        e.reset();
        MakeEngine();
        e->LoadSceneNow(scene);
        Frame();
        for (const engine::Vec2 size : sizes) {
            SCOPED_TRACE(std::string(scene) + " at " + std::to_string(int(size.x)) + " x " + std::to_string(int(size.y)));
            int checked = 0;
            EXPECT_EQ(CoveredControls(*e, size, checked), std::vector<std::string>{});
            EXPECT_GT(checked, 0);
        }
    }
}

// Level 12's sight, dragged from where it appears into each of the screen's controls and
// buttons in turn: the aim stops at the edge of where a press reaches the control, never under
// it, and shoots nothing on the way. A press on a control then walks Splat and leaves the
// crosshair where it was.
TEST_F(RealContentTest, TheCrosshairStopsAtTheEdgeOfEveryControl) {
    const engine::Vec2 size{1280, 720};  // the headless screen, in the replay's pixels
    MakeEngine();
    e->LoadSceneNow("12");
    Frame();
    struct Area {
        std::string name;
        engine::ScreenRect rect;  // where a press goes to the control
    };
    std::vector<Area> areas;
    engine::Vec2 right{0, 0};
    for (const auto& el : Tappables(*e, size)) {
        const auto control = el.object->GetComponent<engine::OnScreenControl>();
        areas.push_back({el.object->name, control ? el.rect.Expanded(control->hitPadding * el.rect.scale) : el.rect});
        if (el.object->name == "Right") right = el.rect.Center();
    }
    ASSERT_GE(areas.size(), 6u);
    ASSERT_GT(right.x, 0);

    // Pick the scope up by the wall, then drag.
    std::ostringstream script;
    script << "0.50 hold Left\n1.30 release Left\n1.60 down 640 180\n";
    for (size_t i = 0; i < areas.size(); ++i) {
        const engine::Vec2 c = areas[i].rect.Center();
        script << 1.7 + 0.2 * double(i) << " drag " << c.x << " " << c.y << "\n";
    }
    const double dragsEnd = 1.7 + 0.2 * double(areas.size());
    script << dragsEnd << " up 640 180\n"
           << dragsEnd + 0.2 << " down " << right.x << " " << right.y << "\n"
           << dragsEnd + 0.8 << " up " << right.x << " " << right.y << "\n";
    e.reset();
    MakeEngine(realcontent::Script(script.str(), "crosshair drags"));
    e->LoadSceneNow("12");
    while (Now() < 1.65) Frame();
    ASSERT_TRUE(game::RifleScope::isActive()) << "the scope was not picked up";
    engine::SceneObject* crosshair = nullptr;
    for (const auto& child : game::RifleScope::thisObj()->Children())
        if (child->name == "Crosshair") crosshair = child.get();
    ASSERT_TRUE(crosshair);
    const auto aim = [&] {
        const engine::Vec2 p = engine::ScreenPointOf(*crosshair, size);
        return engine::Vec2{p.x, size.y - p.y};  // top-left origin, as the rectangles
    };
    const auto inside = [](const engine::ScreenRect& r, engine::Vec2 p) {
        return p.x > r.x && p.x < r.x + r.w && p.y > r.y && p.y < r.y + r.h;
    };
    for (size_t i = 0; i < areas.size(); ++i) {
        SCOPED_TRACE("dragged into " + areas[i].name);
        while (Now() < 1.8 + 0.2 * double(i)) Frame();
        const engine::Vec2 p = aim();
        for (const Area& a : areas)
            EXPECT_FALSE(inside(a.rect, p)) << "under " << a.name << " at " << p.x << ", " << p.y;
        EXPECT_TRUE(areas[i].rect.Expanded(1).Contains(p)) << "stopped short of it, at " << p.x << ", " << p.y;
        ASSERT_TRUE(game::PlayerControls::player()) << "a shot on the way";
    }
    while (Now() < dragsEnd + 0.1) Frame();
    const engine::Vec2 before = aim();
    const float x = game::PlayerControls::player()->transform().Position().x;
    while (Now() < dragsEnd + 0.9) Frame();
    ASSERT_TRUE(game::PlayerControls::player());
    EXPECT_GT(game::PlayerControls::player()->transform().Position().x, x + 1) << "the press walked Splat right";
    EXPECT_EQ(aim(), before) << "and did not move the crosshair";
}

TEST_F(RealContentTest, MenuOffersEveryLevelOnce) {
    MakeEngine();
    e->LoadSceneNow("Menu");
    Frame();
    std::multiset<int> levels;
    for (const auto& root : e->AllRootObjects())
        for (const auto& b : root->GetComponentsInChildren<game::LevelButton>(true)) levels.insert(b->level);
    std::multiset<int> all;
    for (int n = 1; n <= game::LevelMaster::lastLevel; ++n) all.insert(n);
    EXPECT_EQ(levels, all);
}

TEST_F(RealContentTest, MenuSetsEveryClipOfTheAudioManager) {
    MakeEngine();
    e->LoadSceneNow("Menu");
    const engine::Ref<game::AudioMaster> audio = game::AudioMaster::instance();
    ASSERT_TRUE(audio);
    for (const auto& clip : {audio->menuClip, audio->clickClip, audio->moveClip, audio->jumpClip, audio->splatClip,
                             audio->buttonClip, audio->platformClip, audio->marioClip, audio->shootClip,
                             audio->breathClip})
        EXPECT_TRUE(clip);
    EXPECT_GE(audio->clips.size(), 3u);
    for (const auto& clip : audio->clips) EXPECT_TRUE(clip);
}

// Every level has its hint, even before the hint window shows it.
TEST_F(RealContentTest, EveryLevelHasAHint) {
    MakeEngine();
    const engine::Resources& resources = engine::Resources::Of(*e);
    for (const std::string& level : LevelScenes()) {
        const std::string base = "LevelHints/" + level + "/";
        for (const char* text : {"Title", "Message"}) {
            const std::optional<std::string> t = resources.LoadText(base + text);
            EXPECT_TRUE(t && !t->empty()) << base << text;
        }
        const std::optional<std::filesystem::path> picture = resources.Resolve(base + "HintSprite");
        ASSERT_TRUE(picture) << base << "HintSprite";
        const std::string relative = std::filesystem::relative(*picture, resources.Root()).string();
        EXPECT_NO_THROW(engine::ContentLoader::Of(*e).Cache<engine::Sprite>().Get(relative)) << relative;
    }
}

// --- the character ----------------------------------------------------------------------

struct WallCase {
    int height;
    bool cleared;
};

void PrintTo(const WallCase& c, std::ostream* os) { *os << "wall of " << c.height; }

class PlayerJumpTest : public RealContentTest, public ::testing::WithParamInterface<WallCase> {};

// The levels are built on it: a wall one tile high is jumped, a wall of two is not.
TEST_P(PlayerJumpTest, WallOfTiles) {
    std::istringstream script("0.1 hold Right\n0.9 press Jump\n1.6 press Jump\n");
    MakeEngine(engine::ParseReplay(script, "jump"));
    engine::ContentLoader& content = engine::ContentLoader::Of(*e);
    const engine::TemplateRef ground = content.LoadTemplate("tiles/Ground");
    const engine::TemplateRef stone = content.LoadTemplate("tiles/Stone");
    for (int x = -6; x <= 6; ++x) e->Instantiate(ground, {float(x), -4, 0}, 0);
    for (int y = 0; y < GetParam().height; ++y) e->Instantiate(stone, {0, -3.0f + y, 0}, 0);
    e->Instantiate(content.LoadTemplate("Player"), {-3, -2.95f, 0}, 0);
    const engine::Ref<game::PlayerControls> player = game::PlayerControls::player();
    ASSERT_TRUE(player);

    while (Now() < 3) Frame();
    const float x = player->transform().Position().x;
    if (GetParam().cleared)
        EXPECT_GT(x, 1) << "the character did not get over a wall of " << GetParam().height;
    else
        EXPECT_LT(x, -0.5) << "the character got over a wall of " << GetParam().height;
}

INSTANTIATE_TEST_SUITE_P(Heights, PlayerJumpTest, ::testing::Values(WallCase{1, true}, WallCase{2, false}),
                         [](const auto& p) { return "Height" + std::to_string(p.param.height); });

}  // namespace
