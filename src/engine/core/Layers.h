// SPDX-License-Identifier: MIT
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 named layers of scene objects. Layer 0 is "Default"; the game names the rest.
class Layers {
public:
    Layers() { names_[0] = "Default"; }
    void Define(int index, std::string name);  // throws std::out_of_range outside 0..31
    // -1 when no layer has that name.
    int NameToLayer(std::string_view name) const;
    const std::string& LayerToName(int index) const;
    // Bit mask of the named layers; unknown names add nothing.
    std::uint32_t GetMask(std::initializer_list<std::string_view> names) const;
    static constexpr int kCount = 32;

private:
    std::array<std::string, kCount> names_;
};

}  // namespace engine
