// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Input;
class Registry;
class SceneObject;
}  // namespace engine

namespace game {

class SettingSlider;

// Lets a window be used without a pointer: the arrow keys (or WASD, the d-pad, the stick)
// move a visible focus between the window's buttons and sliders by where they lie on the
// screen, Enter (or the pad's south button) presses the focused button, and Left/Right
// move a focused slider. Escape (or the pad's Start or east button) presses the cancel
// button.
//
// The controls are read as rows (those level with each other, left to right): Up and Down
// go to the row above or below, at the control nearest across; Left and Right along the
// row; Tab and Shift+Tab to the next and previous control in reading order, round and round.
//
// Only the focus group created last that is still alive and active takes the keys, so a
// window opened over the menu takes them from the menu until it closes. Buttons that are
// not interactable (locked levels) are never focused.
class KeyFocus : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // --- per-object settings -----------------------------------------------------
    engine::Ref<engine::SceneObject> container;  // whose buttons and sliders; unset: own object
    // Controls outside the container that the keys reach too (the menu's corner buttons).
    std::vector<engine::Ref<engine::SceneObject>> moreItems;
    engine::Ref<engine::SceneObject> frame;      // the focus ring, laid over the focused item
    engine::Ref<engine::Button> cancelButton;    // pressed by Escape or Start; may be unset
    bool showAtOnce = true;  // off: the ring shows from the first arrow key (the menu)
    bool startAtLast = false;  // start on the container's last focusable item (the next level to play)
    float framePadding = 14;   // reference pixels around the focused item

    static constexpr float kSliderStep = 0.1f;

    // The group that takes the keys now, or null.
    static KeyFocus* Top();

    // The focusable items: interactable buttons and sliders, the container's in hierarchy
    // order, then the more items.
    std::vector<engine::SceneObject*> Items() const;
    engine::SceneObject* Focused() const;
    bool FrameShown() const { return shown; }
    void Focus(engine::SceneObject& item);
    // Held, the group reads no keys (the controls window waits for a key to bind). Let go,
    // it reads them again from the next frame, so the key that ended the hold does nothing.
    void HoldKeys(bool held);
    // The window is going (a popup sliding out): from the next frame the keys go to what lies
    // under it, as they would once it is gone. In this frame it still has them, so the key
    // that closed it does nothing more.
    void LetGo();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    enum class Dir { None, Left, Right, Up, Down, Next, Previous };
    static Dir DirectionPressed(const engine::Input& in);
    // The focusable items as laid out on the screen: rows top to bottom, each left to right.
    std::vector<std::vector<engine::SceneObject*>> Rows() const;
    void Move(Dir d);
    void PlaceFrame();
    std::vector<engine::SceneObject*> ContainerItems() const;
    engine::SceneObject* StartItem() const;

    engine::Ref<engine::SceneObject> focused;
    bool shown = false;
    bool keysHeld = false;
    std::uint64_t heldThroughFrame = 0;
    std::uint64_t lastKeysFrame = UINT64_MAX;  // the frame it let go in; none yet
    static std::vector<engine::Ref<KeyFocus>>& stack();
};

}  // namespace game
