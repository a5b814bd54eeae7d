// SPDX-License-Identifier: MIT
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
        std::optional<int> music, effects, fullScreen, smooth;  // unset: not stored
        int wantMusic, wantEffects;
        bool wantFullScreen;
        int wantFrameRate;
    };
    const std::vector<Case> cases = {
        {{}, {}, {}, {}, 100, 100, false, 30},       // a first start
        {40, 0, 1, 1, 40, 0, true, 60},              // silence is a choice, not damage
        {100, 55, 0, 0, 100, 55, false, 30},
        {-1, 101, 2, 2, 100, 100, false, 30},        // out of range: each its own default
        {INT_MIN, INT_MAX, -1, 60, 100, 100, false, 30},
        {250, 30, 1, -1, 100, 30, true, 30},         // one bad value leaves the others alone
        {250, 30, 1, 1, 100, 30, true, 60},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        engine::MemoryPrefs prefs;
        if (c.music) prefs.SetInt(GameSettings::MUSIC_VOLUME_PROP, *c.music);
        if (c.effects) prefs.SetInt(GameSettings::SFX_VOLUME_PROP, *c.effects);
        if (c.fullScreen) prefs.SetInt(GameSettings::FULLSCREEN_PROP, *c.fullScreen);
        if (c.smooth) prefs.SetInt(GameSettings::SMOOTH_MOTION_PROP, *c.smooth);
        const GameSettings s = GameSettings::Read(prefs);
        EXPECT_EQ(s.musicVolume, c.wantMusic) << i;
        EXPECT_EQ(s.effectsVolume, c.wantEffects) << i;
        EXPECT_EQ(s.fullScreen, c.wantFullScreen) << i;
        EXPECT_EQ(s.FrameRate(), c.wantFrameRate) << i;

        // What is stored back reads the same, and the keys are the settings' own.
        engine::MemoryPrefs again;
        s.Store(again);
        const GameSettings back = GameSettings::Read(again);
        EXPECT_EQ(back.musicVolume, s.musicVolume) << i;
        EXPECT_EQ(back.effectsVolume, s.effectsVolume) << i;
        EXPECT_EQ(back.fullScreen, s.fullScreen) << i;
        EXPECT_EQ(back.FrameRate(), s.FrameRate()) << i;
        EXPECT_FALSE(again.HasKey("LAST_OPENED_LEVEL")) << i;
    }
}

}  // namespace
