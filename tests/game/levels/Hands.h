// SPDX-License-Identifier: MIT
#ifndef SPLATFORM_TESTS_GAME_LEVELS_HANDS_H
#define SPLATFORM_TESTS_GAME_LEVELS_HANDS_H

// A player's hands as the window's event pump feeds them: keys through the keyboard mapper,
// pad buttons through the pad mapper, taps as the pointer mapper's presses. A press goes
// down in one frame's input step and up in the next.
#include <functional>
#include <vector>

#include "RealContent.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Input.h"
#include "engine/ui/GamepadMapper.h"
#include "engine/ui/UILayout.h"
#include "support/Keyboard.h"

class Hands : public engine::EngineSystem {
public:
    Hands() : EngineSystem(engine::SystemPhase::InputSource) {}
    void OnInput(engine::Engine& e) override {
        for (auto& f : next) f(e.GetInput());
        next.clear();
    }

    // Each runs the two frames of its press.
    void Key(engine::Engine& e, engine::Key k) {
        Press(e, [this, k](engine::Input& in, bool down) { keyboard.Set(in, k, down); });
    }
    void Pad(engine::Engine& e, engine::GamepadButton b) {
        Press(e, [this, b](engine::Input& in, bool down) { pad.OnButton(in, 0, b, down); });
    }
    // At the middle of the object's rectangle on the screen (pixels from the top left).
    void Tap(engine::Engine& e, const engine::SceneObject& o, engine::Vec2 screen) {
        const engine::ScreenRect r = engine::LayoutRect(o, screen);
        const engine::Vec2 p{r.x + r.w / 2, r.y + r.h / 2};
        Press(e, [p](engine::Input& in, bool down) {
            using Phase = engine::PointerInput::Phase;
            in.PendingPointers().push_back({down ? Phase::Down : Phase::Up, 0, p});
        });
    }

private:
    void Press(engine::Engine& e, const std::function<void(engine::Input&, bool)>& set) {
        next.push_back([set](engine::Input& in) { set(in, true); });
        e.RunFrame(realcontent::kFrame);
        next.push_back([set](engine::Input& in) { set(in, false); });
        e.RunFrame(realcontent::kFrame);
    }

    std::vector<std::function<void(engine::Input&)>> next;
    testsupport::Keyboard keyboard;
    engine::GamepadMapper pad;
};

#endif  // SPLATFORM_TESTS_GAME_LEVELS_HANDS_H
