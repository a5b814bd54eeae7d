// SPDX-License-Identifier: MIT
#include "engine/core/Event.h"

#include <string>
#include <vector>

#include "EngineFixture.h"

using Strings = std::vector<std::string>;

namespace {

// A component whose handler records its label, and may do something to others first.
class Listener : public Recorder {
public:
    Strings* calls = nullptr;
    std::function<void()> during;
    void OnEvent(int n) {
        calls->push_back(label + std::to_string(n));
        if (during) during();
    }
};

class EventTest : public EngineTest {
protected:
    engine::Ref<Listener> Make(const std::string& name) {
        auto o = engine->CreateObject(name);
        auto l = o->AddComponent<Listener>();
        l->label = name;
        l->calls = &calls;
        return l;
    }
    engine::Event<int> event;
    Strings calls;
};

}  // namespace

TEST_F(EventTest, HandlersRunInSubscriptionOrderAndEndWithTheirOwner) {
    auto a = Make("a"), b = Make("b"), c = Make("c");
    event.Subscribe(*b, &Listener::OnEvent);
    event.Subscribe(*a, &Listener::OnEvent);
    event.SubscribeUnowned([&](int n) { calls.push_back("free" + std::to_string(n)); });
    event.Subscribe(*c, &Listener::OnEvent);
    event.Invoke(1);
    EXPECT_EQ(calls, (Strings{"b1", "a1", "free1", "c1"}));

    // Destroyed at the end of the frame: still called until then, never after.
    engine->Destroy(a->Object());
    event.Invoke(2);
    Frames(1);
    event.Invoke(3);
    EXPECT_EQ(calls, (Strings{"b1", "a1", "free1", "c1", "b2", "a2", "free2", "c2", "b3", "free3", "c3"}));
    EXPECT_EQ(event.Count(), 3u);
}

TEST_F(EventTest, ChangesDuringACallFollowTheInvocationListRule) {
    auto a = Make("a"), b = Make("b"), c = Make("c"), late = Make("late");
    engine::Subscription sb = event.Subscribe(*b, &Listener::OnEvent);
    event.Subscribe(*a, &Listener::OnEvent);
    event.Subscribe(*c, &Listener::OnEvent);
    bool once = true;
    a->during = [&] {
        if (!once) return;
        once = false;
        event.Unsubscribe(sb);                          // removed during the call: this call still ran it
        event.Subscribe(*late, &Listener::OnEvent);     // added during the call: from the next one
        engine->DestroyImmediate(c->Object());          // owner died before its turn: skipped
    };
    event.Invoke(1);
    EXPECT_EQ(calls, (Strings{"b1", "a1"}));
    calls.clear();
    event.Invoke(2);
    EXPECT_EQ(calls, (Strings{"a2", "late2"}));
}

TEST_F(EventTest, AHandlerMayDestroyItsOwnObjectAndTheEventsOwner) {
    // The event lives on a component, as OnJump lives on the character; its handler
    // destroys the character mid-call, and the rest of the call carries on.
    struct Holder : engine::Component {
        engine::Event<int> changed;
    };
    auto holderObject = engine->CreateObject("holder");
    auto holder = holderObject->AddComponent<Holder>();
    auto a = Make("a"), b = Make("b");
    holder->changed.Subscribe(*a, &Listener::OnEvent);
    holder->changed.Subscribe(*b, &Listener::OnEvent);
    a->during = [&] {
        engine->DestroyImmediate(a->Object());
        engine->DestroyImmediate(holderObject.operator*());
    };
    holder->changed.Invoke(7);
    EXPECT_EQ(calls, (Strings{"a7", "b7"}));
    EXPECT_EQ(holder->changed.Count(), 1u);  // b; a's subscription ended with it
}
