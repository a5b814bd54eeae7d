// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <map>

namespace engine {

// The drawn frames, counted for a cache that lets go of what has not been drawn for a
// while: each entry keeps the frame it was last used in (Frame()), and once every
// kEveryFrames frames those unused for more than `keepFrames` go. A sweep now and then,
// not every frame: a frame draws the same few dozen things, and a look at all of them
// would cost more than the memory they hold a second longer.
class UnusedSweep {
public:
    static constexpr std::uint64_t kEveryFrames = 60;

    explicit UnusedSweep(std::uint64_t keepFrames) : keepFrames_(keepFrames) {}
    std::uint64_t Frame() const { return frame_; }

    // Counts a drawn frame, and when a sweep is due drops the entries of `entries` (their
    // values have `lastUsed`) unused for longer than the cache keeps them.
    template <class Key, class Entry, class Less>
    void EndFrame(std::map<Key, Entry, Less>& entries) {
        ++frame_;
        if (frame_ % kEveryFrames != 0) return;
        std::erase_if(entries, [&](const auto& entry) { return frame_ - entry.second.lastUsed > keepFrames_; });
    }

private:
    std::uint64_t keepFrames_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
