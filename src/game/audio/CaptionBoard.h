// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Label;
class Registry;
class SceneObject;
}  // namespace engine

namespace game {

// The sounds that tell the player something, and the air running low (which has none).
enum class Caption { Door, Button, Bubble, AirLow, Rifle, Splat };

// Shows a short line for each sound that tells something, while the captions setting is on:
// over the ground at the bottom of the screen, away from the level's action and the touch
// controls. A line stays `showFor` seconds of game time; two at once share the panel (a
// button and the door it opens), newest last, and a line said again is only kept longer.
class CaptionBoard : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // --- per-object settings -----------------------------------------------------
    engine::Ref<engine::SceneObject> panel;  // shown while a line is
    engine::Ref<engine::Label> label;
    float showFor = 1.6f;
    float lineHeight = 44;  // reference pixels a line adds to the panel
    std::string doorText = "Door rolling";
    std::string buttonText = "Button clicks";
    std::string bubbleText = "Bubble: air";
    std::string airLowText = "Air running out";
    std::string rifleText = "Rifle shot";
    std::string splatText = "Splat!";

    // The line for `what` on the live board, when captions are on; nothing otherwise.
    static void Say(Caption what);
    static constexpr size_t kMaxLines = 2;
    static constexpr float kPanelPadding = 18;
    // The lines shown now, oldest first.
    std::vector<std::string> Shown() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    const std::string& TextOf(Caption what) const;
    void Add(const std::string& text, double until);
    void ShowLines();

    struct Line {
        std::string text;
        double until = 0;
    };
    std::vector<Line> lines;
};

}  // namespace game
