// SPDX-License-Identifier: MIT
#include "engine/core/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

Engine* EngineOfRoutineOwner(const Component& owner) { return owner.FindEngine(); }

namespace {
// Notes when the routine may resume; the scheduler of that engine checks it every frame.
void SuspendFor(Routine::Handle h, float seconds) {
    auto& p = h.promise();
    const Engine& engine = p.engine ? *p.engine : Engine::Current();
    p.resumeAt = engine.GetTime().time + static_cast<double>(seconds);
    p.suspendedInFrame = engine.GetTime().frameCount;
}
}  // namespace

void Wait::await_suspend(Routine::Handle h) const noexcept { SuspendFor(h, seconds_); }

void NextFrame::await_suspend(Routine::Handle h) const noexcept { SuspendFor(h, 0); }

}  // namespace engine
