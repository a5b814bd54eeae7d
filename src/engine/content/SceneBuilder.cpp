// SPDX-License-Identifier: MIT
#include "engine/content/SceneBuilder.h"

#include "engine/content/internal/BuildContext.h"
#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Gathers pointers, so the prepared objects are not copied; `roots` must outlive the call, which
// it does as BuildAll finishes before returning.
std::vector<std::shared_ptr<SceneObject>> SceneBuilder::Build(const std::vector<PreparedObject>& roots) {
    std::vector<const PreparedObject*> all;
    all.reserve(roots.size());
    for (const PreparedObject& r : roots) all.push_back(&r);
    return BuildAll(all);
}

std::shared_ptr<SceneObject> SceneBuilder::Build(const PreparedObject& root) { return BuildAll({&root}).front(); }

// built[i] is made from roots[i], and the later passes rely on that pairing. SetRoots must come
// before ApplySettings, because ResolveObject falls back to these roots for an id outside every
// marked scope.
std::vector<std::shared_ptr<SceneObject>> SceneBuilder::BuildAll(const std::vector<const PreparedObject*>& roots) {
    BuildContext ctx;
    std::vector<std::shared_ptr<SceneObject>> built;
    built.reserve(roots.size());
    for (const PreparedObject* r : roots) built.push_back(MakeTree(*r, ctx));
    ctx.SetRoots(built);
    for (std::size_t i = 0; i < roots.size(); ++i) ApplySettings(*roots[i], *built[i], ctx);
    for (auto& o : built) AttachComponents(*o, ctx);
    return built;
}

// Components and children are made in the order of `p`: ApplySettings pairs them by index, and
// ResolveObject follows child indexes. The components are only recorded in `ctx` here.
std::shared_ptr<SceneObject> SceneBuilder::MakeTree(const PreparedObject& p, BuildContext& ctx) {
    auto o = std::make_shared<SceneObject>(p.name);
    o->tag = p.tag;
    o->layer = p.layer;
    o->SetActive(p.active);
    o->transform.SetLocalPosition(p.position);
    o->transform.SetLocalRotation(p.rotation);
    o->transform.SetLocalScale(p.scale);
    if (p.referenceScope) ctx.MarkReferenceScope(*o);
    for (const PreparedComponent& c : p.components) ctx.AddComponent(*o, c.type->create());
    for (const PreparedObject& child : p.children) o->AdoptChild(MakeTree(child, ctx));
    return o;
}

// An object without components gets the shared empty list from ComponentsOf, and the loop below
// then has nothing to index.
void SceneBuilder::ApplySettings(const PreparedObject& p, SceneObject& o, BuildContext& ctx) {
    const auto& components = ctx.ComponentsOf(o);
    ctx.SetCurrentObject(&o);
    for (std::size_t i = 0; i < p.components.size(); ++i)
        for (const PreparedSetting& s : p.components[i].settings) s.apply(*components[i], ctx);
    // Children come after the object's own settings: each recursive call makes the child the
    // current object and does not put the parent back.
    for (std::size_t i = 0; i < p.children.size(); ++i) ApplySettings(p.children[i], *o.Children()[i], ctx);
}

// Awake is held back, as the engine runs the creation steps once it has adopted the objects.
void SceneBuilder::AttachComponents(SceneObject& o, const BuildContext& ctx) {
    for (const auto& c : ctx.ComponentsOf(o)) o.AttachComponent(c, /*runAwake=*/false);
    for (const auto& child : o.Children()) AttachComponents(*child, ctx);
}

}  // namespace engine
