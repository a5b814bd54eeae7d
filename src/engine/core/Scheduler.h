// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
struct Time;

// The timed routines and delayed calls of every component, resumed and run at step 7 of
// the frame (Engine::RunFrame). Both die with their component; routines also stop when
// their object is deactivated (the engine tells the scheduler).
//
// Waits compare game time with a slack of 1e-9 s, so three frames of 1/30 s complete a
// 0.1 s wait although 3 * (1/30) may round just below 0.1. Nothing scheduled in a frame
// runs in that same frame: Wait(0) and Invoke(name, 0) mean "next frame".
class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Takes over a routine whose first pass has run. A routine that already ended, or
    // whose owner is dead or inactive, is destroyed at once (its error rethrown).
    void AddRoutine(Component& owner, Routine::Handle h);
    // Destroys the owner's suspended routines; one that is running is only marked, and
    // destroyed when it suspends or ends.
    void StopRoutines(const Component& owner);

    // Throws std::invalid_argument when the owner's class has no such operation.
    void AddInvoke(Component& owner, std::string_view operation, float delay);
    void CancelInvokes(const Component& owner);

    // Step 7: due delayed calls (earliest first, then in the order they were made), then
    // the routines whose wait is over.
    void RunDue();

    // Destroys every routine (the engine is going).
    void Clear();
    size_t PendingRoutineCount() const;

private:
    struct RoutineEntry {
        std::shared_ptr<Component> owner;
        Routine::Handle handle;
        bool running = false;
        bool stopped = false;
    };
    struct InvokeEntry {
        std::shared_ptr<Component> owner;
        std::string operation;
        double due = 0;
        std::uint64_t order = 0;
        std::uint64_t frame = 0;  // made in this frame: runs in a later one
        bool cancelled = false;
    };

    void RunDueInvokes(double now);
    void ResumeDueRoutines(double now);
    void Resume(RoutineEntry& e);
    static void Destroy(RoutineEntry& e);

    const Time& time_;
    // unique_ptr entries: a routine may start another one while it runs, and the entry
    // being resumed must not move.
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<InvokeEntry> invokes_;
    std::uint64_t invokeOrder_ = 0;
};

}  // namespace engine
