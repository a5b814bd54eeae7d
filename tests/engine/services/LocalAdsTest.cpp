// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/services/LocalAds.h"

namespace engine {
namespace {

TEST(LocalAds, ReadyOnlyAfterInitialisationAndOnlyInReadyMode) {
    LocalAds ready(LocalAds::Mode::Ready);
    LocalAds never(LocalAds::Mode::Never);
    for (LocalAds* ads : {&ready, &never}) {
        EXPECT_FALSE(ads->IsInitialized());
        EXPECT_FALSE(ads->IsReady("rewardedVideo"));
    }
    // Initialising must print nothing on either stream, whichever the mode.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    ready.Initialize("1234567", true);
    never.Initialize("7654321", false);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    EXPECT_TRUE(ready.IsInitialized());
    EXPECT_TRUE(ready.IsReady("rewardedVideo"));
    // The id and test flag are kept as given, separately for each instance.
    EXPECT_EQ(ready.GameId(), "1234567");
    EXPECT_TRUE(ready.TestMode());
    EXPECT_TRUE(never.IsInitialized());
    EXPECT_FALSE(never.IsReady("rewardedVideo"));
    EXPECT_EQ(never.GameId(), "7654321");
    EXPECT_FALSE(never.TestMode());
}

}  // namespace
}  // namespace engine
