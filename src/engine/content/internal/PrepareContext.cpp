// SPDX-License-Identifier: MIT
#include "engine/content/internal/PrepareContext.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/content/ContentLoader.h"
#include "engine/content/Registry.h"
#include "engine/content/internal/ContentPath.h"
#include "engine/core/ContentError.h"

namespace engine {

namespace {
// Tracks where in a content file the reader stands and collects its ids until they can be
// resolved. Marks set a frame, component, setting or instance scope and undo it when they end, so
// Where can name the spot of a failure. DeclareId and UseId may come in any order while reading;
// ResolveIds has to follow once the whole file is read, and fills the targets that UseId handed
// out. Templates, registry, layers and the root folder come from the loader.
constexpr std::size_t kQuoteLimit = 40;

// Cuts a UTF-8 string to at most `limit` bytes without splitting a character.
std::string Shorten(const std::string& s, std::size_t limit) {
    if (s.size() <= limit) return s;
    // s[cut] is the first byte dropped. If it continues a character, the cut moves back to that
    // character's start: with a two-byte character at bytes 39 and 40, a limit of 40 keeps 39
    // bytes.
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    return s.substr(0, cut) + "...";
}
}  // namespace

PrepareContext::PrepareContext(ContentLoader& loader, std::string fileLabel, std::vector<std::string> templateChain)
    : loader_(loader), fileLabel_(std::move(fileLabel)), chain_(std::move(templateChain)) {}

// Frames "objects/A" and "B", component "Door" and setting "open" give "objects/A/B (Door).open"
// after the file label. Empty parts leave out their punctuation as well.
std::string PrepareContext::Where() const {
    std::string path;
    for (const Frame& f : frames_) {
        if (!path.empty()) path += '/';
        path += f.name;
    }
    if (!component_.empty()) path += (path.empty() ? "(" : " (") + component_ + ")";
    if (!setting_.empty()) path += (path.empty() ? "" : ".") + setting_;
    return path.empty() ? fileLabel_ : fileLabel_ + ": " + path;
}

void PrepareContext::Fail(const std::string& what) const { throw ContentError(Where() + ": " + what); }

void PrepareContext::FailExpected(std::string_view expected, const nlohmann::json& got) const {
    Fail("expected " + std::string(expected) + ", got " + Describe(got));
}

std::string PrepareContext::Describe(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::string:
            return "\"" + Shorten(v.get_ref<const std::string&>(), kQuoteLimit) + "\"";
        case nlohmann::json::value_t::array:
            return v.empty() ? "an empty array" : "an array of " + std::to_string(v.size());
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::null:
        case nlohmann::json::value_t::boolean:
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            return v.dump();  // scalars only: bounded, and nothing to recurse into
        default:
            return "a value";
    }
}

// Marks must end in the reverse of the order they began, as local variables do: the undo step pops
// whatever frame is last.
PrepareContext::Mark PrepareContext::Object(std::string name, long index) {
    frames_.push_back({std::move(name), index});
    // An object's own keys start afresh; the enclosing component or setting comes back after.
    std::string component = std::exchange(component_, {});
    std::string setting = std::exchange(setting_, {});
    return Mark([this, component = std::move(component), setting = std::move(setting)]() mutable {
        frames_.pop_back();
        component_ = std::move(component);
        setting_ = std::move(setting);
    });
}

PrepareContext::Mark PrepareContext::InComponent(std::string typeName) {
    std::string old = std::exchange(component_, std::move(typeName));
    return Mark([this, old = std::move(old)]() mutable { component_ = std::move(old); });
}

PrepareContext::Mark PrepareContext::InSetting(std::string name) {
    std::string old = std::exchange(setting_, std::move(name));
    return Mark([this, old = std::move(old)]() mutable { setting_ = std::move(old); });
}

PrepareContext::Mark PrepareContext::Element(std::size_t index) {
    // Copied rather than moved out, because the index is appended to the current name: "targets"
    // becomes "targets[2]".
    std::string old = setting_;
    setting_ += "[" + std::to_string(index) + "]";
    return Mark([this, old = std::move(old)]() mutable { setting_ = std::move(old); });
}

// Affects only the UseId calls made while the mark lives, since each records the depth at that
// moment.
PrepareContext::Mark PrepareContext::InInstance() {
    ++scopeDepth_;
    return Mark([this] { --scopeDepth_; });
}

const Registry& PrepareContext::GetRegistry() const { return loader_.GetRegistry(); }
const Layers& PrepareContext::GetLayers() const { return loader_.GetLayers(); }
const std::filesystem::path& PrepareContext::ContentRoot() const { return loader_.Root(); }

TemplateRef PrepareContext::LoadTemplate(const std::string& name) { return loader_.LoadTemplateFor(name, *this); }

// For uses where nothing can be overridden afterwards: unmet needs that LoadTemplate lets through
// are an error here. The message leads with the template's own fault and adds this place at the
// end.
TemplateRef PrepareContext::LoadCompleteTemplate(const std::string& name) {
    TemplateRef t = LoadTemplate(name);
    if (!t->unmet.empty()) throw ContentError(t->unmet + " [template '" + name + "' used at " + Where() + "]");
    return t;
}

// The returned target has no path yet. `uses_` shares the same object, so ResolveIdsWith can fill
// it in later while the caller sees it as const. The place is stored now because the marks will be
// gone by then.
std::shared_ptr<const IdTarget> PrepareContext::UseId(const std::string& ref, std::type_index component) {
    if (ref.size() < 2 || ref[0] != '#') FailExpected("\"#id\" of an object", nlohmann::json(ref));
    auto target = std::make_shared<IdTarget>();
    target->id = ref.substr(1);
    target->usedAt = Where();
    target->scopesUp = scopeDepth_;
    uses_.push_back({target, component});
    return target;
}

std::filesystem::path PrepareContext::ResourcePath(const std::string& relative, bool mustExist) const {
    if (!contentpath::IsPlainResourcePath(relative))
        Fail("resource path '" + relative + "' must be a plain relative path inside the content folder");
    std::filesystem::path p = ContentRoot() / relative;
    // With an error code the check does not throw; a file that cannot be examined is reported as
    // missing.
    std::error_code ec;
    if (mustExist && !std::filesystem::is_regular_file(p, ec))
        Fail("no such file: " + contentpath::RootLabel(ContentRoot()) + "/" + relative);
    return p;
}

// An unregistered class falls back to the implementation's type name, which may be hard to read.
std::string PrepareContext::ComponentName(std::type_index t) const {
    if (const ComponentType* type = GetRegistry().Find(t)) return type->name;
    return t.name();
}

void PrepareContext::DeclareId(const std::string& id) {
    if (auto it = declarations_.find(id); it != declarations_.end())
        Fail("duplicate id '" + id + "' (first given to " + it->second.where + ")");
    Declaration d;
    // Frames with a negative index are skipped. Child 3 of the first scene root gets {0, 3}; child
    // 3 of a template's root gets just {3}.
    for (const Frame& f : frames_)
        if (f.index >= 0) d.path.push_back(static_cast<std::size_t>(f.index));
    std::string where;
    for (const Frame& f : frames_) where += (where.empty() ? "" : "/") + f.name;
    d.where = where;
    declarations_.emplace(id, std::move(d));
}

void PrepareContext::ResolveIds(const std::vector<PreparedObject>& sceneRoots) {
    ResolveIdsWith([&](const std::vector<std::size_t>& path) -> const PreparedObject* {
        // In a scene the first index picks the root object, so an empty path leads nowhere.
        if (path.empty() || path[0] >= sceneRoots.size()) return nullptr;
        const PreparedObject* o = &sceneRoots[path[0]];
        for (std::size_t i = 1; o && i < path.size(); ++i)
            o = path[i] < o->children.size() ? &o->children[path[i]] : nullptr;
        return o;
    });
}

void PrepareContext::ResolveIds(const PreparedObject& templateRoot) {
    ResolveIdsWith([&](const std::vector<std::size_t>& path) -> const PreparedObject* {
        // Here an empty path is valid and means the template's root.
        const PreparedObject* o = &templateRoot;
        for (std::size_t i = 0; o && i < path.size(); ++i)
            o = path[i] < o->children.size() ? &o->children[path[i]] : nullptr;
        return o;
    });
}

// Fails at the first bad reference. It throws with the stored `usedAt` and not through Fail, whose
// position would be that of the end of reading.
void PrepareContext::ResolveIdsWith(const Navigate& navigate) {
    for (Use& use : uses_) {
        IdTarget& t = *use.target;
        auto it = declarations_.find(t.id);
        if (it == declarations_.end())
            throw ContentError(t.usedAt + ": dangling reference '#" + t.id + "': no object in this file has that id");
        t.path = it->second.path;
        // typeid(void) marks a reference that accepts any object, so there is no component to look
        // for.
        if (use.component == typeid(void)) continue;
        const PreparedObject* target = navigate(t.path);
        if (!target) throw ContentError(t.usedAt + ": '#" + t.id + "' does not lead to an object");
        // Only a target without components is a sure miss here: a component of another
        // registered class may still derive from the wanted one, which building checks.
        if (target->components.empty())
            throw ContentError(t.usedAt + ": '#" + t.id + "' (" + target->name + ") has no " +
                               ComponentName(use.component) + " component");
    }
}

}  // namespace engine
