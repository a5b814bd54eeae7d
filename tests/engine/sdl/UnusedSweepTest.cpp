// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "engine/sdl/internal/UnusedSweep.h"

namespace {

struct Entry {
    std::uint64_t lastUsed = 0;
};

// What is drawn every frame stays; what is not goes at the first sweep after it has gone
// unused for longer than the cache keeps it, and not before.
TEST(UnusedSweep, WhatGoesUnusedLongerThanItIsKeptGoesAtTheNextSweep) {
    engine::UnusedSweep sweep(100);
    std::map<std::string, Entry> entries{{"drawn", {}}, {"left", {}}, {"drawn once at frame 50", {}}};
    std::map<std::string, std::uint64_t> goneAt;
    for (int frame = 0; frame < 300; ++frame) {
        if (entries.count("drawn")) entries.at("drawn").lastUsed = sweep.Frame();
        if (sweep.Frame() == 50) entries.at("drawn once at frame 50").lastUsed = 50;
        sweep.EndFrame(entries);
        for (const char* name : {"drawn", "left", "drawn once at frame 50"})
            if (!entries.count(name) && !goneAt.count(name)) goneAt[name] = sweep.Frame();
    }
    EXPECT_FALSE(goneAt.count("drawn"));
    EXPECT_EQ(goneAt["left"], 2 * engine::UnusedSweep::kEveryFrames);
    EXPECT_EQ(goneAt["drawn once at frame 50"], 3 * engine::UnusedSweep::kEveryFrames);
}

}  // namespace
