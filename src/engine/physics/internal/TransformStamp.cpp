// SPDX-License-Identifier: MIT
#include "engine/physics/internal/TransformStamp.h"

#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// Folds the address and transform version of an object and its ancestors into one number, so
// comparing stamps reveals a move or reparenting anywhere up the chain.
std::uint64_t Mix(std::uint64_t h) {  // splitmix64 finaliser
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebull;
    return h ^ (h >> 31);
}
}  // namespace

std::uint64_t TransformStamp(const SceneObject& o) {
    std::uint64_t h = 0x9e3779b97f4a7c15ull;
    for (const SceneObject* p = &o; p; p = p->Parent()) {
        // Mixing between inputs makes their order count.
        h = Mix(h ^ reinterpret_cast<std::uintptr_t>(p));
        h = Mix(h ^ p->transform.Version());
    }
    return h;
}

}  // namespace engine
