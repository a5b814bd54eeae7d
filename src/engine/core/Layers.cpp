// SPDX-License-Identifier: MIT
#include "engine/core/Layers.h"

#include <stdexcept>

namespace engine {

// Keeps a fixed table of layer names and turns names into indices and bit masks; slots not yet
// defined hold empty names.
void Layers::Define(int index, std::string name) {
    if (index < 0 || index >= kCount) throw std::out_of_range("layer index out of range 0..31");
    names_[static_cast<size_t>(index)] = std::move(name);
}

int Layers::NameToLayer(std::string_view name) const {
    // Without this check an empty name would match the first undefined slot.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names_[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int index) const {
    static const std::string none;
    if (index < 0 || index >= kCount) return none;
    return names_[static_cast<size_t>(index)];
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    // Layers 0 and 3 give 1 | 8 = 9.
    for (auto n : names)
        if (int i = NameToLayer(n); i >= 0) mask |= 1u << i;
    return mask;
}

}  // namespace engine
