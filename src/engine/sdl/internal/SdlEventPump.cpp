// SPDX-License-Identifier: MIT
#include "engine/sdl/internal/SdlEventPump.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/sdl/internal/SdlInput.h"
#include "engine/sdl/internal/SdlWindow.h"

namespace engine {

// Hands on the queued events with one mapping for the whole batch. The queue is swapped out first,
// so an event queued during handling waits for the next call.
void SdlEventPump::OnInput(Engine& engine) {
    const SdlScreenMapping mapping = window_.MappingFor(device_.ScreenSize());
    std::vector<SDL_Event> events;
    events.swap(queued_);
    for (const SDL_Event& e : events) input_.OnSdlEvent(e, mapping, engine);
}

}  // namespace engine
