// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the replay parser. A ReplayError is the right answer to a bad
// file; for a good one, every event must format back to a line that parses to the same
// event (what the recorder relies on). Anything else (another exception, a crash, a
// sanitizer report) is a fault and is left to escape.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/headless/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<engine::ReplayEvent> events;
    try {
        events = engine::ParseReplay(in, "fuzz.replay");
    } catch (const engine::ReplayError&) {
        return 0;
    }
    for (const engine::ReplayEvent& e : events) {
        const std::string line = engine::FormatReplayEvent(e);
        std::istringstream again(line);
        const std::vector<engine::ReplayEvent> back = engine::ParseReplay(again, "again");
        const bool same = back.size() == 1 && back[0].time == e.time && back[0].kind == e.kind &&
                          back[0].name == e.name && back[0].x == e.x && back[0].y == e.y &&
                          back[0].pointerId == e.pointerId;
        if (!same) {
            std::cerr << "replay_fuzz: '" << line << "' does not read back as the event it came from\n";
            std::abort();
        }
    }
    return 0;
}
