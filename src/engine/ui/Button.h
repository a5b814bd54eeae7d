// SPDX-License-Identifier: MIT
#pragma once
#include <set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/ClickBinding.h"
#include "engine/ui/Image.h"

namespace engine {

// A tappable UI element. A click is a pointer going down and coming up on the same
// button while it is interactable (at both moments) and active; the pointer router
// decides that and calls Click. A button that is not interactable ignores taps but still
// covers what lies under it.
//
// While pressed, and while not interactable, the target image is tinted (Image::tint),
// never its `color`: the game may read and set that colour at any time.
class Button : public Component {
public:
    bool interactable = true;
    // The image the button tints and the game colours; when not set in content, the Image
    // on the button's own object, found at creation.
    Ref<Image> targetImage;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{1, 1, 1, 1};  // white: a button shows its unavailability itself
    // Clicks wired up in content; they run before the listeners added in code.
    std::vector<ClickBinding> onClick;

    // Listeners added in code, run after the content's bindings in the order they were
    // added; Clear() removes them all (the content's bindings stay).
    Event<> clickListeners;

    // A click, as if tapped: runs the content's bindings, then the listeners (those that
    // were subscribed when the click began). Nothing happens unless the button is interactable,
    // active and enabled.
    void Click();

    // Pressed by a pointer that went down on it while it was interactable.
    bool IsPressed() const { return !pressedBy_.empty(); }
    bool IsPressedBy(int pointerId) const { return pressedBy_.count(pointerId) != 0; }

    void Awake() override;
    void LateUpdate() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

private:
    void RefreshTint();

    std::set<int> pressedBy_;
    bool clicking_ = false;
};

}  // namespace engine
