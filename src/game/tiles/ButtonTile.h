// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/content/Registry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider2D.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

// A pressure button: on while the character or a crate rests in its trigger, off when the
// last of them has left. It shows its off or its on sprite object and asks for the button
// sound at every switch. Subclasses give the press its effect by overriding Switch.
//
// The state is applied again, with the sound, whenever any collider (tagged or not)
// arrives while something presses the button, or leaves while nothing does; the sprites
// and the effects do not change on such a repeat. So a button that starts on with nothing
// on it stays on until something leaves its trigger.
class ButtonTile : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // Adds a pressure button class (this one or one derived from it) with the settings
    // every button shares, before its own. Its object carries the pressure area (a
    // trigger); both looks must be given.
    template <class T>
    static engine::ComponentTypeBuilder<T> AddButton(engine::Registry& registry, std::string name);
    // --- per-object settings -----------------------------------------------------
    engine::Color buttonColor;           // tints both sprite objects at creation
    engine::Ref<engine::SceneObject> offSprite;
    engine::Ref<engine::SceneObject> onSprite;
    bool isOn = false;                   // the starting state, then the current one

    // The colliders tagged "Player" or "Crate" inside the trigger, once per enter.
    std::vector<engine::Ref<engine::BoxCollider2D>> triggerList;

    // Sets the state, shows its sprite, asks for the button sound; subclasses then apply
    // their effect.
    virtual void Switch(bool switchOn);

    // Tints the sprites and applies the starting state, effect and sound included.
    void Awake() override;
    void OnTriggerEnter2D(engine::BoxCollider2D& other) override;
    void OnTriggerExit2D(engine::BoxCollider2D& other) override;

private:
    static bool Presses(const engine::SceneObject& obj);
};

template <class T>
engine::ComponentTypeBuilder<T> ButtonTile::AddButton(engine::Registry& registry, std::string name) {
    engine::ComponentTypeBuilder<T> button = registry.Add<T>(std::move(name));
    button.template RequiresComponent<engine::BoxCollider2D>()
        .Field("buttonColor", &ButtonTile::buttonColor)
        .Field("offSprite", &ButtonTile::offSprite, engine::Required)
        .Field("onSprite", &ButtonTile::onSprite, engine::Required)
        .Field("isOn", &ButtonTile::isOn);
    return button;
}

}  // namespace game
