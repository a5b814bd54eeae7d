// SPDX-License-Identifier: MIT
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "DisplayScene.h"

namespace {

using namespace displaytest;

// Drives the window's loop with hand-made SDL events and checks what the engine, its input and the
// device make of them. Events go into SDL's own queue, and a later Step of the platform, or a run
// of RunLoop, takes them out, so an effect is looked for only after a frame has run. Game time is
// normally handed to Step as a fixed beat; the tests of waiting and pacing let RunLoop keep time
// and measure it with a steady clock. The last test opens platforms of its own, because it checks
// what opening does to the process's environment.
void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

// The event names its window by SDL's numeric id, not by pointer. Everything else stays zero, so a
// size event made here carries no size.
SDL_Event WindowEvent(SDL_Window* w, Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(w);
    e.window.event = what;
    return e;
}

// The modifiers travel inside the event: pushing one does not alter SDL's own keyboard state, so
// Alt+Enter has to be given its Alt here. The repeat count stays zero, which makes each press a
// fresh one and not the keyboard's auto-repeat.
SDL_Event Key(SDL_Scancode sc, SDL_Keycode sym, bool down, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

using WindowBehaviour = DisplayScene;

TEST_F(WindowBehaviour, GameTimeStopsWhileMinimisedOrInTheBackground) {
    platform->Step(*e, 0.05f);
    const double t0 = e->GetTime().time;
    Push(WindowEvent(platform->Window().Window(), SDL_WINDOWEVENT_FOCUS_LOST));
    // Two beats would add 0.1 s if time still ran. The comparison with t0 is exact because nothing
    // at all may be added.
    platform->Step(*e, 0.05f);
    platform->Step(*e, 0.05f);
    EXPECT_TRUE(e->Paused());
    EXPECT_EQ(e->GetTime().time, t0) << "unfocused: no game time passes";

    Push(WindowEvent(platform->Window().Window(), SDL_WINDOWEVENT_FOCUS_GAINED));
    // Both events are taken in the same frame. The focus is back, so only being minimised can hold
    // the time now.
    Push(WindowEvent(platform->Window().Window(), SDL_WINDOWEVENT_MINIMIZED));
    platform->Step(*e, 0.05f);
    EXPECT_EQ(e->GetTime().time, t0) << "minimised: still none";

    // With the focus already regained, this removes the last reason to pause, and the frame that
    // takes the event counts its full 0.05 s.
    Push(WindowEvent(platform->Window().Window(), SDL_WINDOWEVENT_RESTORED));
    platform->Step(*e, 0.05f);
    EXPECT_FALSE(e->Paused());
    EXPECT_NEAR(e->GetTime().time, t0 + 0.05, 1e-6);
}

// In the background nothing moves: the loop waits for the window's events instead of
// running frames, wakes at once for one, and the first frame after is one beat long.
TEST_F(WindowBehaviour, InTheBackgroundTheLoopWaitsForEventsNotFrames) {
    platform->Device().SetTargetFrameRate(30);
    // Steps of zero length count as frames but leave game time at 0, which is why 3 is subtracted
    // below and why the time on waking can be compared with a single beat.
    for (int i = 0; i < 3; ++i) platform->Step(*e, 0);  // the events of the window's opening
    Push(WindowEvent(platform->Window().Window(), SDL_WINDOWEVENT_FOCUS_LOST));
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> pushed, woken;
    std::optional<double> timeThen;
    std::uint64_t framesWhileAway = 0;
    std::thread focus([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(900));
        pushed = Clock::now();
        Push(WindowEvent(platform->Window().Window(), SDL_WINDOWEVENT_FOCUS_GAINED));
    });
    platform->RunLoop(*e, [&] {
        // Overwritten on each call until the focus event is pushed, so it ends as the number of
        // frames run while away.
        if (!pushed) framesWhileAway = e->GetTime().frameCount - 3;
        if (pushed && !e->Paused() && !woken) {
            woken = Clock::now();
            timeThen = e->GetTime().time;
        }
        // Keeps the loop going for 100 ms after waking, then ends it.
        return !woken || Clock::now() - *woken < std::chrono::milliseconds(100);
    });
    // Joined before the assertion, which may leave the test early: destroying a thread that is
    // still joinable ends the program.
    focus.join();
    ASSERT_TRUE(woken);
    // 0.9 s at a quarter of a second each is three or four frames, so 8 leaves room for stray
    // events, while 30 frames a second would give 27.
    EXPECT_LE(framesWhileAway, 8u) << "0.9 s away: a frame a quarter of a second at most, not 27";
    EXPECT_LT(*woken - *pushed, std::chrono::milliseconds(80)) << "woken by the event, not the next timeout";
    EXPECT_NEAR(*timeThen, 1.0 / 30, 0.01) << "the first frame back is one beat long, not the time away";
}

TEST_F(WindowBehaviour, KeysReachTheGameAndAreLetGoWhenTheFocusGoes) {
    Push(Key(SDL_SCANCODE_RIGHT, SDLK_RIGHT, true));
    Push(Key(SDL_SCANCODE_SPACE, SDLK_SPACE, true));
    platform->Step(*e, 1.0f / 60);
    engine::Input& in = e->GetInput();
    EXPECT_TRUE(in.GetKey(engine::Key::Right));
    EXPECT_TRUE(in.GetKeyDown(engine::Key::Space)) << "went down in this very frame";

    // No event is pushed for this frame: the held key has to last by itself, while the press
    // counts for one frame only.
    platform->Step(*e, 1.0f / 60);
    EXPECT_TRUE(in.GetKey(engine::Key::Right)) << "held";
    EXPECT_FALSE(in.GetKeyDown(engine::Key::Space)) << "but not pressed again";

    Push(WindowEvent(platform->Window().Window(), SDL_WINDOWEVENT_FOCUS_LOST));
    platform->Step(*e, 1.0f / 60);
    EXPECT_FALSE(in.GetKey(engine::Key::Right)) << "its key-up would go to another window";
}

TEST_F(WindowBehaviour, MouseClicksArriveInPixelsOfTheDrawingResolution) {
    platform->Device().SetResolution(640, 360, false);
    platform->Step(*e, 1.0f / 60);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(platform->Window().Window(), &ww, &wh);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.windowID = SDL_GetWindowID(platform->Window().Window());
    down.button.button = SDL_BUTTON_LEFT;
    down.button.state = SDL_PRESSED;
    // Half across and a quarter down, in window units. Whatever size the window really has, that
    // is 320 and 90 of 640 x 360; the tolerance of 1 takes up the integer division.
    down.button.x = ww / 2;
    down.button.y = wh / 4;
    Push(down);
    platform->Step(*e, 1.0f / 60);
    // The router consumed nothing here (there is none): the frame's actions are still queued.
    const auto& pointers = e->GetInput().PendingPointers();
    ASSERT_EQ(pointers.size(), 1u);
    EXPECT_EQ(pointers[0].phase, engine::PointerInput::Phase::Down);
    EXPECT_NEAR(pointers[0].screenPosition.x, 320, 1);
    EXPECT_NEAR(pointers[0].screenPosition.y, 90, 1);
}

TEST_F(WindowBehaviour, F11AndAltEnterToggleFullScreen) {
    ASSERT_FALSE(platform->Window().FullScreen());
    std::vector<bool> told;  // what the game hears, to store it
    platform->Device().fullScreenChanged.SubscribeUnowned([&](bool on) { told.push_back(on); });
    Push(Key(SDL_SCANCODE_F11, SDLK_F11, true));
    platform->Step(*e, 1.0f / 60);
    EXPECT_TRUE(platform->Window().FullScreen());
    // The window has switched already; the device's view of it is checked one frame later.
    platform->Step(*e, 1.0f / 60);
    EXPECT_TRUE(platform->Device().FullScreen()) << "the game sees it";
    EXPECT_EQ(told, std::vector<bool>{true});

    Push(Key(SDL_SCANCODE_RETURN, SDLK_RETURN, true, KMOD_LALT));
    platform->Step(*e, 1.0f / 60);
    EXPECT_FALSE(platform->Window().FullScreen());
    EXPECT_FALSE(e->GetInput().GetKey(engine::Key::Enter)) << "the window's key, not the game's";
    // The release comes first, so that the Enter after it is a new press and not the one that came
    // with Alt.
    Push(Key(SDL_SCANCODE_RETURN, SDLK_RETURN, false));
    Push(Key(SDL_SCANCODE_RETURN, SDLK_RETURN, true));  // Enter alone is the game's
    platform->Step(*e, 1.0f / 60);
    EXPECT_FALSE(platform->Window().FullScreen());
    EXPECT_TRUE(e->GetInput().GetKeyDown(engine::Key::Enter));
    EXPECT_EQ(told, (std::vector<bool>{true, false}));

    // What the game asks for itself is not reported back as the window's own change.
    platform->Device().SetResolution(platform->Device().ScreenWidth(), platform->Device().ScreenHeight(), true);
    // Two frames, so that a report arriving one frame late would be caught too.
    platform->Step(*e, 1.0f / 60);
    platform->Step(*e, 1.0f / 60);
    EXPECT_TRUE(platform->Window().FullScreen());
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(WindowBehaviour, TheLoopPacesToTheTargetFrameRate) {
    platform->Device().SetTargetFrameRate(30);
    int frames = 0;
    const auto start = std::chrono::steady_clock::now();
    // The condition is true for 0 to 9 and false at the eleventh call, which gives ten frames.
    platform->RunLoop(*e, [&] { return frames++ < 10; });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(e->GetTime().frameCount, 10u);
    // Ten frames have nine gaps: 9 / 30 is 0.3 s, less 0.01 for the clock. There is no upper
    // limit, since a busy machine may take longer.
    EXPECT_GT(seconds, 9 / 30.0 - 0.01) << "nine waits of a thirtieth of a second at least";
}

// Looking for controllers waits for the first frame, but it does happen.
TEST_F(WindowBehaviour, GameControllersAreLookedForOnceTheFirstFrameIsShown) {
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    platform->Step(*e, 1.0f / 60);
    EXPECT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
}

TEST_F(WindowBehaviour, TheWindowHasASensibleMinimumSize) {
    // Asks for less than the minimum both ways, then reads back the size the window really got.
    SDL_SetWindowSize(platform->Window().Window(), 100, 50);
    platform->Step(*e, 1.0f / 60);
    int w = 0, h = 0;
    SDL_GetWindowSize(platform->Window().Window(), &w, &h);
    EXPECT_GE(w, engine::SdlWindow::kMinimumWidth);
    EXPECT_GE(h, engine::SdlWindow::kMinimumHeight);
}

// Opening the window skips libX11's compose table for its own start only: what the
// environment says afterwards (and what a program started from the game would inherit) is
// what it said before.
TEST(WindowStart, LeavesTheComposeTableSettingAsItWas) {
    const char* before = std::getenv("XCOMPOSEFILE");
    // Copied, because the text getenv points to may change or vanish once the variable is set
    // again.
    const std::optional<std::string> kept = before ? std::optional<std::string>(before) : std::nullopt;
    auto set = [](const char* value) {
        if (value)
            setenv("XCOMPOSEFILE", value, 1);
        else
            unsetenv("XCOMPOSEFILE");
    };
    bool opened = true;
    // Covers a variable that is unset and one that has a value. The cast gives both elements one
    // type, without which the list could not be deduced.
    for (const char* value : {static_cast<const char*>(nullptr), "/tmp/my-compose"}) {
        set(value);
        // Made anew for each value and destroyed at the end of the pass, so each opening starts
        // under the setting just made.
        engine::SdlPlatform platform;
        opened = platform.Open({});
        if (!opened) break;
        const char* now = std::getenv("XCOMPOSEFILE");
        if (value)
            EXPECT_STREQ(now, value);
        else
            EXPECT_EQ(now, nullptr) << now;
    }
    set(kept ? kept->c_str() : nullptr);
    // Skipping returns from the test, so it waits until the environment has been put back.
    if (!opened) GTEST_SKIP() << "no display";
}

}  // namespace
