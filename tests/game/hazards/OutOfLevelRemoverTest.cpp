// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/hazards/PropsFixture.h"

namespace {

class OutOfLevelRemoverTest : public hazardstest::PropsTest {};

}  // namespace

// The level is everything above `bottom` and within `halfWidth` of x = 0; the top is open.
// World positions count: a child of a moved parent is where its parent puts it.
TEST_F(OutOfLevelRemoverTest, RemovesWhatLeftTheLevelTable) {
    struct Case {
        const char* what;
        std::string position;  // of the parent; the object sits 1 unit right of it
        std::string settings;
        bool removed;
    };
    const std::vector<Case> cases = {
        {"in the level", "[0, 0]", "", false},
        {"on the bottom line", "[0, -10]", "", false},
        {"just under it", "[0, -10.01]", "", true},
        {"high up, on a second screen", "[0, 40]", "", false},
        {"past the right side", "[15.01, 0]", "", true},
        {"at the left side", "[-17, 0]", "", false},
        {"past the left side", "[-17.01, 0]", "", true},
        {"its own bottom", "[0, -3]", R"(, "bottom": -2)", true},
        {"its own width", "[3, 0]", R"(, "halfWidth": 3)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteObjects("level", {R"({"name": "Rig", "position": )" + c.position + R"(,
            "children": [{"name": "Block", "position": [1, 0],
                          "components": [{"type": "OutOfLevelRemover")" + c.settings + "}]}]}"});
        engine->LoadSceneNow("level");
        engine::Ref<engine::SceneObject> block = Find("Rig", "Block").SelfRef();
        Frames(1);
        EXPECT_EQ(!block, c.removed);
    }
}
