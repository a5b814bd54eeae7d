#include "engine/core/Routine.h"

#include "engine/core/Engine.h"

namespace engine {

void Wait::await_suspend(Routine::Handle h) const noexcept { Engine::Current().SuspendForSeconds(h, seconds_); }

void NextFrame::await_suspend(Routine::Handle h) const noexcept { Engine::Current().SuspendForSeconds(h, 0); }

}  // namespace engine
