// SPDX-License-Identifier: MIT
#include "engine/sdl/internal/SdlEventPump.h"

#include <algorithm>

#include "engine/render/GraphicsDevice.h"
#include "engine/sdl/internal/SdlWindow.h"

namespace engine {

void SdlEventPump::AddListener(SdlEventListener* l) {
    if (l && std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}

void SdlEventPump::OnInput(Engine& engine) {
    const SdlScreenMapping mapping = window_.MappingFor(device_.ScreenSize());
    std::vector<SDL_Event> events;
    events.swap(queued_);
    for (const SDL_Event& e : events)
        for (SdlEventListener* l : std::vector(listeners_)) l->OnSdlEvent(e, mapping, engine);
}

}  // namespace engine
