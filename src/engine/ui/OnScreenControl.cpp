// SPDX-License-Identifier: MIT
#include "engine/ui/OnScreenControl.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"

namespace engine {

void OnScreenControl::Hold(Input& input, int pointerId) {
    if (buttonName.empty() || holds_.count(pointerId)) return;
    holds_[pointerId] = buttonName;
    input.SetButton(buttonName, pointerId, true);
}

void OnScreenControl::Release(Input& input, int pointerId) {
    auto it = holds_.find(pointerId);
    if (it == holds_.end()) return;
    input.SetButton(it->second, pointerId, false);
    holds_.erase(it);
}

void OnScreenControl::ReleaseAll(Input& input) {
    for (auto& [pointer, name] : holds_) input.SetButton(name, pointer, false);
    holds_.clear();
}

// A control that goes with its scene while a finger is on it must not leave the
// character walking.
void OnScreenControl::OnDestroy() {
    if (Engine* engine = FindEngine()) ReleaseAll(engine->GetInput());
}

}  // namespace engine
