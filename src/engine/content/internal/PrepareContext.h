// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/internal/IdTarget.h"
#include "engine/content/Prepared.h"

namespace engine {

class ContentLoader;
class Registry;
class Layers;

// The state of reading one content file (a scene or one template): where in the file we
// are, for error messages; the "#id"s it declares and uses; the chain of templates being
// read, to catch cycles. A file is read on one thread; each template gets its own context.
class PrepareContext {
public:
    PrepareContext(ContentLoader& loader, std::string fileLabel, std::vector<std::string> templateChain);
    PrepareContext(const PrepareContext&) = delete;
    PrepareContext& operator=(const PrepareContext&) = delete;

    // --- where we are ---------------------------------------------------------------
    // "content/scenes/3.json: objects/Level/Door (Door).openTime"
    std::string Where() const;
    // Throws ContentError "<Where()>: <what>".
    [[noreturn]] void Fail(const std::string& what) const;
    // Throws "<Where()>: expected <expected>, got <a short rendering of got>".
    [[noreturn]] void FailExpected(std::string_view expected, const nlohmann::json& got) const;
    // A short, bounded rendering of a JSON value for messages: "fast" in quotes, 3,
    // true, null, "an array of 4", "an object".
    static std::string Describe(const nlohmann::json& v);

    // RAII markers of the current position; each restores the previous one when it goes.
    class Mark {
    public:
        Mark(Mark&& o) noexcept : undo_(std::move(o.undo_)) { o.undo_ = nullptr; }
        Mark(const Mark&) = delete;
        Mark& operator=(const Mark&) = delete;
        ~Mark() {
            if (undo_) undo_();
        }

    private:
        friend class PrepareContext;
        explicit Mark(std::function<void()> undo) : undo_(std::move(undo)) {}
        std::function<void()> undo_;
    };
    // Enters an object; `index` is its place among its siblings (its root index for a
    // root of a scene), or -1 when it has no place in the file's tree (a template's root,
    // a grid legend entry).
    [[nodiscard]] Mark Object(std::string name, long index);
    [[nodiscard]] Mark InComponent(std::string typeName);
    [[nodiscard]] Mark InSetting(std::string name);
    // Narrows the current setting to one element: "points" -> "points[2]".
    [[nodiscard]] Mark Element(std::size_t index);
    // Inside a template instance: what this file writes there (overrides, added
    // components and children) sits one reference scope deeper than the file's own root.
    [[nodiscard]] Mark InInstance();

    // --- services for setting codecs ------------------------------------------------
    ContentLoader& Loader() const { return loader_; }
    const Registry& GetRegistry() const;
    const Layers& GetLayers() const;
    const std::filesystem::path& ContentRoot() const;
    // Loads a template named by this file (cached); errors name this place. An instance
    // may leave requirements for this file to meet; they are checked when it is read.
    TemplateRef LoadTemplate(const std::string& name);
    // The same for a template that code builds on its own (a TemplateRef setting, for
    // Engine::Instantiate): it must meet its components' requirements by itself.
    TemplateRef LoadCompleteTemplate(const std::string& name);
    // Records a use of `ref` ("#id") here, to be checked once the whole file is read. With
    // a component type, the target must carry such a component (checked then when the
    // target's types say so for certain, otherwise while building).
    std::shared_ptr<const IdTarget> UseId(const std::string& ref, std::type_index component = typeid(void));
    // A resource (sprite, sound clip, text) named by a path relative to the content root:
    // plain segments only, nothing that leaves the root. Fails here otherwise, and when
    // `mustExist` and there is no such file.
    std::filesystem::path ResourcePath(const std::string& relative, bool mustExist = true) const;
    // The registered name of a component class, for messages.
    std::string ComponentName(std::type_index t) const;

    // --- used by the loader ---------------------------------------------------------
    const std::vector<std::string>& TemplateChain() const { return chain_; }
    // Declares the current object's "#id" target; a second object with the same id fails.
    void DeclareId(const std::string& id);
    // Checks every recorded use against the declarations and fills in the targets.
    void ResolveIds(const std::vector<PreparedObject>& sceneRoots);
    void ResolveIds(const PreparedObject& templateRoot);

private:
    struct Frame {
        std::string name;
        long index;
    };
    struct Declaration {
        std::vector<std::size_t> path;
        std::string where;
    };
    struct Use {
        std::shared_ptr<IdTarget> target;
        std::type_index component;
    };
    using Navigate = std::function<const PreparedObject*(const std::vector<std::size_t>&)>;
    void ResolveIdsWith(const Navigate& navigate);

    ContentLoader& loader_;
    std::string fileLabel_;
    std::vector<std::string> chain_;
    std::vector<Frame> frames_;
    std::string component_;
    std::string setting_;
    int scopeDepth_ = 0;
    std::map<std::string, Declaration, std::less<>> declarations_;
    std::vector<Use> uses_;
};

}  // namespace engine
