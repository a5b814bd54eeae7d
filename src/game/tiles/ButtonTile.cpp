// SPDX-License-Identifier: MIT
#include "game/tiles/ButtonTile.h"

#include <algorithm>

#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/AudioMaster.h"

namespace game {

bool ButtonTile::Presses(const engine::SceneObject& obj) {
    return obj.CompareTag("Player") || obj.CompareTag("Crate");
}

void ButtonTile::Awake() {
    offSprite->GetComponent<engine::SpriteRenderer>()->color = buttonColor;
    onSprite->GetComponent<engine::SpriteRenderer>()->color = buttonColor;
    // Virtual: a door button opens its doors if it starts on, a tiles button sets its tiles.
    Switch(isOn);
}

void ButtonTile::OnTriggerEnter2D(engine::BoxCollider2D& other) {
    if (Presses(other.Object())) triggerList.push_back(other.SelfRef<engine::BoxCollider2D>());
    if (!triggerList.empty()) Switch(true);
}

void ButtonTile::OnTriggerExit2D(engine::BoxCollider2D& other) {
    if (Presses(other.Object())) {
        auto it = std::find_if(triggerList.begin(), triggerList.end(),
                               [&](const engine::Ref<engine::BoxCollider2D>& c) { return c.Get() == &other; });
        if (it != triggerList.end()) triggerList.erase(it);
    }
    if (triggerList.empty()) Switch(false);
}

void ButtonTile::Switch(bool switchOn) {
    isOn = switchOn;
    offSprite->SetActive(!switchOn);
    onSprite->SetActive(switchOn);
    // Not restarted while it plays, so buttons switching together clunk once.
    if (auto audio = AudioMaster::instance()) audio->PlayButtonSwitch();
}

void ButtonTile::Register(engine::Registry& registry) { ButtonTile::AddButton<ButtonTile>(registry, "ButtonTile"); }

}  // namespace game
