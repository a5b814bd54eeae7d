// SPDX-License-Identifier: MIT
// The rain of level 18, on the repository's content: every block is on the screen for at
// least half a second before it comes down to the height of Splat's head.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "game/levels/RealContent.h"
#include "support/TempDir.h"

TEST(RainSightTest, EveryBlockIsSeenHalfASecondBeforeItCanHit) {
    testsupport::TempDir userDir;
    const std::unique_ptr<engine::Engine> e = realcontent::MakeEngine(userDir.Path());
    game::LevelMaster::LoadLevel(18);
    struct Block {
        engine::Ref<engine::SceneObject> object;
        double seenAt = -1;  // the first frame it was on screen
        bool down = false;   // came down to head height
    };
    std::vector<Block> blocks;
    int cameDown = 0;
    while (e->GetTime().time < 30) {
        e->RunFrame(realcontent::kFrame);
        const engine::Ref<engine::Camera> camera = engine::Camera::Main(*e);
        ASSERT_TRUE(camera);
        // The view's top, the least any window shows: 6.375 over the camera.
        const float top = camera->transform().Position().y + 6.375f;
        for (auto& root : e->AllRootObjects())
            if (root->IsAlive() && root->name == "FieldRainBlock" &&
                std::none_of(blocks.begin(), blocks.end(), [&](const Block& b) { return b.object.Get() == root.get(); }))
                blocks.push_back({root->SelfRef(), -1, false});
        for (Block& b : blocks) {
            if (!b.object || b.down) continue;
            const float bottom = b.object->transform.Position().y - 0.5f;
            if (bottom < top && b.seenAt < 0) b.seenAt = e->GetTime().time;
            // Down to a standing character's head (its top at -2.5 on the floor at -3.5).
            if (bottom > -2.5f) continue;
            b.down = true;
            ++cameDown;
            ASSERT_GE(b.seenAt, 0) << "a block that was never on screen";
            EXPECT_GE(e->GetTime().time - b.seenAt, 0.5) << "at " << e->GetTime().time << " s";
        }
        std::erase_if(blocks, [](const Block& b) { return !b.object; });
    }
    EXPECT_GT(cameDown, 10) << "the rain came down";
}
