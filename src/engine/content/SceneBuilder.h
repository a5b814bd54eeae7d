// SPDX-License-Identifier: MIT
#pragma once
#include <memory>
#include <vector>

#include "engine/content/Prepared.h"

namespace engine {

class BuildContext;
class SceneObject;

// Makes scene objects from prepared ones, on the main thread, without running any step:
// the engine adopts the result and runs the creation steps itself.
//
// First every object and component of the build is made, then every setting is applied
// (so "#id"s can name objects that come later in the file), and only then are the
// components attached to their objects. Attaching last means that when a setting fails
// while building (a "#id" whose object lacks the wanted component), no object and
// component hold each other yet: the half-built objects are simply dropped and freed.
class SceneBuilder {
public:
    // The roots of a scene, in file order. Throws ContentError.
    static std::vector<std::shared_ptr<SceneObject>> Build(const std::vector<PreparedObject>& roots);
    // One tree: a template's root. Throws ContentError.
    static std::shared_ptr<SceneObject> Build(const PreparedObject& root);

private:
    static std::vector<std::shared_ptr<SceneObject>> BuildAll(const std::vector<const PreparedObject*>& roots);
    static std::shared_ptr<SceneObject> MakeTree(const PreparedObject& p, BuildContext& ctx);
    static void ApplySettings(const PreparedObject& p, SceneObject& o, BuildContext& ctx);
    static void AttachComponents(SceneObject& o, const BuildContext& ctx);
};

}  // namespace engine
