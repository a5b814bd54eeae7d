// SPDX-License-Identifier: MIT
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The buttons of a standard game controller, named by position (south is A on an Xbox
// pad, cross on a PlayStation pad). The window maps SDL_GameControllerButton to these.
enum class GamepadButton {
    South,
    East,
    West,
    North,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Start,
    Back,
    LeftShoulder,
    RightShoulder,
    Other
};

// Which keyboard keys (by scancode: the key's place, whatever the layout) and which pad
// buttons hold each game action ("Left", "Right", "Jump", "Restart", "Pause"). The keyboard
// and pad mappers read it at every event, so a change holds from the next press on.
//
// An action has its defaults (the arrows and A, D and W on a keyboard, the d-pad and the
// south button on a pad) until the player binds a key or a pad button of their own to it.
// No key and no pad button ever holds two actions: `Bind` swaps or refuses.
class InputBindings {
public:
    enum class Device { Keyboard, Pad };
    struct Action {
        std::string name;
        std::vector<int> keys;  // scancodes
        std::vector<GamepadButton> pad;
    };

    // The game's five actions with their default keys and pad buttons, in the order the
    // settings show them.
    static const std::vector<Action>& Defaults();
    InputBindings();

    const std::vector<Action>& Actions() const { return actions_; }
    const Action* Find(std::string_view action) const;
    // The action `code` (a scancode, or a GamepadButton's value) holds on `device`, or null.
    const Action* HeldBy(Device device, int code) const;

    enum class BindResult { Bound, Swapped, Refused, Unknown };
    struct BindOutcome {
        BindResult result = BindResult::Unknown;
        std::string other;  // the action that held the code (swapped, or refused for it)
    };
    // `action` is held by `code` alone on `device`. A code another action holds is swapped:
    // that action takes what `action` had (what of it it may hold), else its own defaults
    // that nobody holds; when neither leaves it anything, the bind is refused, naming it.
    // A code that may never be bound (Escape, F11) is refused, naming nobody.
    BindOutcome Bind(std::string_view action, Device device, int code);
    void ResetToDefaults();

    // What the preferences keep of one action on one device: its codes packed into one
    // integer (up to three scancodes of 9 bits each, or a bit per pad button).
    std::optional<int> Packed(std::string_view action, Device device) const;
    // Sets an action from a packed value. A value that does not unpack, holds a code the
    // action may not have, or one another action already holds is refused (false) and the
    // action keeps what it had.
    bool SetPacked(std::string_view action, Device device, int packed);
    // Takes out of `action`'s codes on `device` those that other actions hold.
    void LeaveOutTaken(std::string_view action, Device device);
    // The device's bindings from stored packed values (an action missing from `stored`
    // keeps its defaults): every action stored is set first, then the others get their
    // defaults less what the stored ones took. A stored value SetPacked refuses leaves its
    // action on its defaults and nothing else changed; those actions are returned.
    std::vector<std::string> Load(Device device, const std::vector<std::pair<std::string, int>>& stored);

    // Whether the player may bind `code` on `device`.
    static bool Bindable(Device device, int code);
    // Whether `action` may hold `code`: a bindable code, or one of its defaults.
    static bool Allowed(std::string_view action, Device device, int code);
    // A short name for the screen: "Space", "J", "Left", "Start"; empty for a code without one.
    static std::string KeyName(int scancode);
    static std::string PadName(GamepadButton b);
    // Every key or pad button of the action, named and joined with " / ".
    std::string Describe(std::string_view action, Device device) const;

    static constexpr int kMaxKeys = 3;

private:
    Action* FindMutable(std::string_view action);
    static std::vector<int> Codes(const Action& a, Device device);
    static void SetCodes(Action& a, Device device, const std::vector<int>& codes);
    std::vector<Action> actions_;
};

}  // namespace engine
