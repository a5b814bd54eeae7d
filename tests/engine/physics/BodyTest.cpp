// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"

using engine::BodyType;
using engine::Vec2;

TEST_F(PhysicsTest, FrozenAxesHoldUnderGravityAndALoadWhileTheFreeAxisSlides) {
    struct Case {
        const char* what;
        bool freezeX, freezeY, freezeRotation;
    };
    const Case cases[] = {
        {"held block: vertical position and rotation", false, true, true},
        {"vertical position only", false, true, false},
        {"horizontal position only", true, false, false},
        {"both positions", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto block = Box("Block", {0, 5}, {1, 1}, BodyType::Dynamic);
        auto rb = Body(*block);
        rb->freezePositionX = c.freezeX;
        rb->freezePositionY = c.freezeY;
        rb->freezeRotation = c.freezeRotation;
        auto load = Box("Load", {0.2f, 7}, {1, 1}, BodyType::Dynamic);  // 50 times heavier, off centre
        Body(*load)->mass = 50;

        Steps(100);
        const engine::Transform& t = block->transform;
        if (c.freezeY) {
            EXPECT_EQ(t.Position().y, 5.0f);
        }
        if (!c.freezeY) {
            EXPECT_LT(t.Position().y, 0.0f);
        }
        if (c.freezeX) {
            EXPECT_EQ(t.Position().x, 0.0f);
        }
        if (c.freezeRotation) {
            EXPECT_EQ(t.Rotation(), 0.0f);
        }

        engine->DestroyImmediate(*load);  // a 50 times heavier load would hold it by friction
        rb->SetVelocity({3, 0});
        const float x0 = t.Position().x;
        Steps(10);
        if (c.freezeY) {
            EXPECT_EQ(t.Position().y, 5.0f);
        }
        if (c.freezeX) {
            EXPECT_EQ(t.Position().x, 0.0f);
        }
        if (!c.freezeX) {
            EXPECT_GT(t.Position().x, x0 + 0.3f);
        }
        engine->DestroyImmediate(*block);
    }
}

TEST_F(PhysicsTest, ReleasedBlockFallsFromWhereItWasHeld) {
    auto block = Box("Block", {0, 5}, {1, 1}, BodyType::Dynamic);
    auto rb = Body(*block);
    rb->SetVelocity({0, -4});  // falling when it gets held
    rb->freezePositionY = true;
    rb->freezeRotation = true;
    Steps(20);
    EXPECT_EQ(block->transform.Position().y, 5.0f);
    EXPECT_EQ(rb->Velocity().y, 0.0f);
    rb->freezePositionY = false;  // released: rotation only
    Steps(20);
    // Free fall from rest, as Box2D integrates it: the velocity first, then the position.
    EXPECT_NEAR(block->transform.Position().y, 5 - 9.81f * kStep * kStep * (20 * 21 / 2), 1e-3f);
}

// A body walked by a position move each frame (the character) against an identical
// body left alone: the move sets x and leaves the vertical motion to gravity.
TEST_F(PhysicsTest, WalkingMoveLandsOnTargetAndKeepsFallingAndJumping) {
    auto walker = Box("Walker", {0, 10}, {1, 1}, BodyType::Dynamic);
    auto reference = Box("Reference", {50, 10}, {1, 1}, BodyType::Dynamic);
    Body(*walker)->SetVelocity({0, 5});  // a jump
    Body(*reference)->SetVelocity({0, 5});
    for (int frame = 0; frame < 40; ++frame) {
        const Vec2 target = Body(*walker)->Position() + Vec2(5 * kFrame, 0);
        Body(*walker)->MovePosition(target);
        Frames(1);
        ASSERT_NEAR(walker->transform.Position().x, target.x, 1e-5f) << "frame " << frame;
        ASSERT_FLOAT_EQ(walker->transform.Position().y, reference->transform.Position().y) << "frame " << frame;
        ASSERT_EQ(Body(*walker)->Velocity().x, 0.0f);  // its own horizontal motion is back
    }
    EXPECT_LT(walker->transform.Position().y, 10 - 1);  // rose, then fell well below the start
}

TEST_F(PhysicsTest, WalkingMoveStopsAtAWallAndSlidesDownIt) {
    Box("Wall", {2, 0}, {1, 40});  // face at x 1.5
    auto walker = Box("Walker", {0, 10}, {1, 1}, BodyType::Dynamic);
    Collider(*walker)->friction = 0;
    auto reference = Box("Reference", {50, 10}, {1, 1}, BodyType::Dynamic);
    for (int frame = 0; frame < 45; ++frame) {
        Body(*walker)->MovePosition(Body(*walker)->Position() + Vec2(8 * kFrame, 0));
        Frames(1);
        ASSERT_LT(walker->transform.Position().x, 1.0f + 0.02f) << "frame " << frame;
    }
    EXPECT_GT(walker->transform.Position().x, 0.95f);
    EXPECT_NEAR(walker->transform.Position().y, reference->transform.Position().y, 1e-3f);
}

TEST_F(PhysicsTest, ImpulseAddsToTheVelocityAtOnceAndForceActsInTheNextStep) {
    auto box = Box("Box", {0, 0}, {1, 1}, BodyType::Dynamic);
    auto rb = Body(*box);
    rb->gravityScale = 0;
    rb->mass = 2;
    rb->SetVelocity({3, 1});
    rb->AddImpulse({-10, 0});
    EXPECT_EQ(rb->Velocity(), Vec2(-2, 1));

    rb->AddForce({0, 100});
    EXPECT_EQ(rb->Velocity(), Vec2(-2, 1));
    Steps(1);
    EXPECT_FLOAT_EQ(rb->Velocity().y, 1 + 100.0f / 2 * kStep);
    Steps(1);  // used once
    EXPECT_FLOAT_EQ(rb->Velocity().y, 1 + 100.0f / 2 * kStep);
}

// Impulses and forces go by the mass as set, whatever the solver is given for it.
TEST_F(PhysicsTest, MassSetAtRunTimeScalesTheImpulseAndTheForce) {
    auto rb = Body(*Box("Box", {0, 0}, {1, 1}, BodyType::Dynamic));
    rb->gravityScale = 0;
    const struct {
        float mass, impulse, velocity;
    } cases[] = {{1, 8, 8}, {4, 8, 2}, {50, 100, 2}, {100000, 200000, 2}, {10000000, 10000000, 1}, {0, 8, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mass);
        rb->mass = c.mass;
        rb->SetVelocity({0, 0});
        rb->AddImpulse({c.impulse, 0});
        EXPECT_FLOAT_EQ(rb->Velocity().x, c.velocity);
        rb->SetVelocity({0, 0});
        rb->AddForce({0, c.impulse / kStep});
        Steps(1);
        EXPECT_FLOAT_EQ(rb->Velocity().y, c.velocity);
    }
}

TEST_F(PhysicsTest, HeavyBlockRestsStillAndPushesALightBoxAside) {
    Collider(*Box("Ground", {0, 0}, {40, 1}))->friction = 0;
    auto heavy = Box("Heavy", {0, 1.015f}, {1, 1}, BodyType::Dynamic);
    Body(*heavy)->mass = 10000000;
    auto light = Box("Light", {1.6f, 1.015f}, {1, 1}, BodyType::Dynamic);
    Steps(50);
    EXPECT_NEAR(heavy->transform.Position().y, 1.015f, 0.005f);
    EXPECT_NEAR(heavy->transform.Position().x, 0, 1e-4f);

    // To the solver it is ten times as heavy as the light box: the two share the momentum.
    Body(*heavy)->SetVelocity({2, 0});
    Steps(50);
    EXPECT_NEAR(Body(*heavy)->Velocity().x, 2 * 10.0f / 11, 0.01f);
    EXPECT_GT(light->transform.Position().x, heavy->transform.Position().x + 0.95f);
    EXPECT_NEAR(light->transform.Position().y, 1.015f, 0.01f);
}

// Heavy bodies as the game makes them (a block and a crate that touched it), dropped three
// units on a light box on the floor: handed to Box2D as they are they would go through it;
// they land on it instead and stay there, still. And a light walker can still push them,
// a heavier one never faster than a lighter one.
TEST_F(PhysicsTest, HeavyBodiesLandOnLightOnesStayStillAndCanStillBePushed) {
    Box("Floor", {0, -0.5f}, {80, 1});
    float pushedBefore = 100;
    for (float mass : {1000.0f, 100000.0f, 10000000.0f}) {
        SCOPED_TRACE(mass);
        auto light = Box("Light", {0, 0.515f}, {1, 1}, BodyType::Dynamic);
        auto heavy = Box("Heavy", {0, 4.53f}, {1, 1}, BodyType::Dynamic);
        Body(*heavy)->mass = mass;
        float deepest = 0, low = 1e9f, high = -1e9f;
        for (int i = 0; i < 250; ++i) {
            Steps(1);
            const float y = heavy->transform.Position().y;
            deepest = std::max(deepest, light->transform.Position().y + 0.5f - (y - 0.5f));
            if (i >= 200) low = std::min(low, y), high = std::max(high, y);
        }
        EXPECT_LT(deepest, 0.15f) << "the heavy body sank into the light one";
        EXPECT_NEAR(heavy->transform.Position().y, 1.53f, 0.005f);
        EXPECT_NEAR(light->transform.Position().y, 0.515f, 0.005f);
        EXPECT_LT(high - low, 0.002f) << "the stack shakes";
        engine->DestroyImmediate(*light);

        // Pushed for two seconds at 5 units a second, as the character walks.
        heavy->transform.SetPosition({0, 0.515f, 0});
        auto walker = Box("Walker", {-0.95f, 0.515f}, {0.8f, 1}, BodyType::Dynamic);
        Body(*walker)->freezeRotation = true;
        Collider(*walker)->friction = 0;
        for (int frame = 0; frame < 60; ++frame) {
            Body(*walker)->MovePosition(Body(*walker)->PendingPosition() + Vec2(5 * kFrame, 0));
            Frames(1);
        }
        const float pushed = heavy->transform.Position().x;
        EXPECT_GT(pushed, 5) << "too heavy to push";
        EXPECT_LE(pushed, pushedBefore) << "a heavier body went further";
        pushedBefore = pushed;
        engine->DestroyImmediate(*walker);
        engine->DestroyImmediate(*heavy);
    }
}

TEST_F(PhysicsTest, ObjectAndBodyFollowEachOther) {
    auto box = Box("Box", {0, 10}, {1, 1}, BodyType::Dynamic);
    auto rb = Body(*box);
    Steps(10);
    EXPECT_LT(box->transform.Position().y, 10);
    EXPECT_EQ(box->transform.Position().xy(), rb->Position());

    // A teleport from game code: the body is there at once and keeps its velocity.
    const Vec2 v = rb->Velocity();
    box->transform.SetPosition({5, 20, 3});
    EXPECT_EQ(rb->Position(), Vec2(5, 20));
    EXPECT_EQ(rb->Velocity(), v);
    Steps(1);
    EXPECT_FLOAT_EQ(box->transform.Position().y, 20 + (v.y - 9.81f * kStep) * kStep);
    EXPECT_EQ(box->transform.Position().z, 3);  // depth is the object's own

    rb->gravityScale = 0;
    rb->SetVelocity({0, 0});
    rb->SetAngularVelocity(90);
    Steps(50);
    EXPECT_NEAR(box->transform.Rotation(), 90, 0.01f);

    // Moving a parent carries the body's object along, and the body follows.
    auto carrier = engine->CreateObject("Carrier");
    box->SetParent(carrier.Get());
    rb->SetAngularVelocity(0);
    const Vec2 before = rb->Position();
    carrier->transform.SetPosition({0, -4, 0});
    EXPECT_NEAR(rb->Position().y, before.y - 4, 1e-4f);
}

TEST_F(PhysicsTest, MovingTheObjectDropsAMoveRequestedBeforeIt) {
    // A teleport between frames must not be undone by the walk step asked for before it.
    auto walker = Box("Walker", {0, 0}, {1, 1}, BodyType::Dynamic);
    Body(*walker)->gravityScale = 0;
    Frames(1);
    Body(*walker)->MovePosition({0.2f, 0});
    walker->transform.SetPosition({10, 5, 0});
    Frames(1);
    EXPECT_NEAR(walker->transform.Position().x, 10, 1e-4f);
    EXPECT_NEAR(walker->transform.Position().y, 5, 1e-4f);
    EXPECT_NEAR(Body(*walker)->Velocity().y, 0, 1e-4f);
}

TEST_F(PhysicsTest, WalkingBoxSlidesOverTheSeamsOfATiledFloor) {
    // A floor of separate one-unit tiles, as content grids make it; the walk at 60 frames
    // a second is slower per step than at 30 and used to stop dead at the first seam.
    for (int i = -4; i <= 8; ++i) Box("Tile", {float(i), -1}, {1, 1});
    auto walker = Box("Walker", {-3, 0.1f}, {0.8f, 1}, BodyType::Dynamic);
    Body(*walker)->freezeRotation = true;
    Body(*walker)->gravityScale = 2;
    Collider(*walker)->friction = 0;
    Frames(10);  // land
    for (int frame = 0; frame < 120; ++frame) {
        Body(*walker)->MovePosition(Body(*walker)->Position() + Vec2(5.0f / 60.0f, 0));
        engine->RunFrame(1.0f / 60.0f);
    }
    EXPECT_GT(walker->transform.Position().x, 4.0f);  // 2 s at 5 units/s, less the steps a frame skips
    EXPECT_NEAR(walker->transform.Position().y, 0.0f, 0.05f);  // still on the floor
}
