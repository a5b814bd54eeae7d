// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "engine/content/Registry.h"
#include "engine/services/Prefs.h"
#include "engine/setup/DefaultServices.h"
#include "game/GameSession.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GameStates.h"
#include "game/flow/LevelMaster.h"
#include "game/flow/PlayerControls.h"

using flowtest::FlowTest;
using game::GameSession;

// Two engines are two games: each one's frames reach its own character, controller and
// store, also while the other (made later) is the current engine.
TEST_F(FlowTest, TwoEnginesPlayTwoGames) {
    WriteLevel("1");
    engine->LoadSceneNow("1");
    Frames(1);

    // Both engines read the same content folder, so level 1 is the same scene in each and only the
    // engine tells the games apart.
    engine::Engine later(engine::DefaultServices(dir.Path()));
    later.SetDeterministicLoads(true);
    // The component types must be registered before the load, because the scene file names them as
    // text.
    engine::RegisterEngineComponents(engine::Registry::Of(later));
    game::Register(later);
    engine::InstallHeadlessSystems(later);
    later.LoadSceneNow("1");
    later.RunFrame(kFrame);

    GameSession& first = GameSession::Of(*engine);
    GameSession& second = GameSession::Of(later);
    ASSERT_NE(&first, &second);
    ASSERT_TRUE(first.player && second.player);
    EXPECT_NE(first.player.Get(), second.player.Get());

    first.player->Kill();
    // Frames steps only the fixture's engine. The later one then gets a frame of its own, so its
    // controller has had the chance to react before it is checked.
    Frames(2);
    later.RunFrame(kFrame);
    EXPECT_EQ(first.gameMaster->state, game::GameStates::WIN);
    EXPECT_EQ(second.gameMaster->state, game::GameStates::PLAY);
    EXPECT_TRUE(second.player && !second.player->killed);
    EXPECT_EQ(engine->GetPrefs().GetInt(game::LevelMaster::LAST_OPENED_LEVEL_PROP, 0), 1);
    // Zero is the default passed in: the first game's win wrote nothing to the second's store.
    EXPECT_EQ(later.GetPrefs().GetInt(game::LevelMaster::LAST_OPENED_LEVEL_PROP, 0), 0);
}
