// SPDX-License-Identifier: MIT
#pragma once
#include <future>
#include <utility>

namespace engine {

// Whether this build can run work on threads of its own. The browser build has none (a
// page without cross-origin isolation cannot share memory with workers): what would run
// beside the main thread runs on it, when its result is wanted.
bool WorkerThreadsAvailable();

// `work` on a thread of its own where there are threads; else deferred, run by the first
// get() or wait() on the result (never by wait_for, which answers "deferred").
template <class Work>
auto StartWorker(Work&& work) {
    return std::async(WorkerThreadsAvailable() ? std::launch::async : std::launch::deferred, std::forward<Work>(work));
}

}  // namespace engine
