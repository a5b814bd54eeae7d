// SPDX-License-Identifier: MIT
#include "game/flow/LevelButton.h"

#include <cstdint>
#include <string>

#include "engine/content/Registry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderFieldCodecs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/audio/AudioMaster.h"
#include "game/flow/GameSettings.h"
#include "game/flow/LevelMaster.h"
#include "game/flow/StepWait.h"

namespace game {

// Runs one level select entry, from its look to the answer to a tap. Awake finds the parts and
// subscribes to the click; Start compares `level` with the stored progress and sets text, sprite
// and `interactable`. That last flag is also what OnPointerDown reads to tell a locked entry,
// which it answers with a click sound and Shake, while OnClick loads the level.
void LevelButton::Awake() {
    if (auto own = GetComponent<engine::Button>()) own->clickListeners.Subscribe(*this, &LevelButton::OnClick);
    t = Object().GetComponentInChildren<engine::Label>();
    image = Object().GetComponentInChildren<engine::Image>();
    button = Object().GetComponentInChildren<engine::Button>();
}

void LevelButton::Start() {
    // 64 bits: the stored progress is used unchecked and may be INT_MAX.
    const std::int64_t won = LevelMaster::lastOpenedLevel();
    // With 4 levels won, level 4 is completed, 5 is open with its number on `closeSprite`, and 6
    // is locked.
    const bool completed = level <= won;
    const bool locked = level > won + 1;
    if (t) t->text = locked ? "?" : std::to_string(level);
    if (image) image->sprite = completed ? openSprite : closeSprite;
    if (button) button->interactable = !locked;
}

void LevelButton::OnClick() { LevelMaster::LoadLevel(level); }

void LevelButton::OnPointerDown(const engine::PointerEvent&) {
    if (!button || button->interactable) return;
    if (auto audio = AudioMaster::instance()) audio->PlayClick();
    // A second tap during a shake must put the entry back first: Shake takes its rest position
    // from where the entry stands, so starting at an offset of 14 would leave it 14 off for good.
    if (shaking) {
        StopAllRoutines();
        transform().SetLocalPosition(restPosition);
    }
    // Reduced motion: the click alone says no.
    if (!GameSettings::ReducedMotion()) StartRoutine(Shake());
}

engine::Routine LevelButton::Shake() {
    // A quick "no" shake, fading out: a third of a second, in reference pixels.
    static constexpr float kOffsets[] = {14, -14, 10, -10, 6, -6, 3, 0};
    shaking = true;
    restPosition = transform().LocalPosition();
    // Eight offsets of 0.04 seconds each, 0.32 in all.
    for (float dx : kOffsets) {
        transform().SetLocalPosition(restPosition + engine::Vec3{dx, 0, 0});
        co_await StepWait(GetEngine(), 0.04f);
    }
    transform().SetLocalPosition(restPosition);
    shaking = false;
}

void LevelButton::Register(engine::Registry& registry) {
    registry.Add<LevelButton>("LevelButton")
        .Field("level", &LevelButton::level)
        .Field("openSprite", &LevelButton::openSprite)
        .Field("closeSprite", &LevelButton::closeSprite)
        .Operation("OnClick", &LevelButton::OnClick);
}

}  // namespace game
