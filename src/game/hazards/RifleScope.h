// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
class SceneObject;
}  // namespace engine

namespace game {

// The sniper's sight. It sits on a screen-space UI object that takes presses and drags
// (a see-through image over the whole screen, say) and moves the crosshair `scopeObj` to
// the finger or the mouse. While in play it fires at every physics step in which the
// crosshair lies over a collider of the "Player" layer: the shot sound, and the character
// dies. There is no fire button.
//
// The controls and buttons of the canvases drawn over the sight (the level's screen) take
// their own presses, and the aiming point stays out of where they lie: a drag that runs
// into one stops the crosshair at its edge, so it never sits under a button or a control.
//
// The crosshair shows only while there is a shot to take: it goes once the shot is over or
// the character is dead, and while a card drawn over the sight (the level's title, the
// cleared card, a window) lies across it.
//
// One scope per level at most. Its state is the game's (GameSession), so that the trigger
// that hands it over reaches it without a reference; the scope registers its own object before its first
// frame and hides itself.
class RifleScope : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    static bool& active();
    // The scope's own object, shown and hidden by Activate and Deactivate. After a scene
    // load it refers to a gone object until the next scope registers.
    static engine::Ref<engine::SceneObject>& thisObj();

    // --- per-object settings -----------------------------------------------------
    // The crosshair: a UI element whose pivot is the aiming point, in screen pixels.
    engine::Ref<engine::SceneObject> scopeObj;
    // The shot seen: an object kept inactive in the content, shown at the shot (a muzzle
    // flash under the crosshair, say).
    engine::Ref<engine::SceneObject> flash;
    float flashFor = 0.15f;
    float killDelay = 0;  // seconds from the shot to the kill

    static bool isActive() { return active(); }
    // Puts the scope in play, and shows it when its object is still there.
    static void Activate();
    static void Deactivate();

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;

private:
    static constexpr float kRange = 100;  // how far the shot reaches from the camera
    // Puts the crosshair's pivot on the screen point (pixels, origin at the bottom left), or
    // the nearest point clear of the controls drawn over the sight.
    void MoveScope(engine::Vec2 screenPoint);
    engine::Vec2 ClearOfTheControls(engine::Vec2 screenPoint, engine::Vec2 screen) const;
    // Whether a card of a canvas drawn over the sight lies across the crosshair.
    bool UnderACard() const;

    std::uint32_t layerMask = 0;  // the "Player" layer only
    double shotAt = -1;           // game time of the shot; negative before it
};

}  // namespace game
