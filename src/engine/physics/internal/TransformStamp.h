// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

namespace engine {

class SceneObject;

// A fingerprint of the transform chain from `o` up to its root. It changes whenever
// the object or an ancestor is written or the object is re-parented, which is how
// physics notices that game code moved something without comparing floats.
std::uint64_t TransformStamp(const SceneObject& o);

}  // namespace engine
