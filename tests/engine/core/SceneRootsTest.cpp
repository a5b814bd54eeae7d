// SPDX-License-Identifier: MIT
// The scene's root list stays in creation order however roots leave it: destroyed,
// moved under a parent, kept across scenes.
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace {

std::vector<std::string> RootNames(engine::Engine& e) {
    std::vector<std::string> names;
    for (const auto& r : e.ActiveScene()->RootObjects()) names.push_back(r->name);
    return names;
}

}  // namespace

TEST_F(EngineTest, RootsKeepTheirOrderAsOthersLeaveInAnyOrder) {
    std::vector<engine::Ref<engine::SceneObject>> roots;
    for (int i = 0; i < 10; ++i) roots.push_back(engine->CreateObject("r" + std::to_string(i)));

    engine->DestroyImmediate(*roots[0]);  // the first
    engine->DestroyImmediate(*roots[9]);  // the last
    EXPECT_EQ(RootNames(*engine), (std::vector<std::string>{"r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8"}));
    roots[4]->SetParent(roots[1].Get());      // no longer a root
    engine->KeepAcrossScenes(*roots[6]);      // a root of no scene
    engine->DestroyImmediate(*roots[2]);
    engine->DestroyImmediate(*roots[7]);      // now more than half gone, the list closes up
    auto added = engine->CreateObject("new");
    EXPECT_EQ(RootNames(*engine), (std::vector<std::string>{"r1", "r3", "r5", "r8", "new"}));
    engine->DestroyImmediate(*roots[5]);
    roots[4]->SetParent(nullptr);             // a root again, at the end
    EXPECT_EQ(RootNames(*engine), (std::vector<std::string>{"r1", "r3", "r8", "new", "r4"}));

    WriteScene("Next", R"({"objects": [{"name": "n"}]})");
    engine->LoadSceneNow("Next");
    EXPECT_EQ(RootNames(*engine), (std::vector<std::string>{"n"}));
    EXPECT_FALSE(roots[1]);
    EXPECT_FALSE(added);
    EXPECT_TRUE(roots[6]);
}
