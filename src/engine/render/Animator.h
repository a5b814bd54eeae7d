// SPDX-License-Identifier: MIT
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/AnimationState.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

// An animation controller: boolean parameters by name ("move") choose one of its frame
// animations, and the chosen animation's current frame is given to a sprite renderer.
// The first state, in list order, whose condition holds is played; a state with an empty
// parameter is the fallback. Entering a state starts it from its first frame.
// It evaluates after all frame steps, so a parameter set in a frame step shows in the
// same frame; it needs no window.
class Animator : public Component {
public:
    std::vector<AnimationState> states;
    // The renderer to animate; unset: the one on this object, else the first in its children.
    Ref<SpriteRenderer> target;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;  // false when never set

    // -1 before the first evaluation or when no state's condition holds.
    int CurrentState() const { return current_; }

    void Start() override;
    void LateUpdate() override;

private:
    int ChooseState() const;
    void Evaluate(float dt);
    SpriteRenderer* Target();

    std::map<std::string, bool, std::less<>> parameters_;
    int current_ = -1;
    int frame_ = 0;
    double stateTime_ = 0;
};

}  // namespace engine
