#include "game/flow/LevelButton.h"

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/flow/LevelMaster.h"

namespace game {

void LevelButton::Awake() {
    if (auto own = GetComponent<engine::Button>()) {
        // Weak: the listener must not keep a removed level button alive or call it.
        std::weak_ptr<LevelButton> self = SelfRef<LevelButton>().Shared();
        own->AddClickListener([self] {
            if (auto b = self.lock(); b && b->IsAlive()) b->OnClick();
        });
    }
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
