// SPDX-License-Identifier: MIT
#pragma once
#include <map>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class Input;

// An on-screen game control (walk left, walk right, jump): holds the virtual button
// `buttonName` in Input while any pointer is on it. Each finger is its own holder, so two
// fingers on two controls walk and jump together, and lifting one leaves the other held.
// A finger that slides off lets go; one that slides onto another control takes that one.
//
// The touch area is the element's rectangle grown by `hitPadding` reference pixels on
// every side (fingers are bigger than the art). A touch that lands there belongs to the
// control alone: nothing under it, UI or world, sees it. The pointer router does the
// routing; this component keeps the holds and lets go of them when it goes away.
class OnScreenControl : public Component {
public:
    std::string buttonName;  // "Left", "Right" or "Jump"
    float hitPadding = 40;

    void Hold(Input& input, int pointerId);
    void Release(Input& input, int pointerId);
    void ReleaseAll(Input& input);

    void OnDestroy() override;

private:
    std::map<int, std::string> holds_;  // pointer -> the button it holds (the name at the time)
};

}  // namespace engine
