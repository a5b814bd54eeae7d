// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>

namespace engine {

// A fingerprint of what a frame draws (FNV-1a over every value that reaches the screen): two
// frames with the same one look the same, so the second need not be drawn again.
class FrameHash {
public:
    void Bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 1099511628211ull;
    }
    FrameHash& Add(float v) {
        Bytes(&v, sizeof v);
        return *this;
    }
    FrameHash& Add(int v) {
        Bytes(&v, sizeof v);
        return *this;
    }
    FrameHash& Add(std::uint64_t v) {
        Bytes(&v, sizeof v);
        return *this;
    }
    FrameHash& Add(std::string_view s) {
        Add(static_cast<std::uint64_t>(s.size()));
        Bytes(s.data(), s.size());
        return *this;
    }
    std::uint64_t Value() const { return h_; }

private:
    std::uint64_t h_ = 1469598103934665603ull;
};

}  // namespace engine
