// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/setup/DefaultServices.h"

namespace {

using engine::AnimationState;
using engine::Animator;
using engine::Sprite;
using engine::SpriteRef;
using engine::SpriteRenderer;

// Checks how the animator picks a state from its bool parameters, steps through that state's
// sprites and puts the current one on a sprite renderer. The fixture builds the objects and two
// states; each test changes parameters or fields, runs whole frames and looks at the renderer.
// Changes show only after a frame has run. Sprites made here carry nothing but a path, which is
// enough to tell them apart.
SpriteRef Frame(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->path = "sprites/" + name + ".svg";
    return s;
}

// A character as the game builds it: the animator on the root object, the sprite on a
// child. Idle is the fallback; walking plays while "move" is true.
class AnimatorTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 30;

    AnimatorTest() {
        auto root = e.CreateObject("character");
        auto body = e.CreateObject("body", root.Get());
        renderer = body->AddComponent<SpriteRenderer>();
        anim = root->AddComponent<Animator>();
        // Order counts: walking is at index 0 and the fallback at index 1, the numbers
        // CurrentState reports. While "move" is true the earlier entry has to win over the
        // fallback. No target is set, so the animator must find the renderer on the child.
        anim->states = {
            AnimationState{"move", true, {walk1, walk2, walk3}, 10, true},
            AnimationState{"", true, {idle}, 8, true},
        };
    }
    std::string Shown() const { return renderer->sprite ? renderer->sprite->path : "none"; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) e.RunFrame(kFrame);
    }

    // Declared before the references, so it is built first and outlives them.
    engine::Engine e{engine::DefaultServices(".")};
    SpriteRef idle = Frame("idle"), walk1 = Frame("walk1"), walk2 = Frame("walk2"), walk3 = Frame("walk3");
    engine::Ref<SpriteRenderer> renderer;
    engine::Ref<Animator> anim;
};

TEST_F(AnimatorTest, ParameterChoosesTheAnimationInTheSameFrame) {
    Frames(1);
    EXPECT_EQ(Shown(), idle->path) << "unset parameters read false: the fallback plays";
    EXPECT_EQ(anim->CurrentState(), 1);

    anim->SetBool("move", true);  // as a frame step would; the animator evaluates after them
    Frames(1);
    EXPECT_TRUE(anim->GetBool("move"));
    EXPECT_EQ(Shown(), walk1->path) << "a new state starts at its first frame";

    anim->SetBool("move", false);
    Frames(1);
    EXPECT_EQ(Shown(), idle->path);
}

TEST_F(AnimatorTest, FramesAdvanceAtTheStatesRateAndLoop) {
    anim->SetBool("move", true);
    Frames(1);  // enters walking at 0 s
    std::vector<std::string> seen;
    for (int i = 0; i < 10; ++i) {  // 10 fps at 30 frames a second: a new sprite every 3 frames
        Frames(3);
        seen.push_back(Shown());
    }
    const std::vector<std::string> expected{walk2->path, walk3->path, walk1->path, walk2->path, walk3->path,
                                            walk1->path, walk2->path, walk3->path, walk1->path, walk2->path};
    // Ten rounds of 3 frames make 1 s, or ten sprite changes. Starting from walk1 in a cycle of
    // three, the tenth change lands on walk2.
    EXPECT_EQ(seen, expected);
}

TEST_F(AnimatorTest, ReenteringAStateRestartsItAndANonLoopingOneHoldsItsLastFrame) {
    anim->states[0].loop = false;
    anim->SetBool("move", true);
    // One frame enters the state, then 21 frames make 0.7 s, or seven sprite changes. A looping
    // state would be at index 7 % 3 = 1, walk2, so walk3 shows that it really held.
    Frames(1 + 3 * 7);
    EXPECT_EQ(Shown(), walk3->path) << "past its end it stays on the last frame";
    anim->SetBool("move", false);
    // A single frame in the fallback is enough to leave walking, so the next entry starts over
    // instead of resuming the held sprite.
    Frames(1);
    anim->SetBool("move", true);
    Frames(1);
    EXPECT_EQ(Shown(), walk1->path);
}

TEST_F(AnimatorTest, NoMatchingStateLeavesTheSpriteAlone) {
    anim->states.pop_back();  // walking only, no fallback
    renderer->sprite = idle;
    Frames(2);
    // "move" was never set, so the walking state does not match and -1 stands for no state. The
    // sprite assigned by hand must survive both frames.
    EXPECT_EQ(anim->CurrentState(), -1);
    EXPECT_EQ(Shown(), idle->path);
}

TEST_F(AnimatorTest, AnExplicitTargetWinsOverTheOneFoundInTheChildren) {
    auto other = e.CreateObject("other")->AddComponent<SpriteRenderer>();
    anim->target = other;
    Frames(1);
    EXPECT_EQ(other->sprite, idle);
    EXPECT_FALSE(renderer->sprite);
}

}  // namespace
