// SPDX-License-Identifier: MIT
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/ComponentClass.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Keeps two lists, suspended routines and delayed calls, and works through what is due in one pass
// per RunDue, the calls before the routines. Game code run by a pass may start, stop or cancel
// work, so entries are only marked or emptied while the lists are being walked, and each half
// sweeps its own list at the end. Entries hold a shared pointer to their owner, so the component
// outlives its entry. An error raised in a routine is rethrown to the caller once the routine's
// frame has been destroyed.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

Scheduler::~Scheduler() { Clear(); }

void Scheduler::AddRoutine(Component& owner, Routine::Handle h) {
    if (h.done() || !owner.alive_ || !owner.object_->ActiveInHierarchy()) {
        // The promise lives inside the coroutine frame, so the error is copied out before
        // destroy() frees it.
        std::exception_ptr error = h.promise().error;
        h.destroy();
        if (error) std::rethrow_exception(error);
        return;
    }
    auto e = std::make_unique<RoutineEntry>();
    e->owner = owner.shared_from_this();
    e->handle = h;
    routines_.push_back(std::move(e));
}

void Scheduler::StopRoutines(const Component& owner) {
    for (auto& e : routines_) {
        // An empty handle marks an entry already destroyed but not yet swept.
        if (e->owner.get() != &owner || !e->handle) continue;
        if (e->running)
            e->stopped = true;  // finished off when it suspends or ends
        else
            Destroy(*e);
    }
}

void Scheduler::AddInvoke(Component& owner, std::string_view operation, float delay) {
    // Checked here so that RunDueInvokes can use the result of its own find without testing it.
    if (!owner.type_ || owner.type_->operations.find(operation) == owner.type_->operations.end())
        throw std::invalid_argument("Invoke: " + owner.TypeName() + " has no operation '" + std::string(operation) + "'");
    if (!owner.alive_) return;
    InvokeEntry e;
    e.owner = owner.shared_from_this();
    e.operation = std::string(operation);
    e.due = time_.time + static_cast<double>(delay);
    e.frame = time_.frameCount;
    e.order = invokeOrder_++;
    invokes_.push_back(std::move(e));
}

void Scheduler::CancelInvokes(const Component& owner) {
    for (auto& e : invokes_)
        if (e.owner.get() == &owner) e.cancelled = true;
}

void Scheduler::RunDue() {
    const double now = time_.time + kTimeEpsilon;
    RunDueInvokes(now);
    ResumeDueRoutines(now);
}

void Scheduler::RunDueInvokes(double now) {
    // The calls due now, by index: calls made while they run are only appended (and wait
    // for a later frame), so the indices stay valid; nothing is erased until the end.
    std::vector<size_t> due;
    // The frame test holds back a zero delay: made in frame 12, its due time has already come, but
    // 12 < 12 fails, so it runs in frame 13 at the earliest.
    for (size_t i = 0; i < invokes_.size(); ++i)
        if (!invokes_[i].cancelled && invokes_[i].due <= now && invokes_[i].frame < time_.frameCount) due.push_back(i);
    std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
        const InvokeEntry& x = invokes_[a];
        const InvokeEntry& y = invokes_[b];
        return x.due != y.due ? x.due < y.due : x.order < y.order;
    });
    for (size_t i : due) {
        if (invokes_[i].cancelled) continue;  // cancelled by an earlier call
        // Marked before the call, so an operation that throws is not run again by a later pass.
        invokes_[i].cancelled = true;         // runs once
        // Copies: the call may append to invokes_, moving its entries.
        const std::shared_ptr<Component> owner = invokes_[i].owner;
        const std::string op = invokes_[i].operation;
        if (owner->alive_) owner->type_->operations.find(op)->second(*owner);
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

void Scheduler::ResumeDueRoutines(double now) {
    // Routines started during this pass wait for the next frame.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *routines_[i];
        if (!e.handle || e.stopped) continue;
        auto& p = e.handle.promise();
        // `now` already includes the slack. A routine that suspended in this very frame is left
        // alone even if its wait is zero.
        if (p.suspendedInFrame >= time_.frameCount || p.resumeAt > now) continue;
        Resume(e);
    }
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) { return !e->handle; });
}

// While `running` is set, StopRoutines only marks the entry, since a coroutine cannot be destroyed
// while it executes. The error is copied before Destroy frees the promise and thrown last, leaving
// the entry empty for the next sweep.
void Scheduler::Resume(RoutineEntry& e) {
    e.running = true;
    e.handle.resume();
    e.running = false;
    std::exception_ptr error = e.handle.promise().error;
    if (e.stopped || e.handle.done()) Destroy(e);
    if (error) std::rethrow_exception(error);
}

void Scheduler::Destroy(RoutineEntry& e) {
    if (e.handle) e.handle.destroy();
    // Clearing the handle makes a second Destroy harmless, as when Clear meets an entry stopped
    // earlier.
    e.handle = {};
    e.stopped = true;
}

void Scheduler::Clear() {
    for (auto& e : routines_) Destroy(*e);
    routines_.clear();
    invokes_.clear();
}

size_t Scheduler::PendingRoutineCount() const {
    // Entries emptied by StopRoutines stay in the list until the next sweep, so the list's size
    // would count too many.
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& e) { return e->handle != nullptr; }));
}

}  // namespace engine
