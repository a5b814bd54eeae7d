#include "game/flow/LevelButton.h"

#include <cstdint>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/flow/LevelMaster.h"

namespace game {

void LevelButton::Awake() {
    if (auto own = GetComponent<engine::Button>()) own->clickListeners.Subscribe(*this, &LevelButton::OnClick);
    t = Object().GetComponentInChildren<engine::Label>();
    image = Object().GetComponentInChildren<engine::Image>();
    button = Object().GetComponentInChildren<engine::Button>();
}

void LevelButton::Start() {
    // 64 bits: the stored progress is used unchecked and may be INT_MAX.
    const std::int64_t won = LevelMaster::lastOpenedLevel;
    const bool completed = level <= won;
    const bool locked = level > won + 1;
    if (t) t->text = locked ? "?" : std::to_string(level);
    if (image) image->sprite = completed ? openSprite : closeSprite;
    if (button) button->interactable = !locked;
}

void LevelButton::OnClick() { LevelMaster::LoadLevel(level); }

}  // namespace game
