// SPDX-License-Identifier: MIT
#include "engine/core/Input.h"

#include <algorithm>
#include <array>

namespace engine {

// Keeps per-frame input state: the feeding calls change holders and key flags, mark the edges and
// log each change, and the queries only read. A button is held while its set of sources is not
// empty, so presses from several sources overlap without cutting each other short. BeginFrame has
// to run before a frame's input is fed, since it wipes edges, pointers and logs but leaves held
// buttons and keys as they are. Asking for an unknown button gives false and adds no entry.
bool Input::GetButton(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && !it->second.holders.empty();
}

bool Input::GetButtonDown(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.down;
}

bool Input::GetButtonUp(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.up;
}

bool Input::HeldBy(std::string_view name, int source) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.holders.count(source) > 0;
}

std::vector<std::string> Input::ButtonNames() const {
    std::vector<std::string> names;
    for (auto& [name, b] : buttons_) names.push_back(name);
    return names;
}

bool Input::GetKey(Key k) const { return keys_[static_cast<int>(k)]; }
bool Input::GetKeyDown(Key k) const { return keysDown_[static_cast<int>(k)]; }

// Edges follow the whole set of holders, not one source. If sources -1 and 0 both press "Jump",
// only the first press sets down; letting go of -1 is logged but sets no up, which waits until 0
// lets go too.
void Input::SetButton(std::string_view name, int source, bool held) {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) it = buttons_.emplace(std::string(name), ButtonState{}).first;
    ButtonState& b = it->second;
    const bool wasHeld = !b.holders.empty();
    // A source repeating its own state changes nothing here, so it logs no entry and makes no
    // edge.
    const bool changed = held ? b.holders.insert(source).second : b.holders.erase(source) > 0;
    if (changed) changes_.push_back({InputChange::Kind::Button, Key::Left, it->first, source, held});
    const bool isHeld = !b.holders.empty();
    if (isHeld && !wasHeld) b.down = true;
    if (!isHeld && wasHeld) b.up = true;
}

void Input::SetKey(Key k, bool held) {
    const int i = static_cast<int>(k);
    // Repeated presses of a held key stop here, so keysDown_ is set once per press.
    if (held == keys_[i]) return;
    if (held) keysDown_[i] = true;
    keys_[i] = held;
    changes_.push_back({InputChange::Kind::Key, k, {}, 0, held});
}

void Input::ReleaseAllFrom(int source) {
    for (auto& [name, b] : buttons_) {
        if (!b.holders.erase(source)) continue;
        changes_.push_back({InputChange::Kind::Button, Key::Left, name, source, false});
        if (b.holders.empty()) b.up = true;
    }
}

void Input::DropAllBut(int source, const std::vector<Key>& keptKeys) {
    for (auto& [name, b] : buttons_) {
        const bool wasHeld = !b.holders.empty();
        for (auto it = b.holders.begin(); it != b.holders.end();) {
            if (*it == source) {
                ++it;
                continue;
            }
            changes_.push_back({InputChange::Kind::Button, Key::Left, name, *it, false});
            it = b.holders.erase(it);
        }
        // A press that came and went within the frame is taken back as well.
        if (!b.holders.count(source)) b.down = false;
        if (wasHeld && b.holders.empty()) b.up = true;
    }
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        if (std::find(keptKeys.begin(), keptKeys.end(), static_cast<Key>(k)) != keptKeys.end()) continue;
        // Needed apart from SetKey, which returns early for a key already up and would leave the
        // edge of a short press standing.
        keysDown_[k] = false;
        SetKey(static_cast<Key>(k), false);
    }
    pointers_.clear();
    rawPresses_.clear();
}

void Input::BeginFrame() {
    for (auto& [name, b] : buttons_) b.down = b.up = false;
    for (bool& d : keysDown_) d = false;
    pointers_.clear();
    changes_.clear();
    rawPresses_.clear();
}

bool KeyFromName(std::string_view name, Key& out) {
    static constexpr std::array<std::pair<std::string_view, Key>, 13> names{{
        {"Left", Key::Left}, {"Right", Key::Right}, {"Up", Key::Up}, {"Down", Key::Down},
        {"Space", Key::Space}, {"Enter", Key::Enter}, {"Escape", Key::Escape},
        {"Tab", Key::Tab}, {"Shift", Key::Shift}, {"R", Key::R},
        {"A", Key::Left}, {"D", Key::Right}, {"W", Key::Up},  // as the keyboard maps them
    }};
    // The match is exact, case included, and out is left alone when no name fits.
    for (auto& [n, k] : names)
        if (n == name) {
            out = k;
            return true;
        }
    return false;
}

}  // namespace engine
