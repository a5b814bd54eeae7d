// SPDX-License-Identifier: MIT
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"

namespace engine {

void Button::Click() {
    // A content binding that clicks this same button would never end.
    if (clicking_ || !interactable || !IsActiveAndEnabled()) return;
    clicking_ = true;
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{clicking_};
    // Copies: a handler may add or remove listeners, or destroy this button.
    const auto self = shared_from_this();
    const auto bindings = onClick;
    SceneObject& object = Object();
    for (const auto& b : bindings) b.Invoke(object);
    clickListeners.Invoke();
}

void Button::Awake() {
    if (!targetImage.IsSet()) targetImage = GetComponent<Image>();
    RefreshTint();
}

// Game code may switch `interactable` at any time in its frame step; the tint follows
// before the frame is drawn.
void Button::LateUpdate() { RefreshTint(); }

void Button::OnPointerDown(const PointerEvent& e) {
    if (interactable) pressedBy_.insert(e.pointerId);
    RefreshTint();
}

void Button::OnPointerUp(const PointerEvent& e) {
    pressedBy_.erase(e.pointerId);
    RefreshTint();
}

void Button::RefreshTint() {
    if (!targetImage.IsSet()) return;
    if (!interactable)
        targetImage->tint = disabledColor;
    else if (IsPressed())
        targetImage->tint = pressedColor;
    else
        targetImage->tint = Color{};
}

}  // namespace engine
