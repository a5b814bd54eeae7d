// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the content loader as a scene file and builds whatever it
// accepts, the way a scene switch does. A ContentError is the right answer to a broken
// file; anything else (another exception, a crash, a sanitizer report, a leak) is a fault
// and is left to escape.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/content/Registry.h"
#include "engine/content/SceneBuilder.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/setup/DefaultServices.h"

namespace fuzz {
enum class Kind { Small, Big = 3 };
}  // namespace fuzz

namespace engine {
template <>
struct EnumNames<fuzz::Kind> {
    static constexpr EnumName<fuzz::Kind> values[] = {{"Small", fuzz::Kind::Small}, {"Big", fuzz::Kind::Big}};
};
}  // namespace engine

namespace fuzz {

// Every value type once.
class Target : public engine::Component {
public:
    int i = 0;
    float f = 0;
    bool b = false;
    std::string s;
    engine::Vec2 v2;
    engine::Vec3 v3;
    engine::Color c;
    Kind k = Kind::Small;
    std::vector<int> ints;
    std::vector<std::vector<float>> grid;
    engine::TemplateRef t;
};

// References, pointing only at Targets and objects: components that referred to each
// other both ways would keep each other alive, which is how Ref is meant to work but
// would read as a leak here.
class Holder : public engine::Component {
public:
    engine::Ref<engine::SceneObject> obj;
    engine::Ref<Target> target;
    std::vector<engine::Ref<Target>> targets;
    std::vector<engine::Ref<engine::SceneObject>> objs;
};

void Write(const std::filesystem::path& p, const char* text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// A content folder with a few templates for scenes to use: plain, with ids of its own,
// nested instances, in a subfolder, a cycle and a broken one.
std::filesystem::path MakeContent() {
    std::string pattern = (std::filesystem::temp_directory_path() / "splatform-fuzz-XXXXXX").string();
    const char* dir = mkdtemp(pattern.data());
    if (!dir) std::abort();
    const std::filesystem::path root = dir;
    Write(root / "templates/Crate.json", R"({"tag": "Crate", "components": [{"type": "Target", "i": 1, "k": "Big"}]})");
    Write(root / "templates/Door.json",
          R"({"id": "frame", "components": [{"type": "Target"}, {"type": "Holder"}],
              "children": [{"name": "Switch", "components": [{"type": "Holder", "obj": "#frame", "target": "#frame"}]}]})");
    Write(root / "templates/Nest.json",
          R"({"template": "Door", "id": "nest", "override": {"Holder": {"obj": "#inner", "targets": ["#nest"]}},
              "children": [{"name": "Inner", "id": "inner", "children": [{"template": "Crate"}]}]})");
    Write(root / "templates/tiles/Ground.json", R"({"components": [{"type": "Target", "t": "Crate"}]})");
    Write(root / "templates/Loop.json", R"({"children": [{"template": "Loop"}]})");
    Write(root / "templates/Bad.json", R"({"components": [{"type": "Target", "i": "x"}]})");
    return root;
}

engine::Engine& Harness() {
    static engine::Engine* engine = [] {
        auto* e = new engine::Engine(engine::DefaultServices(MakeContent()));
        e->GetLayers().Define(8, "Player");
        engine::Registry::Of(*e)
            .Add<Target>("Target")
            .Field("i", &Target::i)
            .Field("f", &Target::f)
            .Field("b", &Target::b)
            .Field("s", &Target::s)
            .Field("v2", &Target::v2)
            .Field("v3", &Target::v3)
            .Field("c", &Target::c)
            .Field("k", &Target::k)
            .Field("ints", &Target::ints)
            .Field("grid", &Target::grid)
            .Field("t", &Target::t);
        engine::Registry::Of(*e)
            .Add<Holder>("Holder")
            .Field("obj", &Holder::obj)
            .Field("target", &Holder::target)
            .Field("targets", &Holder::targets)
            .Field("objs", &Holder::objs);
        return e;
    }();
    return *engine;
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Engine& e = fuzz::Harness();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::shared_ptr<engine::SceneObject>> roots;
    try {
        auto scene = engine::ContentLoader::Of(e).PrepareSceneText(text, "content/scenes/fuzz.json");
        roots = engine::SceneBuilder::Build(scene->roots);
    } catch (const engine::ContentError&) {
        return 0;
    }
    // As a scene switch does, then unload again so that every run starts empty.
    for (auto& r : roots) e.Adopt(r, nullptr);
    for (auto& r : roots) e.AwakeTree(*r);
    for (auto& r : roots) e.DestroyImmediate(*r);
    e.RunFrame(0);  // the engine forgets destroyed components at the end of a frame
    return 0;
}
