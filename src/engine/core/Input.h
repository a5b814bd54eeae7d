// SPDX-License-Identifier: MIT
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/InputBindings.h"
#include "engine/core/Math.h"

namespace engine {

// The keys the menus read, by their place on the keyboard (A, D and W stand for Left,
// Right and Up). The game's actions are not keys but virtual buttons, held by whatever
// keys and pad buttons the bindings give them.
enum class Key { Left, Right, Up, Down, Space, Enter, Escape, Tab, Shift, R, Count };

// A pointer (mouse or finger) event as the game sees it.
struct PointerEvent {
    int pointerId = 0;      // 0 for the mouse, a finger's id otherwise
    Vec2 screenPosition;    // pixels, origin at the bottom left
    Vec2 delta;             // movement since the last event of this pointer (drag)
    Vec2 worldPosition;     // the screen point on the camera's plane
};

// A raw pointer action waiting to be routed to UI or world objects.
struct PointerInput {
    enum class Phase { Down, Drag, Up } phase = Phase::Down;
    int pointerId = 0;
    Vec2 screenPosition;    // pixels, origin at the top left as windows report them
};

// One change fed to Input, as it came: a key, or a button held or let go by one source.
struct InputChange {
    enum class Kind { Key, Button } kind = Kind::Key;
    Key key = Key::Left;
    std::string button;
    int source = 0;
    bool held = false;
};

// The state of named virtual buttons ("Left", "Right", "Jump") and keys for the current
// frame. Several sources may hold one button (two fingers, a key and a gamepad): it is
// held while any of them holds it. A press shorter than a frame still counts as "went
// down this frame".
class Input {
public:
    // --- queries, as the game asks them --------------------------------------------
    bool GetButton(std::string_view name) const;      // held
    bool GetButtonDown(std::string_view name) const;  // went down in this frame
    bool GetButtonUp(std::string_view name) const;    // went up in this frame
    bool GetKey(Key k) const;
    bool GetKeyDown(Key k) const;
    // Whether `source` (a pointer id or one of the k...Source values) holds the button.
    bool HeldBy(std::string_view name, int source) const;
    // Whether the last pointer that went down was a finger (pointer ids above 0) rather
    // than the mouse: the game shows touch or keyboard help by it. False until one is seen.
    bool LastPointerWasTouch() const { return lastPointerTouch_; }
    // Where the mouse is over the window, pressed or not (pixels, origin at the top left,
    // as PointerInput): what the game shows under a hovered control. None before it was
    // seen and once it has left the window.
    std::optional<Vec2> MousePosition() const { return mouse_; }
    // Names of every button that has been used, in name order.
    std::vector<std::string> ButtonNames() const;

    // A keyboard key or pad button that went down in this frame, whatever it is bound to:
    // what the settings read while they wait for the key to bind.
    struct RawPress {
        InputBindings::Device device = InputBindings::Device::Keyboard;
        int code = 0;  // a scancode, or a GamepadButton's value
    };
    const std::vector<RawPress>& RawPresses() const { return rawPresses_; }

    // Which keys and pad buttons hold the game's actions; the mappers read it.
    InputBindings& Bindings() { return bindings_; }
    const InputBindings& Bindings() const { return bindings_; }

    // --- fed by backends and replays -------------------------------------------------
    void SetButton(std::string_view name, int source, bool held);
    void SetKey(Key k, bool held);
    void ReleaseAllFrom(int source);
    // Takes back what every source but `source` has fed: their buttons are let go, every
    // key but those in `keptKeys` is up with its edge of this frame forgotten, and the
    // pending pointer actions are dropped. Watching a recorded solution shuts the player
    // out this way while the recording plays on.
    void DropAllBut(int source, const std::vector<Key>& keptKeys);
    void NoteRawPress(InputBindings::Device device, int code) { rawPresses_.push_back({device, code}); }
    void SetMousePosition(std::optional<Vec2> px) { mouse_ = px; }
    // Set by the pointer routing for every pointer going down.
    void NotePointerDown(int pointerId) { lastPointerTouch_ = pointerId != 0; }
    // Starts a new frame: forgets this frame's edges.
    void BeginFrame();

    // Pointer actions of this frame, in arrival order; routed by the UI layer.
    std::vector<PointerInput>& PendingPointers() { return pointers_; }
    const std::vector<PointerInput>& PendingPointers() const { return pointers_; }
    // Every key and button change fed in this frame, in arrival order, a press and release
    // between two frames included (what a recorder must write).
    const std::vector<InputChange>& Changes() const { return changes_; }

    static constexpr int kKeyboardSource = -1;
    static constexpr int kReplaySource = -2;
    static constexpr int kGamepadSource = -3;

private:
    struct ButtonState {
        std::set<int> holders;
        bool down = false, up = false;
    };
    std::map<std::string, ButtonState, std::less<>> buttons_;
    bool keys_[static_cast<int>(Key::Count)] = {};
    bool keysDown_[static_cast<int>(Key::Count)] = {};
    std::vector<PointerInput> pointers_;
    bool lastPointerTouch_ = false;
    std::optional<Vec2> mouse_;
    std::vector<InputChange> changes_;
    std::vector<RawPress> rawPresses_;
    InputBindings bindings_;
};

// "Left", "Space", ... -> Key; "A", "D" and "W" are Left, Right and Up, as on the
// keyboard. False for an unknown name.
bool KeyFromName(std::string_view name, Key& out);

}  // namespace engine
