// SPDX-License-Identifier: MIT
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/flow/FlowFixture.h"

namespace hazardstest {

// Scenes of props and spawners on the flow fixture's content folder (its character, or the
// real one after UseRealContent).
class PropsTest : public flowtest::FlowTest {
protected:
    // The repository's templates, sprites and camera profiles, over the fixture's own.
    void UseRealContent() {
        const std::filesystem::path content = SPLATFORM_SOURCE_DIR "/content";
        for (const char* folder : {"templates", "sprites", "postprocess"})
            std::filesystem::copy(content / folder, dir / folder,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
    }

    // A scene of nothing but `objects` (JSON objects).
    void WriteObjects(const std::string& name, const std::vector<std::string>& objects) {
        std::string list;
        for (const std::string& o : objects) list += (list.empty() ? "" : ",\n") + o;
        WriteScene(name, R"({"objects": [)" + list + "]}");
    }

    // The live root objects called `name`, in scene order.
    std::vector<std::shared_ptr<engine::SceneObject>> Roots(const std::string& name) {
        std::vector<std::shared_ptr<engine::SceneObject>> found;
        for (auto& o : engine->AllRootObjects())
            if (o->IsAlive() && o->name == name) found.push_back(o);
        return found;
    }
    engine::SceneObject& Root(const std::string& name) {
        auto found = Roots(name);
        if (found.empty()) throw std::runtime_error("no root object " + name);
        return *found.front();
    }
    // The child `childName` of the root `rootName`.
    engine::SceneObject& Find(const std::string& rootName, const std::string& childName) {
        for (auto& c : Root(rootName).Children())
            if (c->name == childName) return *c;
        throw std::runtime_error("no child " + childName + " of " + rootName);
    }
};

}  // namespace hazardstest
