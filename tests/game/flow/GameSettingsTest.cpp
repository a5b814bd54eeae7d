#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

#include "engine/services/MemoryPrefs.h"
#include "game/flow/GameSettings.h"

namespace {

using game::GameSettings;

TEST(GameSettingsTest, StoredValuesReadBackAndABadOneFallsBackToItsDefaultAlone) {
    struct Case {
        std::optional<int> music, effects, fullScreen;  // unset: not stored
        int wantMusic, wantEffects;
        bool wantFullScreen;
    };
    const std::vector<Case> cases = {
        {{}, {}, {}, 100, 100, false},       // a first start
        {40, 0, 1, 40, 0, true},             // silence is a choice, not damage
        {100, 55, 0, 100, 55, false},
        {-1, 101, 2, 100, 100, false},       // out of range: each its own default
        {INT_MIN, INT_MAX, -1, 100, 100, false},
        {250, 30, 1, 100, 30, true},         // one bad value leaves the others alone
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        engine::MemoryPrefs prefs;
        if (c.music) prefs.SetInt(GameSettings::MUSIC_VOLUME_PROP, *c.music);
        if (c.effects) prefs.SetInt(GameSettings::SFX_VOLUME_PROP, *c.effects);
        if (c.fullScreen) prefs.SetInt(GameSettings::FULLSCREEN_PROP, *c.fullScreen);
        const GameSettings s = GameSettings::Read(prefs);
        EXPECT_EQ(s.musicVolume, c.wantMusic) << i;
        EXPECT_EQ(s.effectsVolume, c.wantEffects) << i;
        EXPECT_EQ(s.fullScreen, c.wantFullScreen) << i;

        // What is stored back reads the same, and the keys are the settings' own.
        engine::MemoryPrefs again;
        s.Store(again);
        const GameSettings back = GameSettings::Read(again);
        EXPECT_EQ(back.musicVolume, s.musicVolume) << i;
        EXPECT_EQ(back.effectsVolume, s.effectsVolume) << i;
        EXPECT_EQ(back.fullScreen, s.fullScreen) << i;
        EXPECT_FALSE(again.HasKey("LAST_OPENED_LEVEL")) << i;
    }
}

}  // namespace
