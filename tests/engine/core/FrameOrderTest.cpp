// SPDX-License-Identifier: MIT
#include <algorithm>

#include "EngineFixture.h"

using engine::Ref;

namespace {

// Starts a routine and a delayed call in its first frame, so one frame shows all steps.
class Scheduler : public Recorder {
public:
    // This loop has no exit of its own. It notes "Routine", then suspends until the next frame, so
    // a frame that resumes it adds exactly one "s.Routine" line.
    engine::Routine Tick() {
        for (;;) {
            Note("Routine");
            co_await engine::NextFrame();
        }
    }
    // Calls the base first so that "Start" is still noted. The zero-delay Ping is a one-shot: the
    // journal of the second frame holds one "s.Ping", the journal of the third none.
    void Start() override {
        Recorder::Start();
        StartRoutine(Tick());
        Invoke("Ping", 0.0f);
    }
};

}  // namespace

TEST_F(EngineTest, FrameRunsItsStepsInTheDocumentedOrder) {
    // Start hands Invoke the string "Ping", and this entry ties that name to a method for the
    // Scheduler type, next to the fixture's own entry for Recorder.
    engine::Registry::Of(*engine).Add<Scheduler>("Scheduler").Operation("Ping", &Scheduler::Ping);
    RecorderSystem system;
    engine->AddSystem(&system);
    auto obj = engine->CreateObject("s");
    auto s = std::make_shared<Scheduler>();
    s->label = "s";
    obj->AttachComponent(s);

    Frames(1);  // first frame: Start, the routine's first pass
    // Drops the lines of the start-up frame so that index 0 is the first step of the 0.04 s frame.
    journal.lines.clear();
    // 0.04 s: exactly two physics steps of 0.02 s in this frame.
    engine->RunFrame(0.04f);
    // Only a request at this point. The object still gets every step of the next frame, and
    // "s.OnDestroy" appears after audio, just before the system's end-of-frame hook.
    engine->Destroy(*obj);
    engine->RunFrame(0.02f);

    const std::vector<std::string> expectedSecondFrame = {
        "system.Input", "s.FixedUpdate", "system.PhysicsStep", "s.FixedUpdate", "system.PhysicsStep",
        "s.Update", "s.Ping", "s.Routine", "s.LateUpdate", "system.Render", "system.Audio", "system.EndOfFrame",
    };
    // Has to be an ASSERT: with a shorter journal, begin() plus the expected size would run past
    // the end in the lines below.
    ASSERT_GE(journal.lines.size(), expectedSecondFrame.size());
    EXPECT_EQ(std::vector<std::string>(journal.lines.begin(), journal.lines.begin() + expectedSecondFrame.size()),
              expectedSecondFrame);
    // Third frame: everything runs, then the end-of-frame destruction.
    const std::vector<std::string> third(journal.lines.begin() + expectedSecondFrame.size(), journal.lines.end());
    // A 0.02 s frame brings one physics step where the 0.04 s frame brought two, and Ping is
    // absent because its single call is already spent.
    const std::vector<std::string> expectedThird = {
        "system.Input", "s.FixedUpdate", "system.PhysicsStep", "s.Update", "s.Routine", "s.LateUpdate",
        "system.Render", "system.Audio", "s.OnDestroy", "system.EndOfFrame",
    };
    EXPECT_EQ(third, expectedThird);
}

TEST_F(EngineTest, SystemsRunByTheirPhaseWhateverTheOrderTheyWereAdded) {
    using engine::SystemPhase;
    // Added backwards, with two of one phase: within a phase the earlier one goes first.
    RecorderSystem present(SystemPhase::Presentation, "present");
    RecorderSystem physics(SystemPhase::Simulation, "physics");
    RecorderSystem routing(SystemPhase::PointerRouting, "routing");
    RecorderSystem recorder(SystemPhase::InputRecording, "recorder");
    RecorderSystem window(SystemPhase::InputSource, "window");
    RecorderSystem replay(SystemPhase::InputSource, "replay");
    // The engine receives plain pointers to these locals. Window comes before replay here, and as
    // both are InputSource that order has to survive the sorting by phase.
    for (RecorderSystem* s : {&present, &physics, &routing, &recorder, &window, &replay}) engine->AddSystem(s);

    // With a single step each system writes one line per hook. A second step would repeat all six
    // names under ".PhysicsStep" and the comparison with the order would fail.
    engine->RunFrame(0.02f);  // one physics step
    // Picks the lines of one hook in journal order and cuts the suffix off, so "window.Input" with
    // ".Input" yields "window".
    auto hook = [&](const std::string& suffix) {
        std::vector<std::string> names;
        for (const auto& line : journal.lines)
            if (line.ends_with(suffix)) names.push_back(line.substr(0, line.size() - suffix.size()));
        return names;
    };
    const std::vector<std::string> order = {"window", "replay", "recorder", "routing", "physics", "present"};
    for (const char* suffix : {".Input", ".PhysicsStep", ".Render", ".Audio", ".EndOfFrame"})
        EXPECT_EQ(hook(suffix), order) << suffix;
    // Every input hook before the physics step, every physics step before drawing.
    EXPECT_LT(journal.IndexOf("present.Input"), journal.IndexOf("window.PhysicsStep"));
    // Present is last within a hook and window first, as the loop above checked, so comparing just
    // these two covers all six systems.
    EXPECT_LT(journal.IndexOf("present.PhysicsStep"), journal.IndexOf("window.Render"));
    // The fixture's engine outlives this function body, so the systems are taken out before the
    // locals they point to go away.
    for (RecorderSystem* s : {&present, &physics, &routing, &recorder, &window, &replay}) engine->RemoveSystem(s);
}

TEST_F(EngineTest, SceneRunsEveryCreationStepBeforeAnyBeforeFirstFrameStep) {
    // The nesting matters: a1 sits under a and is written before b, which lets the expected list
    // tell depth-first order (a, a1, b) from level order (a, b, a1).
    WriteScene("Order", R"({"objects": [
        {"name": "a", "components": [{"type": "Recorder", "label": "a"}],
         "children": [{"name": "a1", "components": [{"type": "Recorder", "label": "a1"}]}]},
        {"name": "b", "components": [{"type": "Recorder", "label": "b"}]}
    ]})");
    int loadedCalls = 0;
    // The handler writes into the same journal as the components, which fixes the moment of the
    // event: after the last Awake and before the first Start.
    engine->SceneLoaded().SubscribeUnowned([&](engine::Scene& s) {
        ++loadedCalls;
        EXPECT_EQ(s.Name(), "Order");
        journal.Add("sceneLoaded");
    });
    engine->LoadScene("Order");
    Frames(1);
    const std::vector<std::string> expected = {"a.Awake", "a1.Awake", "b.Awake", "sceneLoaded",
                                               "a.Start", "a1.Start", "b.Start"};
    ASSERT_GE(journal.lines.size(), expected.size());
    // Only the first seven lines, the size of the expected list, are compared, because the same
    // frame goes on to write Update and other steps.
    EXPECT_EQ(std::vector<std::string>(journal.lines.begin(), journal.lines.begin() + 7), expected);
    EXPECT_EQ(loadedCalls, 1);
    EXPECT_EQ(engine->ActiveSceneName(), "Order");
    EXPECT_EQ(engine->ActiveScene()->RootObjects().size(), 2u);
}

TEST_F(EngineTest, ObjectsCreatedDuringAPassJoinTheNextPass) {
    struct Spawner : Recorder {
        void Update() override {
            Recorder::Update();
            if (!spawned) {
                // Set before anything is created, so that later passes add no second child.
                spawned = true;
                auto o = engine::Engine::Current().CreateObject("child");
                auto r = std::make_shared<Recorder>();
                r->label = "late";
                o->AttachComponent(r);  // creation step at once, inside the call
            }
        }
        bool spawned = false;
    };
    auto obj = engine->CreateObject("spawner");
    auto sp = std::make_shared<Spawner>();
    sp->label = "sp";
    obj->AttachComponent(sp);
    Frames(1);
    // Recorder::Update notes "sp.Update" before the child is made, and AttachComponent runs Awake
    // before it returns, so the two lines must be neighbours.
    EXPECT_EQ(journal.IndexOf("late.Awake"), journal.IndexOf("sp.Update") + 1);
    EXPECT_FALSE(journal.Has("late.Update"));  // not in the pass that created it
    Frames(1);
    EXPECT_LT(journal.IndexOf("late.Start"), journal.IndexOf("late.Update"));
}

TEST_F(EngineTest, InactiveSubtreeGetsNoStepsAndIsCreatedWhenShown) {
    auto parent = engine->CreateObject("p");
    parent->SetActive(false);
    // Attached while the parent is already hidden. The child is not switched off itself; the
    // inactive ancestor alone holds back its Awake.
    auto child = AddRecorder("c", parent.Get());
    Frames(2);
    EXPECT_FALSE(journal.Has("c.Awake"));
    EXPECT_FALSE(journal.Has("c.Update"));
    // Awake runs inside this call, before any frame, while Start waits for the frame that follows.
    parent->SetActive(true);
    EXPECT_TRUE(journal.Has("c.Awake"));  // at once
    Frames(1);
    EXPECT_EQ(journal.Count("c.Start"), 1u);
    EXPECT_EQ(journal.Count("c.Update"), 1u);
    parent->SetActive(false);
    Frames(1);
    // The count stays at 1 from the frame in which the parent was shown: hiding it again stops
    // Update, and Awake has not been repeated either.
    EXPECT_EQ(journal.Count("c.Update"), 1u);
    EXPECT_EQ(journal.Count("c.Awake"), 1u);
}

TEST_F(EngineTest, GameTimeAdvancesOncePerFrameAndPhysicsKeepsItsRate) {
    int fixedSteps = 0;
    struct Counter : engine::Component {
        int* n = nullptr;
        void FixedUpdate() override { ++*n; }
    };
    auto o = engine->CreateObject("c");
    auto c = std::make_shared<Counter>();
    // Set before attaching, because FixedUpdate writes through this pointer without a check.
    c->n = &fixedSteps;
    o->AttachComponent(c);
    Frames(1);  // Start
    fixedSteps = 0;
    Frames(30);  // one second at 1/30
    // Thirty frames of 1/30 s make one second, and 1 / 0.02 gives 50 steps. No single frame holds
    // a whole number of steps, so the remainder must carry over: dropping it would leave one step
    // per frame, 30 in all.
    EXPECT_EQ(fixedSteps, 50);
    // The start-up frame counts as well, hence 31 frames rather than 30.
    EXPECT_NEAR(engine->GetTime().time, 31.0 / 30.0, 1e-5);
    // A stall is clamped: a 5 s frame is 0.1 s of game time.
    const double before = engine->GetTime().time;
    engine->RunFrame(5.0f);
    EXPECT_NEAR(engine->GetTime().time - before, engine::Time::maximumDeltaTime, 1e-6);
    // Paused: no game time passes and no physics steps run.
    engine->SetPaused(true);
    fixedSteps = 0;
    const double paused = engine->GetTime().time;
    Frames(10);
    // Compared exactly, without a tolerance, since a paused frame must add nothing at all.
    EXPECT_EQ(engine->GetTime().time, paused);
    EXPECT_EQ(fixedSteps, 0);
}
