// SPDX-License-Identifier: MIT
#include "game/flow/LevelRecordLine.h"

#include "engine/content/Registry.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIRect.h"
#include "game/flow/KeyFocus.h"
#include "game/flow/LevelButton.h"
#include "game/flow/LevelFeedback.h"
#include "game/flow/LevelRecord.h"
#include "game/localization/PluralText.h"
#include "game/localization/TranslateMaster.h"

namespace game {

namespace {
// Each frame finds the level button to describe, reads that level's record and puts a line about
// it on a card below the button. LateUpdate asks PointedButton for the button; with none it hides
// the card and sets shownLevel to 0, otherwise Show fills, places and activates the card. Mouse
// and key focus both accept only a button that passes this test: it has a LevelButton and its
// Button is interactable. Nothing is cached between frames, so the text follows the store and the
// language.
bool Open(const engine::SceneObject& button) {
    auto b = button.GetComponent<engine::Button>();
    return button.GetComponent<LevelButton>() && b && b->interactable;
}
}  // namespace

// The order of the cases matters: a level that was skipped and later solved has both figures, and
// the best time wins over the skip.
std::string LevelRecordLine::Text(const LevelRecord& r) const {
    if (r.attempts == 0) return TranslateMaster::Translate(noTriesText);
    const std::string tries = CountText(triesForms, r.attempts);
    if (r.bestMs) return FormatText(TranslateMaster::Translate(bestFormat), {tries, record::FormatTime(*r.bestMs)});
    if (r.wonWithSkip) return FormatText(TranslateMaster::Translate(skippedFormat), {tries});
    return tries;
}

void LevelRecordLine::Awake() {
    if (card) card->SetActive(false);
}

engine::SceneObject* LevelRecordLine::PointedButton() const {
    // Another KeyFocus on top rules out the mouse as well as the keys.
    if (!levels || !focus || KeyFocus::Top() != focus.Get()) return nullptr;
    engine::Engine& engine = GetEngine();
    if (const auto mouse = engine.GetInput().MousePosition()) {
        // Stands in when no graphics device is found, so that the layout can still be computed.
        engine::Vec2 screen{1280, 720};
        if (auto* device = engine.FindSystem<engine::GraphicsDevice>()) screen = device->ScreenSize();
        for (const auto& child : levels->Children())
            if (child->ActiveInHierarchy() && Open(*child) && engine::LayoutRect(*child, screen).Contains(*mouse))
                return child.get();
    }
    // Also reached when there is a mouse but it lies over no open button, so the keys' focus still
    // counts then.
    engine::SceneObject* focused = focus->FrameShown() ? focus->Focused() : nullptr;
    // Only a direct child of the container will do, as Show places the card from the button's own
    // position within it.
    return focused && focused->Parent() == levels.Get() && Open(*focused) ? focused : nullptr;
}

void LevelRecordLine::LateUpdate() {
    engine::SceneObject* button = PointedButton();
    if (!card || !label || !button) {
        shownLevel = 0;
        if (card) card->SetActive(false);
        return;
    }
    Show(button);
}

void LevelRecordLine::Show(engine::SceneObject* button) {
    engine::Engine& engine = GetEngine();
    shownLevel = button->GetComponent<LevelButton>()->level;
    label->text = Text(LevelRecord::Read(engine.GetPrefs(), engine.GetLog(), shownLevel));
    // Under the button's middle, kept within the container's sides and the overhang.
    auto rect = button->GetComponent<engine::UIRect>();
    auto own = card->GetComponent<engine::UIRect>();
    auto box = levels->GetComponent<engine::UIRect>();
    if (rect && own && box) {
        // The pivot is taken out of the position: x 200 and width 100 give a middle of 250 with
        // pivot 0, and 200 with pivot 0.5.
        const float middle = rect->anchoredPosition.x + rect->sizeDelta.x * (0.5f - rect->pivot.x);
        const float bottom = rect->anchoredPosition.y - rect->sizeDelta.y * rect->pivot.y;
        const float half = own->sizeDelta.x / 2;
        // For a card 300 wide in a container of 800 with an overhang of 100, the middle is kept
        // within 50..750.
        const float lo = half - overhang, hi = box->sizeDelta.x - half + overhang;
        // std::clamp needs its bounds in order, and they cross when the card is wider than the
        // container plus both overhangs: 500 in 200 with 100 gives lo 150 and hi 50.
        own->anchoredPosition = {std::clamp(middle, std::min(lo, hi), std::max(lo, hi)), bottom - gap};
    }
    card->SetActive(true);
}

void LevelRecordLine::Register(engine::Registry& registry) {
    registry.Add<LevelRecordLine>("LevelRecordLine")
        .Field("levels", &LevelRecordLine::levels, engine::Required)
        .Field("focus", &LevelRecordLine::focus, engine::Required)
        .Field("card", &LevelRecordLine::card, engine::Required)
        .Field("label", &LevelRecordLine::label, engine::Required)
        .Field("triesForms", &LevelRecordLine::triesForms)
        .Field("noTriesText", &LevelRecordLine::noTriesText)
        .Field("bestFormat", &LevelRecordLine::bestFormat)
        .Field("skippedFormat", &LevelRecordLine::skippedFormat)
        .Field("gap", &LevelRecordLine::gap)
        .Field("overhang", &LevelRecordLine::overhang);
}

}  // namespace game
