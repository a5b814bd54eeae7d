// SPDX-License-Identifier: MIT
#pragma once
#include <functional>
#include <map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILayout.h"

namespace engine {

class OnScreenControl;
class SceneObject;

// Routes the frame's pointer actions (Input::PendingPointers) to scene objects, at the
// input step of the frame, after the input source has fed this frame's actions
// (SystemPhase::PointerRouting).
//
// A pointer going down is offered first to the UI, topmost first (see CollectUIElements):
// on-screen controls (by their padded touch area), images and labels that are raycast
// targets, buttons. The object that takes it is the hit object or, when that is plain
// UI furniture (only Canvas, UIRect, Image, Label on it), its nearest ancestor that
// carries anything else (a button under its icon). Only when no UI element is under the
// pointer does the world hit test run. The object pressed then gets OnPointerDown, and
// keeps getting OnDrag and OnPointerUp for that pointer wherever it moves. A button gets
// a click when the pointer comes up over the same object it went down on.
class UIPointerRouter : public EngineSystem {
public:
    struct Hooks {
        // The drawing size in pixels. Default: the GraphicsDevice's, else 1280 x 720.
        std::function<Vec2()> screenSize;
        // Screen point (pixels, origin at the bottom left) -> world point, for
        // PointerEvent::worldPosition and the world hit test. Default: through the main
        // camera (Camera::Main), else (0, 0).
        std::function<Vec2(Vec2)> screenToWorld;
        // The object whose collider (triggers included) is topmost at a world point, or
        // null. Without it, pointers reach UI only.
        std::function<SceneObject*(Vec2)> worldHitTest;
    };

    UIPointerRouter() : EngineSystem(SystemPhase::PointerRouting) {}
    explicit UIPointerRouter(Hooks hooks) : EngineSystem(SystemPhase::PointerRouting), hooks_(std::move(hooks)) {}
    Hooks& GetHooks() { return hooks_; }

    void OnInput(Engine& engine) override;

    Vec2 ScreenSize(Engine& engine) const;
    // The object a pointer went down on and still holds; null when none (or it is gone).
    SceneObject* PressedObject(int pointerId) const;

private:
    struct Press {
        Ref<SceneObject> target;
        bool onUI = false;
        bool onControl = false;        // went down on a control: it moves between controls
        Ref<OnScreenControl> control;  // the control it holds now, if any
        Vec2 last;                     // last screen point, origin at the bottom left
    };

    void Route(Engine& engine, const PointerInput& p);
    void Down(Engine& engine, const PointerInput& p, const std::vector<UIElement>& ui);
    void Drag(Engine& engine, const PointerInput& p, const std::vector<UIElement>& ui);
    void Up(Engine& engine, const PointerInput& p, const std::vector<UIElement>& ui);
    void ReleaseLostControls(Input& input);
    PointerEvent MakeEvent(Engine& engine, const PointerInput& p, Vec2 screen) const;

    Hooks hooks_;
    std::map<int, Press> presses_;
};

}  // namespace engine
