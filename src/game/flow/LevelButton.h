#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine

namespace game {

// One entry of the level select: shows its level as completed, open to be played next,
// or locked ("?", not tappable), and loads the level when tapped.
class LevelButton : public engine::Component {
public:
    // --- per-object settings -----------------------------------------------------
    int level = 0;
    engine::SpriteRef openSprite;   // a completed level
    engine::SpriteRef closeSprite;  // the next level to play, and the locked ones

    void OnClick();

    void Awake() override;
    // Takes the look once, from the progress known when the menu starts.
    void Start() override;

private:
    engine::Ref<engine::Label> t;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Button> button;
};

}  // namespace game
