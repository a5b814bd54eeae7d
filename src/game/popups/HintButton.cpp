// SPDX-License-Identifier: MIT
#include "game/popups/HintButton.h"

#include <filesystem>

#include "engine/content/ContentLoader.h"
#include "engine/content/Registry.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteResource.h"
#include "game/flow/LevelMaster.h"
#include "game/localization/TranslateMaster.h"
#include "game/popups/AdsMaster.h"
#include "game/popups/PopupMaster.h"

namespace game {

namespace {

std::string HintPath(const char* suffix) {
    return "LevelHints/" + std::to_string(LevelMaster::currentLevel()) + suffix;
}

// The text resource as written; a level without it shows an empty text.
std::string LoadText(engine::Engine& engine, const std::string& path) {
    return engine::Resources::Of(engine).LoadText(path).value_or(std::string());
}

// The sprite resource of that name, whatever its extension; none when there is none.
engine::SpriteRef LoadSprite(engine::Engine& engine, const std::string& path) {
    const auto file = engine::Resources::Of(engine).Resolve(path);
    if (!file) return nullptr;
    const std::string relative = file->lexically_relative(engine::Resources::Of(engine).Root()).generic_string();
    return engine::ContentLoader::Of(engine).Cache<engine::Sprite>().Get(relative);
}

}  // namespace

void HintButton::Awake() {
    button = GetComponent<engine::Button>();
    button->clickListeners.Subscribe(*this, &HintButton::OnClick);
    Initialize();
    // Dead from the start: taps are routed before the first frame step would say so.
    Update();
}

void HintButton::Initialize() {
    hintSprite = LoadSprite(GetEngine(), HintPath("/HintSprite"));
    // Kept in English and translated when shown: the language may change in the level.
    title = LoadText(GetEngine(), HintPath("/Title"));
    message = LoadText(GetEngine(), HintPath("/Message"));
}

void HintButton::Update() {
    const engine::Ref<engine::Image>& image = button->targetImage;
    // With no wrapper in the game there is nothing to offer.
    const bool ready = AdsMaster::instance() && AdsMaster::instance()->IsRewardedVideoReady();
    button->interactable = ready;
    if (image) image->color.a = ready ? 1.0f : 0.0f;
}

void HintButton::OnClick() {
    PopupMaster::ShowHintPopup(hintSprite, TranslateMaster::Translate(title), TranslateMaster::Translate(message));
}

void HintButton::Register(engine::Registry& registry) {
    registry.Add<HintButton>("HintButton").RequiresComponent<engine::Button>();
}

}  // namespace game
