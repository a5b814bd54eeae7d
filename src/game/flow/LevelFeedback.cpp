// SPDX-License-Identifier: MIT
#include "game/flow/LevelFeedback.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UILayout.h"
#include "game/GameSession.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GameSettings.h"
#include "game/flow/LevelMaster.h"
#include "game/flow/StepWait.h"
#include "game/localization/TranslateMaster.h"

namespace game {

// Tells the player about levels: a title that fades at the start, a card with count and time after
// a win, a hint about the controls, and a label with the number of levels done. The components
// work separately, and those that depend on a win poll GameMaster for it in Update. Their texts
// are translated formats filled in by FormatText, and are made again when the language changes, by
// a listener or, in the hint, by rewriting each frame. The flag returned here lives in the game
// session, so it outlasts the hint that sets it.
bool& ControlsHint::moved() { return GameSession::Current().controlsHintMoved; }

// Replaces {n} with args[n]: "Level {0}: {1}" with "3" and "Dawn" gives "Level 3: Dawn". Anything
// that is not a valid placeholder is copied as it stands, so "{}" or "{5}" with two arguments
// stays visible in the text. Inserted arguments are not searched for placeholders themselves.
std::string FormatText(const std::string& format, const std::vector<std::string>& args) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        const size_t close = format.find('}', i);
        // Needs one or two characters between the braces. That bound also keeps the number small
        // enough for `stoul` not to overflow.
        if (format[i] == '{' && close != std::string::npos && close > i + 1 && close - i <= 3) {
            const std::string digits = format.substr(i + 1, close - i - 1);
            if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                const size_t n = std::stoul(digits);
                if (n < args.size()) {
                    out += args[n];
                    // Lands on the closing brace; the loop's own step then goes past it.
                    i = close;
                    continue;
                }
            }
        }
        out += format[i];
    }
    return out;
}

namespace {
int LevelsDone() {
    // 64 bits: the stored progress is used unchecked and may be INT_MAX.
    const std::int64_t won = LevelMaster::lastOpenedLevel();
    // Clamped while still 64 bits wide, so the cast to int cannot overflow: a stored INT_MAX
    // counts as `lastLevel`, a negative value as 0.
    return static_cast<int>(std::clamp<std::int64_t>(won, 0, LevelMaster::lastLevel));
}

// Whether an element puts anything on the screen.
bool Draws(const engine::SceneObject& o) {
    // A fully transparent or disabled image does not settle it: the object may still draw through
    // a label.
    if (auto image = o.GetComponent<engine::Image>(); image && image->enabled && image->color.a > 0) return true;
    auto label = o.GetComponent<engine::Label>();
    return label && label->enabled && !label->text.empty();
}

bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    // Strict comparisons, so rectangles that only share an edge do not overlap: one from 0 to 100
    // and one starting at 100 are apart.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Every label's and image's own alpha, so a fade can scale each from where it began.
std::vector<std::pair<float*, float>> Alphas(engine::SceneObject& root) {
    std::vector<std::pair<float*, float>> out;
    for (auto& l : root.GetComponentsInChildren<engine::Label>()) out.emplace_back(&l->color.a, l->color.a);
    for (auto& i : root.GetComponentsInChildren<engine::Image>()) out.emplace_back(&i->color.a, i->color.a);
    return out;
}
}  // namespace

std::string LevelTitleCard::Text() const {
    const int level = LevelMaster::currentLevel();
    const std::string number = std::to_string(level);
    // Names are stored from index 0 for level 1. The test for less than 1 has to come first: it
    // keeps the cast from turning a negative level into a huge index. A level without a name shows
    // its bare number.
    if (level < 1 || static_cast<size_t>(level) > names.size() || names[level - 1].empty()) return number;
    return FormatText(TranslateMaster::Translate(format), {number, TranslateMaster::Translate(names[level - 1])});
}

void LevelTitleCard::Start() {
    if (label) label->text = Text();
    // Text translates at the moment it is called, so the label keeps the old language until it is
    // set again.
    TranslateMaster::OnLanguageChanged(*this, [this] {
        if (label) label->text = Text();
    });
    StartRoutine(ShowThenFade());
}

// A win takes the title away at once, even in the middle of its fade.
void LevelTitleCard::Update() {
    if (auto master = GameMaster::instance(); master && master->state == GameStates::WIN) Object().SetActive(false);
}

engine::Routine LevelTitleCard::ShowThenFade() {
    co_await engine::Wait(showFor);
    // Reduced motion: gone at once, without the fade.
    const int steps = GameSettings::ReducedMotion() ? 0 : std::max(1, static_cast<int>(fadeFor / 0.05f));
    // Pointers into this object's own components, which live as long as the routine.
    const std::vector<std::pair<float*, float>> alphas = Alphas(Object());
    for (int i = 1; i <= steps; ++i) {
        // Scaled from the starting alpha and not from the current one, so the fade is linear: from
        // 0.8 in 10 steps, step 5 gives 0.4 and step 10 exactly 0.
        for (auto [a, base] : alphas) *a = base * (1.0f - float(i) / float(steps));
        co_await StepWait(GetEngine(), fadeFor / float(steps));
    }
    Object().SetActive(false);
}

void LevelClearedBeat::Awake() {
    if (card) card->SetActive(false);
}

// The state stays readable as WIN over many frames, so `started` is set before the routine begins
// to have it start only once.
void LevelClearedBeat::Update() {
    if (started) return;
    auto master = GameMaster::instance();
    if (!master || master->state != GameStates::WIN) return;
    started = true;
    StartRoutine(ShowAfterDelay());
}

void LevelClearedBeat::Start() {
    TranslateMaster::OnLanguageChanged(*this, [this] {
        // Before the card is shown there is nothing to redo: ShowAfterDelay fills in the texts
        // itself, in the language of that moment.
        if (shown) ShowCount();
    });
}

// The order of the cases matters: a skipped level has no time to show, and a new best is announced
// as such even on a first solve.
std::string LevelClearedBeat::TimeText(const WinOutcome& outcome) const {
    if (outcome.skipped) return "";
    const std::string time = record::FormatTime(outcome.timeMs);
    if (outcome.newBest) return FormatText(TranslateMaster::Translate(newBestFormat), {time});
    // The test for a missing previous best also guards the dereference in the last case.
    if (outcome.firstSolve || !outcome.previousBestMs)
        return FormatText(TranslateMaster::Translate(timeFormat), {time});
    return FormatText(TranslateMaster::Translate(timeAndBestFormat),
                      {time, record::FormatTime(*outcome.previousBestMs)});
}

void LevelClearedBeat::ShowCount() {
    if (countLabel)
        countLabel->text = FormatText(TranslateMaster::Translate(countFormat), {std::to_string(LevelsDone()), std::to_string(LevelMaster::lastLevel)});
    if (timeLabel) {
        // Without a game master or an outcome the line is blanked, so no text from the content is
        // left standing.
        auto master = GameMaster::instance();
        timeLabel->text = master && master->Outcome() ? TimeText(*master->Outcome()) : "";
    }
}

engine::Routine LevelClearedBeat::ShowAfterDelay() {
    co_await engine::Wait(delay);
    // The texts are set before the card becomes active, so it never appears with placeholder
    // content. Nothing suspends after the wait, so the rest happens in one go.
    ShowCount();
    if (card) {
        card->SetActive(true);
        HideWhatTheCardCovers();
    }
    shown = true;
}

// Switches off panels of other canvases that lie under the card. It works on screen rectangles, so
// without a graphics device or a canvas for the card it hides nothing. Nothing in this class
// switches the panels on again.
void LevelClearedBeat::HideWhatTheCardCovers() {
    engine::Engine& engine = GetEngine();
    const engine::GraphicsDevice* device = engine.FindSystem<engine::GraphicsDevice>();
    const engine::Canvas* own = engine::FindCanvas(*card);
    if (!device || !own) return;
    const engine::Vec2 screen = device->ScreenSize();
    const engine::ScreenRect cardRect = engine::LayoutRect(*card, screen);
    // The list is collected once, but activity is tested as each element comes up, so the
    // remaining elements of a panel just hidden are skipped.
    for (const engine::UIElement& el : engine::CollectUIElements(engine.AllRootObjects(), screen)) {
        // The level's own screen keeps its place: the card was laid out beside its buttons.
        if (el.canvas == own || !el.object->ActiveInHierarchy() || !Draws(*el.object)) continue;
        if (!Overlap(el.rect, cardRect)) continue;
        // The whole card or panel the element is part of: the child of its canvas's object.
        const engine::SceneObject* canvasObject = &el.canvas->Object();
        // For canvas > panel > row > label, a covered label climbs to the panel, so no half-empty
        // panel is left. An element on the canvas's own object stays where it is, and the whole
        // canvas is hidden.
        engine::SceneObject* top = el.object;
        if (top != canvasObject)
            while (top->Parent() && top->Parent() != canvasObject) top = top->Parent();
        top->SetActive(false);
    }
}

void ControlsHint::Start() {
    if (moved() || LevelMaster::currentLevel() != level) Object().SetActive(false);
}

namespace {
// The content's text names the default keys; a player who bound others is shown those.
constexpr const char* kBoundKeysFormat = "Walk: {0}, {1}\nJump: {2}";

// Compares only the keys of the three actions the hint names. An action missing from either set
// counts as changed, which leads to the text built from the bindings.
bool WalkAndJumpKeysAreTheDefaults(const engine::InputBindings& bindings) {
    for (const char* action : {"Left", "Right", "Jump"}) {
        const engine::InputBindings::Action* now = bindings.Find(action);
        const auto& defaults = engine::InputBindings::Defaults();
        const auto was = std::find_if(defaults.begin(), defaults.end(),
                                      [&](const auto& a) { return a.name == action; });
        if (!now || was == defaults.end() || now->keys != was->keys) return false;
    }
    return true;
}
}  // namespace

std::string ControlsHint::KeysText(const engine::InputBindings& bindings) const {
    if (WalkAndJumpKeysAreTheDefaults(bindings)) return TranslateMaster::Translate(keysText);
    constexpr auto keyboard = engine::InputBindings::Device::Keyboard;
    return FormatText(TranslateMaster::Translate(kBoundKeysFormat),
                      {bindings.Describe("Left", keyboard), bindings.Describe("Right", keyboard),
                       bindings.Describe("Jump", keyboard)});
}

void ControlsHint::Update() {
    const engine::Input& in = GetEngine().GetInput();
    const bool move = in.GetButtonDown("Left") || in.GetButtonDown("Right") || in.GetButtonDown("Jump");
    // A press while the game is paused does not count as having moved, so the hint is still there
    // afterwards. Once set, the flag makes Start hide the hint for the rest of the session.
    if (move && !GetEngine().GamePaused()) {
        moved() = true;
        Object().SetActive(false);
        return;
    }
    // Written every frame, so a switch between touch and keys, a new binding or another language
    // shows without a listener.
    if (label) label->text = in.LastPointerWasTouch() ? TranslateMaster::Translate(touchText) : KeysText(in.Bindings());
}

void LevelsWonLabel::Start() {
    Show();
    TranslateMaster::OnLanguageChanged(*this, [this] { Show(); });
}

void LevelsWonLabel::Show() {
    if (auto label = GetComponent<engine::Label>())
        label->text = FormatText(TranslateMaster::Translate(format), {std::to_string(LevelsDone()), std::to_string(LevelMaster::lastLevel)});
}

void LevelTitleCard::Register(engine::Registry& registry) {
    registry.Add<LevelTitleCard>("LevelTitleCard")
        .Field("label", &LevelTitleCard::label, engine::Required)
        .Field("format", &LevelTitleCard::format)
        .Field("names", &LevelTitleCard::names)
        .Field("showFor", &LevelTitleCard::showFor)
        .Field("fadeFor", &LevelTitleCard::fadeFor);
}

void LevelClearedBeat::Register(engine::Registry& registry) {
    // `timeLabel` is optional, and ShowCount leaves the time out when it is unset.
    registry.Add<LevelClearedBeat>("LevelClearedBeat")
        .Field("card", &LevelClearedBeat::card, engine::Required)
        .Field("countLabel", &LevelClearedBeat::countLabel, engine::Required)
        .Field("countFormat", &LevelClearedBeat::countFormat)
        .Field("timeLabel", &LevelClearedBeat::timeLabel)
        .Field("timeFormat", &LevelClearedBeat::timeFormat)
        .Field("newBestFormat", &LevelClearedBeat::newBestFormat)
        .Field("timeAndBestFormat", &LevelClearedBeat::timeAndBestFormat)
        .Field("delay", &LevelClearedBeat::delay);
}

void ControlsHint::Register(engine::Registry& registry) {
    registry.Add<ControlsHint>("ControlsHint")
        .Field("level", &ControlsHint::level)
        .Field("label", &ControlsHint::label, engine::Required)
        .Field("keysText", &ControlsHint::keysText, engine::Required)
        .Field("touchText", &ControlsHint::touchText, engine::Required);
}

void LevelsWonLabel::Register(engine::Registry& registry) {
    // Show looks for the Label on this same object, hence the required component in place of a
    // field.
    registry.Add<LevelsWonLabel>("LevelsWonLabel")
        .RequiresComponent<engine::Label>()
        .Field("format", &LevelsWonLabel::format);
}

}  // namespace game
