// SPDX-License-Identifier: MIT
#include "game/flow/NoticeBoard.h"

#include <charconv>

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Label.h"
#include "game/GameSession.h"
#include "game/flow/LevelFeedback.h"
#include "game/flow/LevelMaster.h"
#include "game/localization/TranslateMaster.h"

namespace game {

namespace {

// The English texts; translates.xml has them in Russian.
constexpr const char* kSaveFailed = "Progress could not be saved: is the disk full or read-only?";
constexpr const char* kLevelCannotOpen = "Level {0} cannot be opened: its file is damaged.";
constexpr const char* kSceneCannotOpen = "\"{0}\" cannot be opened: its file is damaged.";

// The whole name must be a number in range: "7" passes, while "7b" stops before the end, "23" is
// past the last level, and "Menu" or an empty name fails to parse.
bool IsLevel(const std::string& scene) {
    int level = 0;
    const auto [end, error] = std::from_chars(scene.data(), scene.data() + scene.size(), level);
    return error == std::errc() && end == scene.data() + scene.size() && level >= 1 &&
           level <= LevelMaster::lastLevel;
}

}  // namespace

// The notice is held in the session and not in a board, so it outlasts the scene it was posted in.
// There is one slot: a new notice replaces the old and starts the full time again. The format is
// stored untranslated, which lets Show put it in whatever language is current.
void NoticeBoard::Post(engine::Engine& engine, std::string format, std::vector<std::string> args) {
    GameSession& session = GameSession::Of(engine);
    session.noticeFormat = std::move(format);
    session.noticeArgs = std::move(args);
    session.noticeLeft = kShowFor;
}

void NoticeBoard::SceneCannotBeLoaded(engine::Engine& engine, const std::string& scene) {
    Post(engine, IsLevel(scene) ? kLevelCannotOpen : kSceneCannotOpen, {scene});
}

void NoticeBoard::Start() {
    Show();
    TranslateMaster::OnLanguageChanged(*this, [this] { Show(); });
}

void NoticeBoard::Update() {
    engine::Engine& engine = GetEngine();
    GameSession& session = GameSession::Of(engine);
    // Once a run: a player who has read it knows, and the next failure says nothing new.
    if (!session.saveFailureNoticed && engine.GetPrefs().SaveFailing()) {
        session.saveFailureNoticed = true;
        Post(engine, kSaveFailed);
    }
    // Runs after the post above, so a save notice loses this frame's time at once. The value may
    // end slightly below zero, which Show treats as over.
    if (session.noticeLeft > 0) session.noticeLeft -= engine.GetTime().deltaTime;
    Show();
}

void NoticeBoard::Show() {
    const GameSession& session = GameSession::Of(GetEngine());
    const bool on = session.noticeLeft > 0;
    // SetActive is called only on a change, though Show runs every frame.
    if (card && card->ActiveSelf() != on) card->SetActive(on);
    // The format is translated before the arguments go in, because the lookup needs the text with
    // its placeholders.
    if (on && label) label->text = FormatText(TranslateMaster::Translate(session.noticeFormat), session.noticeArgs);
}

void NoticeBoard::Register(engine::Registry& registry) {
    registry.Add<NoticeBoard>("NoticeBoard")
        .Field("card", &NoticeBoard::card, engine::Required)
        .Field("label", &NoticeBoard::label, engine::Required);
}

}  // namespace game
