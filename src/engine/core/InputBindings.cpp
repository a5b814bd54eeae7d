// SPDX-License-Identifier: MIT
#include "engine/core/InputBindings.h"

#include <algorithm>

namespace engine {

namespace {
using Device = InputBindings::Device;

// Holds the table that ties each action to keyboard scancodes and pad buttons. Codes and SetCodes
// present both devices as plain ints, so the binding rules are written once. Changes go through
// checks that keep a code with at most one action per device: Bind swaps codes between two
// actions, while SetPacked refuses a code another action holds. Packed squeezes an action's codes
// into one int for storage, and Load rebuilds the table from such ints, falling back to the
// defaults where a stored value is refused.
constexpr int kScancodeBits = 9;  // scancodes run below 512
constexpr int kScancodeMask = (1 << kScancodeBits) - 1;
constexpr int kScancodeEscape = 41, kScancodeF11 = 68;
// Values from 0 up to but not including Other count as real pad buttons, so Other has to stay
// behind them in the enum.
constexpr int kPadButtons = static_cast<int>(GamepadButton::Other);

bool Contains(const std::vector<int>& v, int code) { return std::find(v.begin(), v.end(), code) != v.end(); }
}  // namespace

const std::vector<InputBindings::Action>& InputBindings::Defaults() {
    using B = GamepadButton;
    static const std::vector<Action> kDefaults = {
        {"Left", {80, 4}, {B::DPadLeft}},    // Left arrow, A
        {"Right", {79, 7}, {B::DPadRight}},  // Right arrow, D
        {"Jump", {44, 82, 26}, {B::South}},  // Space, Up arrow, W
        {"Restart", {21}, {B::Back}},        // R
        {"Pause", {kScancodeEscape}, {B::Start}},
    };
    return kDefaults;
}

InputBindings::InputBindings() : actions_(Defaults()) {}

const InputBindings::Action* InputBindings::Find(std::string_view action) const {
    for (const Action& a : actions_)
        if (a.name == action) return &a;
    return nullptr;
}

// The cast is sound because this overload runs on a non-const object, whose actions_ are
// themselves mutable.
InputBindings::Action* InputBindings::FindMutable(std::string_view action) { return const_cast<Action*>(Find(action)); }

// Returns a copy, so a caller can keep an action's former codes while SetCodes replaces them.
std::vector<int> InputBindings::Codes(const Action& a, Device device) {
    if (device == Device::Keyboard) return a.keys;
    std::vector<int> codes;
    for (GamepadButton b : a.pad) codes.push_back(static_cast<int>(b));
    return codes;
}

void InputBindings::SetCodes(Action& a, Device device, const std::vector<int>& codes) {
    if (device == Device::Keyboard) {
        a.keys = codes;
        return;
    }
    a.pad.clear();
    for (int c : codes) a.pad.push_back(static_cast<GamepadButton>(c));
}

const InputBindings::Action* InputBindings::HeldBy(Device device, int code) const {
    for (const Action& a : actions_)
        if (Contains(Codes(a, device), code)) return &a;
    return nullptr;
}

// A key without a name in KeyName is refused, as the player could not be shown what was bound.
bool InputBindings::Bindable(Device device, int code) {
    if (device == Device::Pad) return code >= 0 && code < kPadButtons;
    // Escape always goes back (and opens the pause), F11 is the window's full screen.
    return code != kScancodeEscape && code != kScancodeF11 && !KeyName(code).empty();
}

// Lets an action have its own defaults even where Bindable says no: scancode 41 is refused in
// general, yet allowed for "Pause", so a swap or a stored value can give it back.
bool InputBindings::Allowed(std::string_view action, Device device, int code) {
    if (Bindable(device, code)) return true;
    for (const Action& a : Defaults())
        if (a.name == action) return Contains(Codes(a, device), code);
    return false;
}

// Binding replaces the action's whole list for that device with the one code. From the defaults,
// "Restart" to 44 takes Space from "Jump", which gets 21 in place of all three of its keys.
// Nothing is changed when the result is Refused or Unknown.
InputBindings::BindOutcome InputBindings::Bind(std::string_view action, Device device, int code) {
    Action* target = FindMutable(action);
    if (!target) return {BindResult::Unknown, {}};
    if (!Bindable(device, code)) return {BindResult::Refused, {}};
    const std::vector<int> had = Codes(*target, device);
    const Action* holder = HeldBy(device, code);
    if (!holder || holder == target) {
        SetCodes(*target, device, {code});
        return {BindResult::Bound, {}};
    }
    Action& other = *FindMutable(holder->name);
    // What the other action may take over: the codes `action` gave up...
    std::vector<int> given;
    for (int c : had)
        if (c != code && Allowed(other.name, device, c)) given.push_back(c);
    // ...else its own defaults that nobody else holds once `action` has `code`.
    if (given.empty()) {
        // From the defaults, "Pause" to 44 gets here because "Jump" may not have 41; "Jump" then
        // keeps 82 and 26.
        for (const Action& d : Defaults()) {
            if (d.name != other.name) continue;
            for (int c : Codes(d, device)) {
                const Action* h = HeldBy(device, c);
                if (c != code && (!h || h == &other)) given.push_back(c);
            }
        }
    }
    // Swapping would leave the other action with no code at all, so the bind is refused and names
    // that action.
    if (given.empty()) return {BindResult::Refused, other.name};
    SetCodes(*target, device, {code});
    SetCodes(other, device, given);
    return {BindResult::Swapped, other.name};
}

void InputBindings::ResetToDefaults() { actions_ = Defaults(); }

// Keys take nine bits each, the first lowest: 80 and 4 give 80 + 4 * 512 = 2128 when kMaxKeys has
// room for both, and keys past kMaxKeys are dropped. Pad buttons are one bit each, so their order
// is not kept. A known action without codes gives 0, an unknown one nullopt.
std::optional<int> InputBindings::Packed(std::string_view action, Device device) const {
    const Action* a = Find(action);
    if (!a) return std::nullopt;
    int packed = 0;
    if (device == Device::Keyboard) {
        for (size_t i = 0; i < a->keys.size() && i < kMaxKeys; ++i)
            packed |= (a->keys[i] & kScancodeMask) << (kScancodeBits * int(i));
    } else {
        for (GamepadButton b : a->pad) packed |= 1 << static_cast<int>(b);
    }
    return packed;
}

bool InputBindings::SetPacked(std::string_view action, Device device, int packed) {
    Action* target = FindMutable(action);
    // Zero would leave the action without any code, and a negative value has no valid packing.
    if (!target || packed <= 0) return false;
    std::vector<int> codes;
    if (device == Device::Keyboard) {
        // Bits above the last key slot mean the number did not come from Packed.
        if (packed >> (kScancodeBits * kMaxKeys)) return false;
        for (int i = 0; i < kMaxKeys; ++i) {
            const int c = (packed >> (kScancodeBits * i)) & kScancodeMask;
            if (c == 0) continue;
            if (Contains(codes, c)) return false;
            codes.push_back(c);
        }
    } else {
        if (packed >> kPadButtons) return false;
        for (int b = 0; b < kPadButtons; ++b)
            if (packed & (1 << b)) codes.push_back(b);
    }
    // All codes are checked before SetCodes runs, so a refused value leaves the action as it was.
    for (int c : codes) {
        if (!Allowed(action, device, c)) return false;
        const Action* h = HeldBy(device, c);
        if (h && h != target) return false;
    }
    SetCodes(*target, device, codes);
    return true;
}

// Compares by address, so the action's own codes do not count as taken. The list may end up empty.
void InputBindings::LeaveOutTaken(std::string_view action, Device device) {
    Action* target = FindMutable(action);
    if (!target) return;
    std::vector<int> kept;
    for (int c : Codes(*target, device)) {
        bool taken = false;
        for (const Action& a : actions_)
            if (&a != target && Contains(Codes(a, device), c)) taken = true;
        if (!taken) kept.push_back(c);
    }
    SetCodes(*target, device, kept);
}

// Stored actions are emptied before any value is read, so a stored swap loads in either order:
// with "Left" at 79 and "Right" at 80, "Left" would otherwise be refused because "Right" still had
// its default 79.
std::vector<std::string> InputBindings::Load(Device device, const std::vector<std::pair<std::string, int>>& stored) {
    for (Action& a : actions_) {
        for (const Action& d : Defaults())
            if (d.name == a.name) SetCodes(a, device, Codes(d, device));
        for (const auto& [name, packed] : stored)
            if (name == a.name) SetCodes(a, device, {});
    }
    std::vector<std::string> refused;
    // Names that match no action are skipped without being reported.
    for (const auto& [name, packed] : stored)
        if (Find(name) && !SetPacked(name, device, packed)) refused.push_back(name);
    // Actions still empty get their defaults, less what others hold. If "Jump" was stored as 80
    // and the value for "Left" was refused, "Left" gets 80 and 4 and keeps only 4.
    for (Action& a : actions_) {
        if (!Codes(a, device).empty()) continue;
        for (const Action& d : Defaults())
            if (d.name == a.name) SetCodes(a, device, Codes(d, device));
        LeaveOutTaken(a.name, device);
    }
    return refused;
}

// Runs of consecutive scancodes are computed: 21 is 'A' + 17, so "R", and 69 is "F12". Zero comes
// after nine in scancode order, hence its own case. An empty result also makes Bindable refuse the
// key.
std::string InputBindings::KeyName(int sc) {
    if (sc >= 4 && sc <= 29) return std::string(1, char('A' + (sc - 4)));
    if (sc >= 30 && sc <= 38) return std::string(1, char('1' + (sc - 30)));
    if (sc >= 58 && sc <= 69) return "F" + std::to_string(sc - 57);
    if (sc >= 89 && sc <= 97) return "Num " + std::string(1, char('1' + (sc - 89)));
    switch (sc) {
        case 39: return "0";
        case 40: return "Enter";
        case 41: return "Esc";
        case 42: return "Backspace";
        case 43: return "Tab";
        case 44: return "Space";
        case 45: return "-";
        case 46: return "=";
        case 47: return "[";
        case 48: return "]";
        case 49: return "\\";
        case 51: return ";";
        case 52: return "'";
        case 53: return "`";
        case 54: return ",";
        case 55: return ".";
        case 56: return "/";
        case 73: return "Insert";
        case 74: return "Home";
        case 75: return "Page Up";
        case 76: return "Delete";
        case 77: return "End";
        case 78: return "Page Down";
        case 79: return "\u2192";  // the arrows drawn as arrows
        case 80: return "\u2190";
        case 81: return "\u2193";
        case 82: return "\u2191";
        case 84: return "Num /";
        case 85: return "Num *";
        case 86: return "Num -";
        case 87: return "Num +";
        case 88: return "Num Enter";
        case 98: return "Num 0";
        case 99: return "Num .";
        case 224: return "Ctrl";
        case 225: return "Shift";
        case 226: return "Alt";
        case 228: return "Right Ctrl";
        case 229: return "Right Shift";
        case 230: return "Alt Gr";
        default: return {};
    }
}

std::string InputBindings::PadName(GamepadButton b) {
    switch (b) {
        case GamepadButton::South: return "A";
        case GamepadButton::East: return "B";
        case GamepadButton::West: return "X";
        case GamepadButton::North: return "Y";
        case GamepadButton::DPadUp: return "D-pad \u2191";
        case GamepadButton::DPadDown: return "D-pad \u2193";
        case GamepadButton::DPadLeft: return "D-pad \u2190";
        case GamepadButton::DPadRight: return "D-pad \u2192";
        case GamepadButton::Start: return "Start";
        case GamepadButton::Back: return "Select";
        case GamepadButton::LeftShoulder: return "LB";
        case GamepadButton::RightShoulder: return "RB";
        case GamepadButton::Other: break;
    }
    return {};
}

// Joins the names in binding order, so the default "Jump" keys read as Space, the up arrow and W
// with slashes between. An unknown action and one without codes both give an empty text.
std::string InputBindings::Describe(std::string_view action, Device device) const {
    const Action* a = Find(action);
    if (!a) return {};
    std::string text;
    for (int c : Codes(*a, device)) {
        if (!text.empty()) text += " / ";
        text += device == Device::Keyboard ? KeyName(c) : PadName(static_cast<GamepadButton>(c));
    }
    return text;
}

}  // namespace engine
