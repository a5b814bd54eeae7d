// SPDX-License-Identifier: MIT
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Drives a sprite renderer from named booleans. SetBool only stores a value; Start and LateUpdate
// both go through Evaluate, which picks a state, advances or restarts its clock, and writes the
// resulting frame to the renderer that Target finds.
void Animator::SetBool(std::string_view name, bool value) {
    auto it = parameters_.find(name);
    if (it == parameters_.end())
        parameters_.emplace(std::string(name), value);
    else
        it->second = value;
}

bool Animator::GetBool(std::string_view name) const {
    auto it = parameters_.find(name);
    return it != parameters_.end() && it->second;
}

void Animator::Start() { Evaluate(0); }

void Animator::LateUpdate() { Evaluate(GetEngine().GetTime().deltaTime); }

int Animator::ChooseState() const {
    for (size_t i = 0; i < states.size(); ++i) {
        const AnimationState& s = states[i];
        // A parameter never set reads as false, so a state with value false can win before any
        // SetBool.
        if (s.parameter.empty() || GetBool(s.parameter) == s.value) return static_cast<int>(i);
    }
    return -1;
}

void Animator::Evaluate(float dt) {
    const int chosen = ChooseState();
    if (chosen != current_) {
        // The new state's clock starts at 0 and drops this dt, so its first frame is shown.
        current_ = chosen;
        stateTime_ = 0;
    } else {
        stateTime_ += dt;
    }
    if (current_ < 0) return;
    const AnimationState& s = states[static_cast<size_t>(current_)];
    if (s.frames.empty()) return;
    const int n = static_cast<int>(s.frames.size());
    // A hair of slack so that 1/fps steps of frame time land on the next frame, not just before it.
    const int step = s.fps > 0 ? static_cast<int>(std::floor(stateTime_ * s.fps + 1e-6)) : 0;
    // At 8 fps with 4 frames, 0.625 s gives step 5: frame 1 when looping, frame 3 when not.
    frame_ = s.loop ? step % n : std::min(step, n - 1);
    if (SpriteRenderer* r = Target()) r->sprite = s.frames[static_cast<size_t>(frame_)];
}

SpriteRenderer* Animator::Target() {
    if (target) return target.Get();
    // The result is kept in target, so the search runs again only when target is empty.
    target = Object().GetComponentInChildren<SpriteRenderer>(true);
    return target ? target.Get() : nullptr;
}

}  // namespace engine
