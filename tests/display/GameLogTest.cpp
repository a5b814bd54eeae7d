// SPDX-License-Identifier: MIT
// The game itself in a window: what its --log file holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "support/TempDir.h"

namespace {

// Runs the game, standard output and error together; the exit code.
int RunGame(const std::string& envAndArgs, std::string& out) {
    FILE* p = popen((envAndArgs + " 2>&1").c_str(), "r");
    if (!p) return -1;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A window run without a sound device says so on standard error; its --log file holds the
// game's own lines only (the graphics device's line here), not what went wrong around it.
TEST(GameLog, HoldsOnlyTheGamesLines) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    testsupport::TempDir dir;
    const std::string log = (dir.Path() / "game.log").string();
    std::string out;
    const int code = RunGame("SDL_AUDIODRIVER=no-such-driver " SPLATFORM_BINARY " --scene 1 --frames 5 --renderer software"
                             " --data-dir " SPLATFORM_SOURCE_DIR "/content --user-dir " + (dir.Path() / "user").string() +
                                 " --log " + log,
                             out);
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(out.find("the game runs silent"), std::string::npos) << out;
    std::ifstream logged(log);
    const std::string text(std::istreambuf_iterator<char>(logged), {});
    EXPECT_NE(text.find("Software 3 "), std::string::npos) << text;
    EXPECT_EQ(text.find("splatform:"), std::string::npos) << text;
}

}  // namespace
