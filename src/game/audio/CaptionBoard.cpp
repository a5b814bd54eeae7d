// SPDX-License-Identifier: MIT
#include "game/audio/CaptionBoard.h"

#include <algorithm>

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "game/flow/GameSettings.h"
#include "game/localization/TranslateMaster.h"

namespace game {

namespace {
// The board of the running scene, kept with the engine so that a new engine is a new game.
struct LiveBoard {
    // Set by Awake and cleared by OnDestroy; Say reads it, so a caption said while no board is
    // alive is dropped.
    engine::Ref<CaptionBoard> board;
};
}  // namespace

void CaptionBoard::Awake() {
    GetEngine().Attached<LiveBoard>().board = SelfRef<CaptionBoard>();
    if (panel) panel->SetActive(false);
}

void CaptionBoard::OnDestroy() {
    // Another board's Awake may already have replaced this one in the slot. Only the board still
    // registered clears it, or a late destroy would silence its successor.
    engine::Ref<CaptionBoard>& live = GetEngine().Attached<LiveBoard>().board;
    if (live.Get() == this) live.Reset();
}

void CaptionBoard::Say(Caption what) {
    // The engine check comes first because both the setting and the board are looked up after it;
    // without a current engine the call simply returns.
    if (!engine::Engine::HasCurrent() || !GameSettings::Captions()) return;
    engine::Engine& engine = engine::Engine::Current();
    const engine::Ref<CaptionBoard>& board = engine.Attached<LiveBoard>().board;
    // Translated once, as it is said, so a line already on the panel keeps its language. With the
    // default showFor, a line said at 10.0 ends at 11.6.
    if (board) board->Add(TranslateMaster::Translate(board->TextOf(what)), engine.GetTime().time + board->showFor);
}

void CaptionBoard::Add(const std::string& text, double until) {
    // Lines are matched by their translated text. Removing the old copy first makes a repeated
    // line the newest, with a new end time, and keeps it from taking both places.
    std::erase_if(lines, [&](const Line& l) { return l.text == text; });
    lines.push_back({text, until});
    // Each call adds one line at most, so dropping one is enough: with A and B shown, C pushes out
    // A and leaves B, C.
    if (lines.size() > kMaxLines) lines.erase(lines.begin());
    ShowLines();
}

std::vector<std::string> CaptionBoard::Shown() const {
    std::vector<std::string> out;
    for (const Line& l : lines) out.push_back(l.text);
    return out;
}

void CaptionBoard::ShowLines() {
    std::string text;
    for (const Line& l : lines) text += (text.empty() ? "" : "\n") + l.text;
    if (label) label->text = text;
    if (!panel) return;
    // With the default lineHeight the panel is 18 + 44 = 62 tall for one line and 18 + 88 = 106
    // for two.
    panel->SetActive(!lines.empty());
    // One line tall, or two: the panel grows upwards from the bottom of the screen.
    if (auto rect = panel->GetComponent<engine::UIRect>())
        rect->sizeDelta.y = kPanelPadding + lineHeight * float(std::max<size_t>(lines.size(), 1));
}

void CaptionBoard::Update() {
    const double now = GetEngine().GetTime().time;
    // The text and the panel are rebuilt only when a line has run out; the last one to go also
    // hides the panel.
    if (std::erase_if(lines, [&](const Line& l) { return now >= l.until; }) > 0) ShowLines();
}

const std::string& CaptionBoard::TextOf(Caption what) const {
    switch (what) {
        case Caption::Door: return doorText;
        case Caption::Button: return buttonText;
        case Caption::Bubble: return bubbleText;
        case Caption::AirLow: return airLowText;
        case Caption::Rifle: return rifleText;
        case Caption::Splat: return splatText;
    }
    // Every enumerator returns above, so only a value outside the enum gets here.
    return splatText;
}

void CaptionBoard::Register(engine::Registry& registry) {
    registry.Add<CaptionBoard>("CaptionBoard")
        .Field("panel", &CaptionBoard::panel, engine::Required)
        .Field("label", &CaptionBoard::label, engine::Required)
        .Field("showFor", &CaptionBoard::showFor)
        .Field("lineHeight", &CaptionBoard::lineHeight)
        .Field("doorText", &CaptionBoard::doorText)
        .Field("buttonText", &CaptionBoard::buttonText)
        .Field("bubbleText", &CaptionBoard::bubbleText)
        .Field("airLowText", &CaptionBoard::airLowText)
        .Field("rifleText", &CaptionBoard::rifleText)
        .Field("splatText", &CaptionBoard::splatText);
}

}  // namespace game
