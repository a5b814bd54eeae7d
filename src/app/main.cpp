// SPDX-License-Identifier: MIT
#include <malloc.h>

#include <string>
#include <vector>

#include "app/Runner.h"

int main(int argc, char** argv) {
    // Pictures (rasterised SVGs, the software renderer's textures) are megabytes each and
    // come and go with scenes and window sizes. Each one of 3 MiB or more gets its own
    // mapping, so that its memory goes back to the system when it is freed; left to itself
    // the allocator raises this limit after the first large free and keeps later pictures
    // in a heap that does not shrink. Not lower: SDL's software renderer allocates buffers
    // of a few megabytes per drawn frame, and a fresh mapping for each would cost its page
    // faults at every frame (the figures: docs/architecture.md, Start-up and memory).
    mallopt(M_MMAP_THRESHOLD, 3 * 1024 * 1024);
    // One heap for every thread. Left to itself the allocator gives threads heaps of their
    // own (the GL driver's threads, the picture workers), and what a worker frees at the
    // start stays in its heap, resident.
    // Small blocks come from per-thread caches anyway, so the threads seldom wait.
    mallopt(M_ARENA_MAX, 1);
    std::vector<std::string> args(argv + 1, argv + argc);
    return app::Main(args);
}
