#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>

#include "app/Options.h"
#include "engine/headless/Replay.h"
#include "support/TempDir.h"

namespace {

struct RunResult {
    int exitCode = -1;
    std::string out;  // standard output and standard error together
};

// Runs the real binary, as a player or a script would.
RunResult RunGame(const std::string& args) {
    const std::string cmd = std::string(SPLATFORM_BINARY) + " " + args + " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace

TEST(CommandLine, RejectsUnknownOptionsAndImpossibleValuesNamingThem) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--frames", "-3"}, "--frames: '-3'"},
        {{"--frames", "ten"}, "--frames: 'ten'"},
        {{"--dt", "0"}, "--dt: '0'"},
        {{"--seconds", "nan"}, "--seconds: 'nan'"},
        {{"--ads", "sometimes"}, "'sometimes' is not one of: ready, never"},
        {{"--ads-timeout", "-1"}, "--ads-timeout: '-1' is not a number from 0"},
        {{"--ads-timeout", "soon"}, "--ads-timeout: 'soon'"},
        {{"--scene"}, "--scene needs a value"},
        {{"--frames", "3", "--seconds", "1"}, "cannot be used together"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        try {
            app::Options::Parse(c.args);
            ADD_FAILURE() << "accepted";
        } catch (const app::UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    const auto o = app::Options::Parse({"--headless", "--scene", "3", "--seconds", "2.5", "--seed", "7", "--ads", "never"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "3");
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.ads, "never");
    EXPECT_FALSE(o.adsTimeout);
    EXPECT_DOUBLE_EQ(*app::Options::Parse({"--ads-timeout", "0"}).adsTimeout, 0);
}

TEST(CommandLine, ReplayParserReportsTheBadLine) {
    struct Case {
        std::string text;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"0.5 hold Right\nabc hold Left\n", "r.txt:2: 'abc' is not a time"},
        {"1.0 hold Right\n0.5 release Right\n", "r.txt:2: time 0.5 goes back"},
        {"0.1 jump\n", "r.txt:1: unknown action 'jump'"},
        {"0.1 hold\n", "r.txt:1: expected: TIME hold BUTTON"},
        {"0.1 key Tab down\n", "r.txt:1: unknown key 'Tab'"},
        {"0.1 key Space sideways\n", "r.txt:1: 'sideways' is neither down nor up"},
        {"0.1 down 10 x\n", "r.txt:1: pointer position must be two numbers"},
        {"# fine\n\n0.1 tap 1 2 -1\n", "r.txt:3: '-1' is not a pointer id"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::istringstream in(c.text);
        try {
            engine::ParseReplay(in, "r.txt");
            ADD_FAILURE() << "accepted";
        } catch (const engine::ReplayError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    std::istringstream good("0 hold Right # walk\n0.5 press Jump\n1 key Space down\n1.5 key W down\n2 tap 10 20 3\n");
    const auto events = engine::ParseReplay(good, "good");
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[4].pointerId, 3);
    for (const auto& e : events) {
        std::istringstream again(engine::FormatReplayEvent(e));
        const auto back = engine::ParseReplay(again, "again");
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0].kind, e.kind);
        EXPECT_EQ(back[0].name, e.name);
    }
}

TEST(CommandLine, BinaryAnswersHelpVersionAndFaultsWithExitCodes) {
    testsupport::TempDir dir;
    dir.Write("content/scenes/Empty.json", R"({"objects": []})");
    dir.Write("bad.replay", "0.5 hold Right\n0.7 fly\n");
    const std::string common = " --headless --data-dir " + (dir.Path() / "content").string() + " --user-dir " +
                               (dir.Path() / "user").string();

    auto help = RunGame("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    auto version = RunGame("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("splatform ", 0), 0u);

    auto ok = RunGame(common + " --scene Empty --frames 5");
    EXPECT_EQ(ok.exitCode, 0) << ok.out;
    auto unknownScene = RunGame(common + " --scene Nowhere --frames 5");
    EXPECT_EQ(unknownScene.exitCode, 1);
    EXPECT_NE(unknownScene.out.find("Nowhere"), std::string::npos) << unknownScene.out;
    auto badReplay = RunGame(common + " --scene Empty --replay " + (dir.Path() / "bad.replay").string());
    EXPECT_EQ(badReplay.exitCode, 2);
    EXPECT_NE(badReplay.out.find("bad.replay:2: unknown action 'fly'"), std::string::npos) << badReplay.out;
    auto badOption = RunGame("--headless --framez 3");
    EXPECT_EQ(badOption.exitCode, 2);
    EXPECT_NE(badOption.out.find("'--framez'"), std::string::npos);
}

TEST(CommandLine, StartingStraightInALevelPlaysThatLevel) {
    // --scene 2 must count as level 2: winning it stores 2, not the default level 1.
    testsupport::TempDir dir;
    const std::string source = SPLATFORM_SOURCE_DIR;
    auto r = RunGame("--headless --scene 2 --replay " + source + "/content/replays/2.replay --user-dir " +
                     dir.Path().string());
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::ifstream prefs(dir.Path() / "prefs.json");
    std::string text((std::istreambuf_iterator<char>(prefs)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"LAST_OPENED_LEVEL\": 2"), std::string::npos) << text;
}

// --language stands in for the device at the first start only; afterwards the stored
// choice wins. Every scene holds the translation service, a level started alone too.
TEST(CommandLine, LanguageOptionCountsAtTheFirstStartOnly) {
    auto stored = [](const testsupport::TempDir& user) {
        std::ifstream prefs(user.Path() / "prefs.json");
        return std::string((std::istreambuf_iterator<char>(prefs)), std::istreambuf_iterator<char>());
    };
    auto run = [](const testsupport::TempDir& user, const std::string& args) {
        return RunGame("--headless --frames 3 --user-dir " + user.Path().string() + " " + args);
    };
    testsupport::TempDir dir;
    auto first = run(dir, "--language uk_UA.UTF-8");
    ASSERT_EQ(first.exitCode, 0) << first.out;
    EXPECT_NE(stored(dir).find("\"LANGUAGE\": 1"), std::string::npos) << stored(dir);
    auto later = run(dir, "--language en --scene 5");
    ASSERT_EQ(later.exitCode, 0) << later.out;
    EXPECT_NE(stored(dir).find("\"LANGUAGE\": 1"), std::string::npos) << stored(dir);

    testsupport::TempDir other;
    auto level = run(other, "--language pl --scene 7");
    ASSERT_EQ(level.exitCode, 0) << level.out;
    EXPECT_NE(stored(other).find("\"LANGUAGE\": 0"), std::string::npos) << stored(other);
}
