// SPDX-License-Identifier: MIT
// The accessibility settings on the real game: reduced motion, the game speed, hold to
// toggle, captions and the touch controls' size.
#include <gtest/gtest.h>

#include "RealContent.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/audio/AudioMaster.h"
#include "game/audio/CaptionBoard.h"
#include "game/flow/AccessWindow.h"
#include "game/flow/GameSettings.h"
#include "game/flow/LevelButton.h"
#include "game/flow/LevelFeedback.h"
#include "game/flow/PauseMaster.h"
#include "game/hazards/PrizeBlockTrigger.h"
#include "game/hazards/Water.h"
#include "game/localization/TranslateMaster.h"
#include "game/popups/PopupMaster.h"
#include "game/popups/PopupWindowBase.h"
#include "game/tiles/ButtonTile.h"
#include "game/tiles/Door.h"
#include "game/tiles/DoorButton.h"
#include "game/tiles/HiddenTile.h"
#include "game/tiles/HideTilesButton.h"
#include "game/tiles/PairMark.h"
#include "game/tiles/TouchDoor.h"
#include "support/FindComponent.h"
#include "support/InputFeed.h"
#include "support/Keyboard.h"
#include "support/TempDir.h"

namespace {

using realcontent::kFrame;
using Feed = testsupport::InputFeed;

// Drives the real game frame by frame under chosen accessibility settings and reads the results
// off its live objects. A test writes a setting with Set, loads a level or the menu so that the
// scene starts under it, then queues input or calls a component directly and runs frames. Input
// passes through the feed, an engine system that this class owns and the engine only points to. It
// is therefore taken out before the engine goes, and the engine, declared last, is destroyed while
// the feed, the keyboard and the user folder still exist.
class AccessibilityTest : public ::testing::Test {
protected:
    AccessibilityTest() {
        e = realcontent::MakeEngine(user.Path());
        e->AddSystem(&feed);
    }
    ~AccessibilityTest() override { e->RemoveSystem(&feed); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) e->RunFrame(kFrame);
    }
    void Set(const std::string& prop, int value) { e->GetPrefs().SetInt(prop, value); }
    // The two frames let the load take effect and the new scene's objects start before a test
    // looks any of them up. References found in the previous scene should be looked up again after
    // this.
    void Level(int n) {
        game::LevelMaster::LoadLevel(n);
        Frames(2);
    }
    // Only queues the change: the key goes down or up when a later frame hands the feed its input,
    // so a call with no frame after it has no effect yet.
    void HoldKey(engine::Key k, bool held) {
        feed.next.push_back([this, k, held](engine::Input& in) { keyboard.Set(in, k, held); });
    }
    template <class T>
    engine::Ref<T> Find(const std::function<bool(T&)>& which = nullptr) {
        return testsupport::FindComponent<T>(*e, which);
    }
    // Depth-first search through every root, giving the first object of that name, or null when
    // there is none. The lambda is held in a std::function because it has to call itself.
    engine::SceneObject* Named(const std::string& name) {
        std::function<engine::SceneObject*(engine::SceneObject&)> look = [&](engine::SceneObject& o) {
            if (o.name == name) return &o;
            for (auto& c : o.Children())
                if (auto* found = look(*c)) return found;
            // The cast keeps the lambda's return type the same as in its other returns; a bare
            // nullptr would make the deduction fail.
            return static_cast<engine::SceneObject*>(nullptr);
        };
        for (auto& root : e->AllRootObjects())
            if (auto* o = look(*root)) return o;
        return nullptr;
    }

    // From the menu: the settings, then their accessibility button.
    game::AccessWindow& OpenAccessWindow() {
        e->LoadSceneNow("Menu");
        Frames(2);
        // The order matters: the second button is looked up only after the first click has had its
        // frame to open the settings.
        for (const char* name : {"SettingsButton", "Accessibility"}) {
            Find<game::OpenWindowButton>([&](auto& b) { return b.Object().name == name; })
                ->template GetComponent<engine::Button>()
                ->Click();
            Frames(1);
        }
        return *Find<game::AccessWindow>();
    }

    testsupport::TempDir user;
    Feed feed;
    testsupport::Keyboard keyboard;
    std::unique_ptr<engine::Engine> e;
};

// What moves for show, sampled every frame while it would move: still under reduced motion,
// moving without it (so the samples could see it).
TEST_F(AccessibilityTest, ReducedMotionStillsTheShowAndNotTheMechanics) {
    struct Case {
        const char* what;
        // Sets the scene up and returns the samples of its frames.
        std::function<std::vector<float>()> sample;
    };
    // Runs a frame before each reading, so the samples start one frame after the setup and the
    // state left by the setup itself is not among them.
    const auto over = [this](int frames, const std::function<float()>& read) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            out.push_back(read());
        }
        return out;
    };
    const std::vector<Case> cases = {
        {"the prize block's shake",
         [&] {
             Level(11);
             auto trigger = Find<game::PrizeBlockTrigger>();
             engine::SceneObject& block = *trigger->Object().Parent();
             // The trigger is called by hand with the player's own collider, which spares the test
             // a scripted jump into the block.
             trigger->OnTriggerEnter2D(*game::PlayerControls::player()->GetComponent<engine::BoxCollider2D>());
             // Read after the hit but before any frame. The check that the prize has left this
             // height runs under both settings, because reduced motion may still the block but
             // must not stop the prize.
             const float prizeFrom = trigger->prize->transform.Position().y;
             auto samples = over(20, [&] { return block.transform.Position().y; });
             EXPECT_NE(trigger->prize->transform.Position().y, prizeFrom) << "the prize did not rise";
             return samples;
         }},
        {"the locked level's shake",
         [&] {
             e->LoadSceneNow("Menu");
             Frames(2);
             auto locked = Find<game::LevelButton>([](auto& b) { return b.level == 5; });
             locked->OnPointerDown({});
             return over(12, [&] { return locked->transform().LocalPosition().x; });
         }},
        {"the hint window's slide",
         [&] {
             Level(1);
             game::PopupMaster::ShowHintPopup({}, "Title", "Message");
             return over(15, [&] {
                 const auto& popup = game::PopupMaster::instance()->CurrentPopup();
                 // Without this check a missing window would give fifteen equal samples of -1, and
                 // the reduced-motion case would pass on them.
                 EXPECT_TRUE(popup) << "no window to sample";
                 return popup ? popup->transform().LocalPosition().y : -1.0f;
             });
         }},
        {"the clouds' wander",
         [&] {
             e->LoadSceneNow("Menu");
             Frames(2);
             engine::SceneObject* clouds = Named("Clouds");
             // Ninety frames are three seconds at full speed, long enough for a slow drift to show
             // in the spread.
             return over(90, [&] { return clouds->transform.Position().x; });
         }},
        {"the hills' drift as the character walks",
         [&] {
             Level(2);
             engine::SceneObject* hills = Named("Near Hills");
             HoldKey(engine::Key::Right, true);
             auto samples = over(30, [&] { return hills->transform.Position().x; });
             HoldKey(engine::Key::Right, false);
             // Hills that stand still prove something only if the character did walk, so its
             // progress is checked as well.
             EXPECT_GT(game::PlayerControls::player()->transform().Position().x, -5.0f) << "the walk stopped";
             return samples;
         }},
        {"the title card's fade",
         [&] {
             Level(1);
             auto card = Find<game::LevelTitleCard>();
             // An inactive card counts as fully opaque. Under reduced motion the card may then
             // disappear in one go without counting as a fade, while a gradual fade gives values
             // below 1 and is seen.
             return over(90, [&] { return card->Object().ActiveInHierarchy() ? card->label->color.a : 1.0f; });
         }},
    };
    for (const Case& c : cases) {
        // Full motion goes first and shows that the samples can see the movement at all; the
        // reduced run then repeats the same scene. The setting is written before sample() because
        // that call loads the scene.
        for (const bool reduced : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (reduced ? ", reduced motion" : ", full motion"));
            Set(game::GameSettings::REDUCED_MOTION_PROP, reduced ? 1 : 0);
            const std::vector<float> samples = c.sample();
            // Must stop the test here: on an empty list minmax_element returns the end iterators,
            // which may not be dereferenced below.
            ASSERT_FALSE(samples.empty());
            // The spread between the highest and the lowest sample is compared, not the first with
            // the last, since a shake can end where it began. Samples of 0, 0.05, -0.05 and 0 give
            // a spread of 0.1.
            const auto [lo, hi] = std::minmax_element(samples.begin(), samples.end());
            if (reduced) {
                EXPECT_LT(*hi - *lo, 1e-5f) << "it moved by " << *hi - *lo;
            } else {
                EXPECT_GT(*hi - *lo, 1e-3f) << "nothing to still: the samples do not see it";
            }
        }
    }
}

// At 50 % a second of game time takes twice the frames it takes at 100 %, and the walk
// covers the same ground in it; the window's button goes round the speeds, stored and held
// at once.
TEST_F(AccessibilityTest, TheGameSpeedScalesGameTimeAgainstTheFrames) {
    // The frame count is 30 divided by the speed: 30 / 0.75 = 40 frames at 75 %, and 30 / 0.5 = 60
    // at 50 %.
    struct Case {
        int speed;
        int framesPerSecond;  // frames of 1/30 s for one second of game time
    };
    float walked100 = 0;
    // The 100 % case has to come first, as it sets the distance that the other speeds are measured
    // against; it is itself compared with its own value.
    for (const Case c : {Case{100, 30}, Case{75, 40}, Case{50, 60}}) {
        SCOPED_TRACE(std::to_string(c.speed) + " %");
        Set(game::GameSettings::GAME_SPEED_PROP, c.speed);
        Level(2);
        HoldKey(engine::Key::Right, true);
        // Two frames with the key down before the clock and the position are read, so that the
        // measured second holds walking only and not the wait for the key to arrive.
        Frames(2);
        const double t0 = e->GetTime().time;
        const float x0 = game::PlayerControls::player()->transform().Position().x;
        Frames(c.framesPerSecond);
        EXPECT_NEAR(e->GetTime().time - t0, 1.0, 1e-4);
        const float walked = game::PlayerControls::player()->transform().Position().x - x0;
        HoldKey(engine::Key::Right, false);
        // The release needs a frame to reach the game, or the key would still be down when the
        // next case loads its level.
        Frames(1);
        if (c.speed == 100) walked100 = walked;
        // Guards the comparison below, which would also hold if the character stood still at every
        // speed.
        EXPECT_GT(walked, 1.0f);
        // Within one physics step's walk (0.02 s at 5 units a second): where the frames fall
        // between the steps differs from speed to speed.
        EXPECT_NEAR(walked, walked100, 0.11f) << "the walk is not the same in game time";
    }

    // The loop above ends at 50 %. Back at 100, three presses go round 75, 50 and 100 and so cover
    // the wrap from the slowest speed to the fastest.
    Set(game::GameSettings::GAME_SPEED_PROP, 100);
    game::AccessWindow& window = OpenAccessWindow();
    for (const int speed : {75, 50, 100}) {
        // No frame runs between the press and the checks: the label, the stored value and the
        // engine's time scale must all have changed by the time the call returns.
        window.NextGameSpeed();
        EXPECT_EQ(window.gameSpeedLabel->text, std::to_string(speed) + " %");
        EXPECT_EQ(e->GetPrefs().GetInt(game::GameSettings::GAME_SPEED_PROP), speed);
        EXPECT_FLOAT_EQ(e->TimeScale(), float(speed) / 100);
    }
}

// Each sound that tells something has its line while it plays, in either language, and
// nothing shows with the captions off; the air running low, which has no sound, has one too.
TEST_F(AccessibilityTest, ACaptionShowsForEachSoundThatTellsSomething) {
    struct Case {
        int level;
        std::function<void()> make;  // the event that plays the sound
        std::string english, russian;
        // When set, the checks that the line is absent before the event and gone afterwards are
        // left out, since the level can bring it up on its own at any moment.
        bool again = false;  // the level itself makes it again and again (the seabed's bubbles)
    };
    const std::vector<Case> cases = {
        {4, [&] { Find<game::Door>()->OpenDoor(); }, "Door rolling", "Дверь едет"},
        // With the door it opens: both lines.
        {4, [&] { Find<game::ButtonTile>()->Switch(true); }, "Button clicks", "Щелчок кнопки"},
        {15, [] { game::Water::AddAir(0.1f); }, "Bubble: air", "Пузырь: воздух", true},
        {15,
         [&] {
             // Starts the air a hair above the low mark, so the frames that follow take it across
             // the mark instead of finding it already below.
             game::Water::air() = game::Water::kLowAir + 0.001f;
             Frames(2);
         },
         "Air running out", "Воздух кончается", true},
        {12, [] { game::AudioMaster::instance()->PlayShoot(); }, "Rifle shot", "Выстрел"},
        {1, [] { game::PlayerControls::player()->Kill(); }, "Splat!", "Шлёп!"},
    };
    e->LoadSceneNow("Menu");  // where the translation service lives
    Frames(1);
    for (const Case& c : cases) {
        // "off" comes last and leaves the language alone, so that pass runs in Russian, set by the
        // one before it.
        for (const char* language : {"ENGLISH", "РУССКИЙ", "off"}) {
            SCOPED_TRACE(c.english + std::string(", ") + language);
            const bool on = std::string(language) != "off";
            Set(game::GameSettings::CAPTIONS_PROP, on ? 1 : 0);
            if (on) {
                const bool english = std::string(language) == "ENGLISH";
                // Chosen before the level loads, so that everything in the new scene starts in
                // this language.
                game::TranslateMaster::instance()->ChangeLanguage(english ? game::Languages::ENGLISH
                                                                          : game::Languages::RUSSIAN);
            }
            Level(c.level);
            auto board = Find<game::CaptionBoard>();
            ASSERT_TRUE(board);
            // With the captions off this is the Russian line, matching the language still in
            // force. The check below that the board is empty covers a line in any language.
            const std::string line = std::string(language) == "ENGLISH" ? c.english : c.russian;
            // Asks whether the line is among those shown, not whether it is the only one, because
            // one event can put up several.
            const auto showing = [&] {
                const std::vector<std::string> shown = board->Shown();
                return std::find(shown.begin(), shown.end(), line) != shown.end();
            };
            if (!c.again) {
                EXPECT_FALSE(showing());
            }
            c.make();
            Frames(1);
            EXPECT_EQ(showing(), on);
            EXPECT_EQ(board->panel->ActiveSelf(), on);
            if (!on) {
                EXPECT_TRUE(board->Shown().empty());
            }
            if (c.again) continue;
            // The division is cut to whole frames and one is added, so the wait is never short of
            // showFor. If showFor were 2.5 s, that would be 75 frames and one more.
            Frames(int(board->showFor / kFrame) + 1);
            EXPECT_FALSE(showing()) << "the line stayed";
        }
    }
}

// Works on colours alone, with no engine or level. A near match is accepted and a farther one is
// not: FC B9 00 is 3, 2 and 3 steps from FF B7 03 and still gives the circle, while F4 A2 70 is 15
// steps of blue from F4 A2 61 and gives none.
TEST(PairMarkTest, EachPairingColourHasItsShapeAndOtherColoursNone) {
    using Shape = game::PairMark::Shape;
    const auto rgb = [](int r, int g, int b) { return engine::Color{r / 255.0f, g / 255.0f, b / 255.0f, 1}; };
    const std::vector<std::pair<engine::Color, Shape>> cases = {
        {rgb(0xFF, 0xB7, 0x03), Shape::Circle}, {rgb(0x21, 0x9E, 0xBC), Shape::Triangle},
        {rgb(0xF4, 0xA2, 0x61), Shape::Square}, {rgb(0xFC, 0xB9, 0x00), Shape::Circle},  // a step or three off
        {rgb(0xFF, 0xFF, 0xFF), Shape::None},   {rgb(0xF4, 0xA2, 0x70), Shape::None},
        {rgb(0xE6, 0x39, 0x46), Shape::None},  // the danger red pairs nothing
    };
    for (const auto& [colour, shape] : cases)
        EXPECT_EQ(game::PairMark::ShapeOf(colour), shape) << colour.r << " " << colour.g << " " << colour.b;
}

// In every level, a button and every door or tile it drives show one shape, and buttons of
// different colours different shapes.
TEST_F(AccessibilityTest, EveryPairShowsOneShapeOnTheButtonAndOnWhatItDrives) {
    using Shape = game::PairMark::Shape;
    // Looks at direct children only and takes the first mark found. A missing mark fails the test
    // but does not end it, so one run reports every object that lacks one.
    const auto markOf = [](engine::SceneObject& o) {
        for (auto& child : o.Children())
            if (auto mark = child->GetComponent<game::PairMark>()) return mark->Shown();
        ADD_FAILURE() << o.name << " has no pairing mark";
        return Shape::None;
    };
    // Counts buttons that drive something, however many doors or tiles each has. The minimum at
    // the end keeps the test from passing when the search finds no pairs.
    int pairs = 0;
    for (int level = 1; level <= game::LevelMaster::lastLevel; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        Level(level);
        // Starts afresh for each level, so different levels may use the same shape for different
        // colours.
        std::vector<std::pair<engine::Color, Shape>> seen;
        for (auto& root : e->AllRootObjects()) {
            for (auto& button : root->GetComponentsInChildren<game::ButtonTile>(true)) {
                const Shape shape = markOf(button->Object());
                // Holds in both directions: equal colours must share a shape, and different
                // colours must not. Each button is compared with those before it, so every two
                // buttons of a level meet once.
                for (auto& [colour, other] : seen) EXPECT_EQ(colour == button->buttonColor, shape == other);
                seen.emplace_back(button->buttonColor, shape);
                // Doors and tiles hang on two separate components, and a button may have either,
                // both or neither, so they are gathered into one list before their marks are
                // compared.
                std::vector<engine::SceneObject*> driven;
                if (auto doors = button->Object().GetComponent<game::DoorButton>())
                    for (auto& d : doors->doors) driven.push_back(&d->Object());
                if (auto hides = button->Object().GetComponent<game::HideTilesButton>())
                    for (auto& t : hides->tiles) driven.push_back(&t->Object());
                if (!driven.empty()) {
                    EXPECT_NE(shape, Shape::None) << "a pair without a shape";
                }
                for (engine::SceneObject* d : driven) EXPECT_EQ(markOf(*d), shape) << d->name;
                pairs += driven.empty() ? 0 : 1;
            }
        }
    }
    EXPECT_GE(pairs, 8) << "fewer pairs than the levels have";
}

// Hold to toggle on level 10's touch door: a tap opens it and it stays open, the next tap
// closes it; without the setting the door is open only while the finger is down.
TEST_F(AccessibilityTest, HoldToToggleOpensTheTouchDoorWithOneTapAndClosesItWithTheNext) {
    // Sends one half of a tap and runs the frame that delivers it; a whole tap takes two calls,
    // down and then up.
    const auto tap = [this](engine::Vec2 at, bool down) {
        feed.next.push_back([at, down](engine::Input& in) {
            in.PendingPointers().push_back(
                {down ? engine::PointerInput::Phase::Down : engine::PointerInput::Phase::Up, 1, at});
        });
        Frames(1);
    };
    for (const bool toggle : {false, true}) {
        SCOPED_TRACE(toggle ? "hold to toggle" : "hold");
        // Written before the level loads, and the level is loaded anew for each mode, so the
        // second mode does not inherit a door left open by the first.
        Set(game::GameSettings::HOLD_TO_TOGGLE_PROP, toggle ? 1 : 0);
        Level(10);
        auto touch = Find<game::TouchDoor>();
        ASSERT_TRUE(touch);
        auto door = touch->template GetComponent<game::DoorButton>()->doors.at(0);
        const engine::Vec2 size = engine::GraphicsDevice::Of(*e).ScreenSize();
        const engine::Vec2 p = engine::Camera::Main(*e)->WorldToScreenPoint(touch->transform().Position(), size);
        // The camera's screen point and the pointer count y from opposite edges, hence the flip:
        // on a screen 720 high, a point at y 200 is touched at 520.
        const engine::Vec2 at{p.x, size.y - p.y};
        tap(at, true);
        EXPECT_TRUE(door->isOpen()) << "the finger's press";
        tap(at, false);
        // Half a second at full speed, so the door is judged after it has had time to react to the
        // lifted finger.
        Frames(15);
        EXPECT_EQ(door->isOpen(), toggle) << "after the finger was lifted";
        // Both modes end closed, by different ways: with the setting this tap shuts the open door,
        // without it the press opens the door again and the lift shuts it.
        tap(at, true);
        tap(at, false);
        Frames(15);
        EXPECT_FALSE(door->isOpen()) << "after a second tap";
    }
}

}  // namespace
