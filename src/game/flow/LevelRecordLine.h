// SPDX-License-Identifier: MIT
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Label;
class Registry;
class SceneObject;
}  // namespace engine

namespace game {

class KeyFocus;
struct LevelRecord;

// The level select's line under the level the player is about to pick: the one under the
// mouse, else the one the keys' focus is on ("3 tries · best 0:09.4"). A small card of its
// own, laid under that button (the card is a child of the buttons' container, so it shares
// their layout), hidden while nothing open is pointed at or a window is over the menu.
class LevelRecordLine : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // --- per-object settings -----------------------------------------------------
    engine::Ref<engine::SceneObject> levels;  // the level buttons' container
    engine::Ref<KeyFocus> focus;              // the menu's keys
    engine::Ref<engine::SceneObject> card;    // a child of `levels`, pivot at its top centre
    engine::Ref<engine::Label> label;
    std::string triesForms = "{0} try|{0} tries";
    std::string noTriesText = "No tries yet";
    std::string bestFormat = "{0} · best {1}";
    std::string skippedFormat = "{0} · skipped";
    float gap = 6;         // reference pixels between the button and the card
    float overhang = 100;  // how far the card may reach past the container's sides

    // The line for a level's record, in the current language.
    std::string Text(const LevelRecord& r) const;
    // The level the line is about now; 0 for none.
    int ShownLevel() const { return shownLevel; }

    void Awake() override;
    void LateUpdate() override;

private:
    engine::SceneObject* PointedButton() const;
    void Show(engine::SceneObject* button);

    int shownLevel = 0;
};

}  // namespace game
