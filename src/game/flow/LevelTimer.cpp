// SPDX-License-Identifier: MIT
#include "game/flow/LevelTimer.h"

#include "engine/content/Registry.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GameSettings.h"
#include "game/flow/LevelRecord.h"

namespace game {

// Each frame decides whether the attempt's clock is visible and, if so, rewrites its text. It
// takes a GameMaster, a counted attempt and the showTimer setting; that setting is read anew each
// time, so switching it takes effect at the next update.
void LevelTimer::Update() {
    if (!label) return;
    engine::Engine& engine = GetEngine();
    engine::Ref<GameMaster> master = GameMaster::instance();
    const bool show = master && master->AttemptCounted() && GameSettings::Read(engine.GetPrefs()).showTimer;
    label->Object().SetActive(show);
    if (show) label->text = record::FormatTime(record::ToMs(master->AttemptSeconds()));
}

void LevelTimer::Register(engine::Registry& registry) {
    registry.Add<LevelTimer>("LevelTimer").Field("label", &LevelTimer::label, engine::Required);
}

}  // namespace game
