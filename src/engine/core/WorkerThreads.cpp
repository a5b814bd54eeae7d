// SPDX-License-Identifier: MIT
#include "engine/core/WorkerThreads.h"

namespace engine {

bool WorkerThreadsAvailable() { return true; }

}  // namespace engine
