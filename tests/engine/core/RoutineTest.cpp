// SPDX-License-Identifier: MIT
#include "EngineFixture.h"

using engine::Ref;
using engine::Routine;
using engine::Wait;

namespace {

// A routine that notes each pass with the frame it ran in.
class Waiter : public Recorder {
public:
    // Seconds for both waits of WaitCor. Each co_await reads it afresh, so a change between two
    // passes alters the second wait.
    float wait = 0.1f;
    // One entry per pass, so its size tells how far the routine got: 1 after the start, 2 after
    // the first wait, 3 at the end.
    std::vector<std::uint64_t> passFrames;
    bool stopSelfMidway = false;
    bool destroySelfMidway = false;

    Routine WaitCor() {
        passFrames.push_back(engine::Engine::Current().GetTime().frameCount);
        co_await Wait(wait);
        passFrames.push_back(engine::Engine::Current().GetTime().frameCount);
        if (stopSelfMidway) StopAllRoutines();      // only marks: this routine is running
        // The pass goes on after this call and reads wait again, so the component's memory has to
        // outlast the destroy.
        if (destroySelfMidway) engine::Engine::Current().DestroyImmediate(Object());
        co_await Wait(wait);
        passFrames.push_back(engine::Engine::Current().GetTime().frameCount);
    }
};

// Each call makes a new object, always named and labelled "w", so tests tell several waiters apart
// only by the returned reference.
Ref<Waiter> MakeWaiter(engine::Engine& e) {
    auto o = e.CreateObject("w");
    auto w = std::make_shared<Waiter>();
    w->label = "w";
    o->AttachComponent(w);
    return Ref<Waiter>(w);
}

}  // namespace

TEST_F(EngineTest, RoutineRunsItsFirstPassAtOnceAndWaitsInGameTime) {
    auto w = MakeWaiter(*engine);
    Frames(1);  // frame 1, t = 1/30
    w->StartRoutine(w->WaitCor());
    ASSERT_EQ(w->passFrames.size(), 1u);
    EXPECT_EQ(w->passFrames[0], 1u);
    // 0.1 s from t = 1/30 is reached at t = 4/30, frame 4, although 3 * (1/30)
    // accumulated in floating point falls a hair short of 0.1.
    Frames(6);
    ASSERT_EQ(w->passFrames.size(), 3u);
    EXPECT_EQ(w->passFrames[1], 4u);
    // The second wait counts from the frame that resumed the routine: 4/30 + 0.1 = 7/30 s, frame
    // 7.
    EXPECT_EQ(w->passFrames[2], 7u);
    EXPECT_EQ(engine->PendingRoutineCount(), 0u);
}

TEST_F(EngineTest, RoutineWaitTable) {
    struct Case {
        float wait;
        std::uint64_t resumeFrame;  // started in frame 1
    };
    // With frames of 1/30 s, 0.05 s is one and a half frames and rounds up to two, hence frame 3;
    // 1 s is 30 frames, hence frame 31. A wait of zero still gives up the current frame.
    for (Case c : {Case{0.0f, 2}, Case{1.0f / 30.0f, 2}, Case{0.05f, 3}, Case{0.1f, 4}, Case{1.0f, 31}}) {
        SCOPED_TRACE(c.wait);
        // The expected frames are absolute, so the frame count must start over for each case.
        ResetEngine();
        auto w = MakeWaiter(*engine);
        w->wait = c.wait;
        Frames(1);
        w->StartRoutine(w->WaitCor());
        // Frame 41 is past the latest first resume, 31, but short of the end of the second 1 s
        // wait at 61, so only two passes can be asked for.
        Frames(40);
        ASSERT_GE(w->passFrames.size(), 2u);
        EXPECT_EQ(w->passFrames[1], c.resumeFrame);
    }
}

TEST_F(EngineTest, StoppedRoutineNeverResumes) {
    auto w = MakeWaiter(*engine);
    Frames(1);
    w->StartRoutine(w->WaitCor());
    // One frame is 1/30 s, less than the 0.1 s wait, so the routine is stopped while suspended.
    Frames(1);
    w->StopAllRoutines();
    EXPECT_EQ(engine->PendingRoutineCount(), 0u);
    Frames(10);
    EXPECT_EQ(w->passFrames.size(), 1u);
}

TEST_F(EngineTest, RoutineThatStopsOrDestroysItsOwnerEndsSafely) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroys its object" : "stops its routines");
        auto w = MakeWaiter(*engine);
        w->stopSelfMidway = !destroy;
        w->destroySelfMidway = destroy;
        Frames(1);
        w->StartRoutine(w->WaitCor());
        Frames(10);
        EXPECT_EQ(w->passFrames.size(), 2u);  // the pass that stopped it finished; no third
        EXPECT_EQ(engine->PendingRoutineCount(), 0u);
    }
}

TEST_F(EngineTest, RoutinesDieWithTheirObjectAndOnDeactivation) {
    auto a = MakeWaiter(*engine);
    auto b = MakeWaiter(*engine);
    Frames(1);
    a->StartRoutine(a->WaitCor());
    b->StartRoutine(b->WaitCor());
    EXPECT_EQ(engine->PendingRoutineCount(), 2u);
    engine->DestroyImmediate(a->Object());
    // Deactivation drops the waiting routine at once, and the later SetActive(true) does not bring
    // it back.
    b->Object().SetActive(false);
    EXPECT_EQ(engine->PendingRoutineCount(), 0u);
    b->Object().SetActive(true);
    Frames(10);
    EXPECT_EQ(a->passFrames.size(), 1u);
    EXPECT_EQ(b->passFrames.size(), 1u);
    // Starting one on an inactive object does nothing after its first pass.
    b->Object().SetActive(false);
    b->StartRoutine(b->WaitCor());
    EXPECT_EQ(engine->PendingRoutineCount(), 0u);
}

TEST_F(EngineTest, DelayedCallRunsOnceByNameAndDiesWithItsObject) {
    auto kept = AddRecorder("kept");
    auto doomed = AddRecorder("doomed");
    Frames(1);  // t = 1/30
    kept->Invoke("Ping", 2.0f);
    doomed->Invoke("Ping", 2.0f);
    Frames(59);  // t = 60/30 = 2.0: not yet (due at 2 + 1/30)
    EXPECT_FALSE(journal.Has("kept.Ping"));
    // Destroyed one frame before its call is due, so the next frame would show a call that
    // survived.
    engine->DestroyImmediate(doomed->Object());
    Frames(1);
    EXPECT_EQ(journal.Count("kept.Ping"), 1u);
    // Two more seconds, enough for a second call to show up if the first one repeated.
    Frames(60);
    EXPECT_EQ(journal.Count("kept.Ping"), 1u);
    EXPECT_FALSE(journal.Has("doomed.Ping"));
    // The name is checked when the call is requested, not when it falls due.
    EXPECT_THROW(kept->Invoke("NoSuchOperation", 1.0f), std::invalid_argument);
}
