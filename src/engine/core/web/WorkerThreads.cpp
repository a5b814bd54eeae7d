// SPDX-License-Identifier: MIT
#include "engine/core/WorkerThreads.h"

namespace engine {

// Built without threads: see the header.
bool WorkerThreadsAvailable() { return false; }

}  // namespace engine
