// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <unistd.h>
#include <iostream>
#include <iterator>

#include "app/Options.h"
#include "engine/headless/Replay.h"
#include "engine/services/UserDirLock.h"
#include "support/TempDir.h"

namespace {

// Checks what the game takes from its command line and how it refuses the rest, on two levels.
// Some tests call the option and replay parsers in this process and match the text of the
// exception. The others go through RunGame, which starts the built binary in a shell, and judge it
// by exit code, merged output and the files left in a temporary folder. In those runs 2 means a
// refused value, 1 a user folder that is in use or cannot be locked, and 0 a run that went
// through.
struct RunResult {
    // Stays -1 when the command could not be started or did not exit normally. A real exit code
    // lies between 0 and 255, so -1 never passes for one.
    int exitCode = -1;
    std::string out;  // standard output and standard error together
};

// Runs the real binary, as a player or a script would; `env` goes before it (env -u ...).
RunResult RunGame(const std::string& args, const std::string& env = "") {
    // `env` is joined on without a separator, so a prefix that is not empty must end in a space.
    // popen() reads standard output only; 2>&1 brings the error lines into the same pipe.
    const std::string cmd = env + std::string(SPLATFORM_BINARY) + " " + args + " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    // The loop below ends when fread() returns 0, at the end of the pipe. Appending by length
    // keeps NUL bytes in the output.
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    // pclose() waits for the command. The pipe is read to its end first, or a game with much to
    // say would block on a full pipe and never finish.
    const int status = pclose(p);
    // WEXITSTATUS has a meaning only after a normal exit. A shell that was itself ended by a
    // signal gives -1; one that outlives a killed game reports 128 plus the signal's number.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace

TEST(CommandLine, RejectsUnknownOptionsAndImpossibleValuesNamingThem) {
    // `args` goes to the parser without a program name. `message` is only a part of the expected
    // text, so the wording around it may change freely.
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Several rows sit just past a rule: --dt 1 is a fine number but above 0.1, 1e9 is above
    // 10000000, and --frames and --seconds are each valid until they come together.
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
        {{"--seconds", "1e9"}, "is not a number from 0 to 10000000"},
        {{"--dt", "1"}, "is not a number from 0.0001 to 0.1"},
        {{"--demo"}, "--demo plays headless only"},
    };
    for (const auto& c : cases) {
        // Rows may share their first argument, as the --frames ones do; the exception's text
        // printed on a mismatch tells them apart.
        SCOPED_TRACE(c.args.front());
        try {
            // Reaching the line after this one means nothing was thrown. ADD_FAILURE records that
            // and lets the remaining rows run; an exception of another type is not caught here and
            // fails the test.
            app::Options::Parse(c.args);
            ADD_FAILURE() << "accepted";
        } catch (const app::UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // The accepted side: a set of valid options together, so that a parser refusing everything
    // cannot pass.
    const auto o = app::Options::Parse({"--headless", "--scene", "3", "--seconds", "2.5", "--seed", "7", "--ads", "never"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "3");
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.ads, "never");
    // A timeout that was not given has to stay distinguishable from one of 0, which is a valid
    // value, the lowest in its range. The next line therefore checks that 0 arrives as a value.
    EXPECT_FALSE(o.adsTimeout);
    EXPECT_DOUBLE_EQ(*app::Options::Parse({"--ads-timeout", "0"}).adsTimeout, 0);
}

TEST(CommandLine, ReplayParserReportsTheBadLine) {
    // `text` is a whole replay, `message` the start of the complaint with its name and line
    // number.
    struct Case {
        std::string text;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"0.5 hold Right\nabc hold Left\n", "r.txt:2: 'abc' is not a time"},
        {"1.0 hold Right\n0.5 release Right\n", "r.txt:2: time 0.5 goes back"},
        {"0.1 jump\n", "r.txt:1: unknown action 'jump'"},
        {"0.1 hold\n", "r.txt:1: expected: TIME hold BUTTON"},
        {"0.1 key F1 down\n", "r.txt:1: unknown key 'F1'"},
        {"0.1 key Space sideways\n", "r.txt:1: 'sideways' is neither down nor up"},
        {"0.1 down 10 x\n", "r.txt:1: pointer position must be two numbers"},
        {"# fine\n\n0.1 tap 1 2 -1\n", "r.txt:3: '-1' is not a pointer id"},
        {"0.5 hold Right\n1e300 release Right\n", "r.txt:2: time 1e300 is not below 1000000 seconds"},
        {"1000000.5 press Jump\n", "r.txt:1: time 1000000.5 is not below"},
        {"1000000 press Jump\n", "r.txt:1: time 1000000 is not below 1000000 seconds"},
        {"0.1 hold Banana\n", "r.txt:1: unknown button 'Banana' (Left Right Jump)"},
        {"0.1 press jump\n", "r.txt:1: unknown button 'jump'"},
        {std::string("0.1 hold Ju\0mp\n", 15), "r.txt:1: unknown button 'Ju\\x00mp'"},
        {"0.1 release " + std::string(10 << 20, 'B') + "\n", "r.txt:1: the line is longer than 4096 bytes"},
        {"0.1 tap 1e300 5\n", "r.txt:1: pointer position must be two numbers"},
        {"0.1 hold Left\n0.2 key Esc\x1b[2J down\n", "r.txt:2: unknown key 'Esc\\x1b[2J'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The parser reads from a stream, so no file is needed; "r.txt" serves as the name in its
        // messages.
        std::istringstream in(c.text);
        try {
            engine::ParseReplay(in, "r.txt");
            ADD_FAILURE() << "accepted";
        } catch (const engine::ReplayError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // A byte-order mark, as some editors write, is skipped as in JSON files.
    std::istringstream good("\xEF\xBB\xBF" "0 hold Right # walk\n0.5 press Jump\n1 key Space down\n1.5 key W down\n2 tap 10 20 3\n");
    // The literal above is in two pieces because a hex escape takes in every hex digit that
    // follows: joined, the "0" of the first time would become part of \xBF.
    const auto events = engine::ParseReplay(good, "good");
    // Fatal on a mismatch, as events[4] is read next.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[4].pointerId, 3);
    // Round trip: an event written out by FormatReplayEvent has to parse again, as one event of
    // the same kind and name. Each is parsed alone, so no earlier time stands before it.
    for (const auto& e : events) {
        std::istringstream again(engine::FormatReplayEvent(e));
        const auto back = engine::ParseReplay(again, "again");
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0].kind, e.kind);
        EXPECT_EQ(back[0].name, e.name);
    }
}

// Only a regular file of a sane size is read as a replay; anything else is refused at once
// (no waiting on a FIFO, no endless read of a device).
TEST(CommandLine, OnlyARegularReplayFileOfSaneSizeIsRead) {
    testsupport::TempDir dir;
    const auto fifo = dir.Path() / "fifo";
    // Nobody ever writes to this FIFO, so a plain blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto big = dir.Path() / "big.replay";
    std::ofstream(big) << "0.1 hold Right\n";
    // 17 MiB is one over the limit. The file begins with a valid line, so it is the size that gets
    // it refused.
    std::filesystem::resize_file(big, 17u << 20);  // sparse
    struct Case {
        std::string path, message;
    };
    const std::vector<Case> cases = {
        {dir.Path().string(), "is a folder, not a replay file"},
        {fifo.string(), "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
        {big.string(), "the replay file is larger than 16 MiB"},
        {(dir.Path() / "none.replay").string(), "cannot open the replay file (No such file or directory)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            engine::LoadReplayFile(c.path);
            ADD_FAILURE() << "accepted";
        } catch (const engine::ReplayError& e) {
            // The whole text is compared here, unlike in the parser tests: the path, a colon and
            // the reason, as in "/dev/zero: is not a regular file".
            EXPECT_EQ(std::string(e.what()), c.path + ": " + c.message);
        }
    }
}

// Values only the running game can check (files, scenes, the display) are refused like
// bad values: one line naming the option, exit code 2, on standard error only.
TEST(CommandLine, ValuesThatCannotWorkAreRefusedNamingTheOption) {
    testsupport::TempDir dir;
    // A scene without objects is enough for the binary to start, so this test does not depend on
    // the game's real content.
    dir.Write("content/scenes/Empty.json", R"({"objects": []})");
    const std::string user = (dir.Path() / "user").string();
    // Begins with a space because it is appended directly to each row's arguments.
    const std::string common = " --data-dir " + (dir.Path() / "content").string() + " --user-dir " + user;
    const std::string solution = dir.Write("solution.replay", "0.5 hold Right\n").string();
    std::filesystem::create_directories(user);
    // Known contents, compared at the end to show that no refused run wrote to the preferences.
    std::ofstream(user + "/prefs.json") << R"({"LAST_OPENED_LEVEL": 5})";
    // A second name for the replay. Comparing the two paths as text would not show that --record
    // points at the file --replay reads.
    std::filesystem::create_symlink(solution, dir.Path() / "same.replay");
    struct Case {
        std::string args, message;
    };
    // The preferences file is given once plainly and once by way of "/../user/", so it must be
    // recognised however its path is spelled.
    const std::vector<Case> cases = {
        {"--headless --scene Nowhere", "option --scene: 'Nowhere' is not a scene of"},
        {"--headless --scene ../content/scenes/Empty", "option --scene: '../content/scenes/Empty' is not a scene"},
        {"--headless --scene Empty --log /nonexistent/dir/game.log",
         "option --log: cannot open '/nonexistent/dir/game.log' (No such file or directory)"},
        {"--headless --scene Empty --analytics " + user + "/prefs.json", "option --analytics: '" + user + "/prefs.json' is the preferences file"},
        {"--headless --scene Empty --analytics " + user + "/../user/prefs.json", "is the preferences file"},
        {"--scene Empty --replay " + solution + " --record " + (dir.Path() / "same.replay").string(),
         "option --record: '" + (dir.Path() / "same.replay").string() + "' is the file given to --replay"},
        {"--scene Empty --demo", "option --demo plays headless only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        auto r = RunGame(c.args + common);
        EXPECT_EQ(r.exitCode, 2) << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        // One newline in the merged output means one line over both streams: the refusal and
        // nothing else.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    }
    // No display at all: not a window nobody sees, but a pointer to --headless.
    auto noDisplay = RunGame("--scene Empty --frames 3" + common,
                             "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=/tmp ");
    // SDL_VIDEODRIVER is removed so that a driver chosen in the tester's environment cannot stand
    // in for a display. XDG_RUNTIME_DIR is moved because Wayland clients look there for a default
    // socket even without WAYLAND_DISPLAY.
    EXPECT_EQ(noDisplay.exitCode, 2) << noDisplay.out;
    EXPECT_NE(noDisplay.out.find("no display to open a window on"), std::string::npos) << noDisplay.out;
    EXPECT_NE(noDisplay.out.find("use --headless"), std::string::npos) << noDisplay.out;

    // Read after all the runs above: an --analytics or --record that was let through would have
    // changed one of these two files.
    std::ifstream prefs(user + "/prefs.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(prefs), {}), R"({"LAST_OPENED_LEVEL": 5})");
    std::ifstream kept(solution);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "0.5 hold Right\n");

    // The log file holds the game's own lines: what goes to standard error stays there.
    const std::string log = (dir.Path() / "game.log").string();
    dir.Write("bad.replay", "0.5 hold Banana\n");
    // The log can be opened here and the replay is what fails, so there is an error line that
    // could have strayed into the log.
    auto r = RunGame("--headless --scene Empty --log " + log + " --replay " + (dir.Path() / "bad.replay").string() + common);
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_NE(r.out.find("bad.replay:1: unknown button 'Banana'"), std::string::npos) << r.out;
    std::ifstream logged(log);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(logged), {}), "");
}

// One copy of the game per user folder: a second is refused with a clear line, and the
// first one's progress is left alone.
TEST(CommandLine, ASecondCopyOnTheSameUserFolderIsRefused) {
    testsupport::TempDir dir;
    dir.Write("content/scenes/Empty.json", R"({"objects": []})");
    const auto user = dir.Path() / "user";
    const std::string common = " --headless --scene Empty --frames 2 --data-dir " + (dir.Path() / "content").string() +
                               " --user-dir " + user.string();
    {
        // The lock is held by the test's own process, so the game started below meets a holder in
        // another process, just as a second copy would.
        engine::UserDirLock running(user);
        auto r = RunGame(common);
        EXPECT_EQ(r.exitCode, 1) << r.out;
        EXPECT_NE(r.out.find("the user folder '" + user.string() + "' is in use by another copy of the game"),
                  std::string::npos)
            << r.out;
    }
    // The same command succeeds once the lock's scope has ended, which shows that the refusal came
    // from the lock and not from the arguments.
    auto r = RunGame(common);
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

// A lock that cannot be taken must not be skipped: two copies on one folder each save
// over the other's progress. Each refusal is one line naming the lock file, and the
// stored progress is left as it was. A folder nobody can write plays on without saving.
TEST(CommandLine, ALockThatCannotBeTakenRefusesTheStart) {
    // Root opens any file, so the file of another user is tried as "nobody".
    const bool root = ::geteuid() == 0;
    // Ends in a space, as RunGame needs. A plain user gets no prefix: setpriv could not switch
    // users, and file modes alone already stop that user.
    const std::string asOther = root ? "setpriv --reuid=nobody --regid=nogroup --clear-groups " : "";
    // A checkout "nobody" cannot reach (under /root) leaves those rows out, said so.
    const bool otherCanRun = !root || RunGame("--version", asOther).exitCode == 0;
    struct Case {
        const char* name;
        // Puts the obstacle in place, after prefs.json is written and before the game starts.
        std::function<void(const std::filesystem::path& user)> arrange;
        // Command prefix for RunGame. When it is not empty the row runs as "nobody" and is skipped
        // where that user cannot start the binary.
        std::string env;
        int exitCode;
        std::string message;  // empty: no line about the lock
    };
    // The link leads to prefs.json, so a lock opened through it would touch the player's progress;
    // the comparison at the end of each row would show a change.
    const std::vector<Case> cases = {
        {"a folder", [](const auto& user) { std::filesystem::create_directory(user / "instance.lock"); }, "", 1,
         "instance.lock' is a folder; remove it"},
        {"a symbolic link",
         [](const auto& user) { std::filesystem::create_symlink(user / "prefs.json", user / "instance.lock"); }, "", 1,
         "instance.lock' is a symbolic link; remove it"},
        {"a file of another user",
         [root](const auto& user) {
             // As root the file gets 0600, which shuts out "nobody"; as a plain user it gets 0,
             // which shuts out even its owner. The folder is opened to everybody so that the file
             // is the only obstacle.
             std::ofstream(user / "instance.lock") << "";
             ::chmod((user / "instance.lock").c_str(), root ? 0600 : 0);
             ::chmod(user.c_str(), 0777);
         },
         asOther, 1, "cannot be opened (Permission denied); remove it"},
        {"a FIFO", [](const auto& user) { ::mkfifo((user / "instance.lock").c_str(), 0644); }, "", 1,
         "instance.lock' is not a regular file; remove it"},
        {"a folder nobody can write", [](const auto& user) { ::chmod(user.c_str(), 0555); }, asOther, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.env.empty() && !otherCanRun) {
            std::cout << "skipped '" << c.name << "': user nobody cannot run " << SPLATFORM_BINARY << "\n";
            continue;
        }
        // A new folder for each row, so that neither a lock file nor changed permissions carry
        // over to the next.
        testsupport::TempDir dir;
        dir.Write("content/scenes/Empty.json", R"({"objects": []})");
        const auto user = dir.Path() / "user";
        const std::string stored = "{\n  \"LAST_OPENED_LEVEL\": 22\n}\n";
        dir.Write("user/prefs.json", stored);
        ::chmod(dir.Path().c_str(), 0755);
        // Comes after the writes because the last row takes away write permission on the folder.
        // The 0755 on the temporary folder above lets "nobody" reach what is inside.
        c.arrange(user);
        auto r = RunGame("--headless --scene Empty --frames 2 --data-dir " + (dir.Path() / "content").string() +
                             " --user-dir " + user.string(),
                         c.env);
        ::chmod(user.c_str(), 0755);
        // The folder has its write permission back by now; without it a plain user could not
        // delete the files in it.
        EXPECT_EQ(r.exitCode, c.exitCode) << r.out;
        // The row with no message is the folder nobody can write: the game runs to the end, exits
        // with 0 and does not mention the lock.
        if (c.message.empty()) {
            EXPECT_EQ(r.out.find("instance.lock"), std::string::npos) << r.out;
        } else {
            // The second path has no closing quote because the lock file's name follows:
            // '.../user/instance.lock'.
            const std::string start = "splatform: cannot lock the user folder '" + user.string() + "': '" + user.string();
            // rfind() with position 0 can match only at the very start, so no other output may
            // come before the refusal.
            EXPECT_EQ(r.out.rfind(start, 0), 0u) << r.out;
            EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
            EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
        }
        std::ifstream in(user / "prefs.json");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), stored);
    }
}

// A user folder that can hold no file at all is said in one line (it was three, one of
// them twice, or "File exists" for a dangling link), and the game plays without saving.
TEST(CommandLine, AUserFolderThatCanHoldNoFileIsSaidOnceAndTheGamePlays) {
    testsupport::TempDir dir;
    dir.Write("content/scenes/Empty.json", R"({"objects": []})");
    dir.Write("a-file", "not a folder");
    // The target is never created, so a game that made its folder through the link would leave a
    // new "nowhere" behind, which is checked after each run.
    std::filesystem::create_symlink(dir.Path() / "nowhere", dir.Path() / "dangling");
    struct Case {
        std::string user;
        std::string said;
    };
    // The last row passes through a regular file, where no folder can be made: the system answers
    // "Not a directory".
    const std::vector<Case> cases = {
        {"a-file", "is a file, not a folder"},
        {"dangling", "is a symbolic link to '" + (dir.Path() / "nowhere").string() + "', which does not exist"},
        {"a-file/user", "cannot be made (Not a directory)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        const auto user = dir.Path() / c.user;
        auto r = RunGame("--headless --scene Empty --frames 2 --data-dir " + (dir.Path() / "content").string() +
                         " --user-dir " + user.string());
        EXPECT_EQ(r.exitCode, 0) << r.out;
        // Compared whole, so a repeated notice or any other line fails the row.
        EXPECT_EQ(r.out, "splatform: the user folder '" + user.string() + "' " + c.said +
                             "; settings and progress last only for this run\n");
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "nowhere")) << "a link is never followed into a new folder";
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
    EXPECT_EQ(unknownScene.exitCode, 2);
    EXPECT_NE(unknownScene.out.find("Nowhere"), std::string::npos) << unknownScene.out;
    auto badReplay = RunGame(common + " --scene Empty --replay " + (dir.Path() / "bad.replay").string());
    EXPECT_EQ(badReplay.exitCode, 2);
    EXPECT_NE(badReplay.out.find("bad.replay:2: unknown action 'fly'"), std::string::npos) << badReplay.out;
    // Runs without the folders in `common`, since a misspelled option is refused whatever the
    // content; --framez must not be taken for --frames.
    auto badOption = RunGame("--headless --framez 3");
    EXPECT_EQ(badOption.exitCode, 2);
    EXPECT_NE(badOption.out.find("'--framez'"), std::string::npos);
}

TEST(CommandLine, StartingStraightInALevelPlaysThatLevel) {
    // --scene 2 must count as level 2: winning it stores 2, not the default level 1.
    testsupport::TempDir dir;
    // The repository's own replay is used, and no --data-dir is given: the binary has to find its
    // content by itself.
    const std::string source = SPLATFORM_SOURCE_DIR;
    auto r = RunGame("--headless --scene 2 --replay " + source + "/content/replays/2.replay --user-dir " +
                     dir.Path().string());
    // Fatal, because the stored level says nothing about a run that failed.
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::ifstream prefs(dir.Path() / "prefs.json");
    // The extra parentheses around the first iterator keep this from being read as the declaration
    // of a function.
    std::string text((std::istreambuf_iterator<char>(prefs)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"LAST_OPENED_LEVEL\": 2"), std::string::npos) << text;
}

// --language stands in for the device at the first start only; afterwards the stored
// choice wins. Every scene holds the translation service, a level started alone too.
TEST(CommandLine, LanguageOptionCountsAtTheFirstStartOnly) {
    // Opens the file anew on each call, so it shows what the latest run left.
    auto stored = [](const testsupport::TempDir& user) {
        std::ifstream prefs(user.Path() / "prefs.json");
        return std::string((std::istreambuf_iterator<char>(prefs)), std::istreambuf_iterator<char>());
    };
    // The folder decides what is tested: the same one again is a later start, a new one is a first
    // start.
    auto run = [](const testsupport::TempDir& user, const std::string& args) {
        return RunGame("--headless --frames 3 --user-dir " + user.Path().string() + " " + args);
    };
    testsupport::TempDir dir;
    auto first = run(dir, "--language uk_UA.UTF-8");
    ASSERT_EQ(first.exitCode, 0) << first.out;
    EXPECT_NE(stored(dir).find("\"LANGUAGE\": 1"), std::string::npos) << stored(dir);
    // Another language on the same folder: the stored 1 has to survive, here with a level started
    // directly.
    auto later = run(dir, "--language en --scene 5");
    ASSERT_EQ(later.exitCode, 0) << later.out;
    EXPECT_NE(stored(dir).find("\"LANGUAGE\": 1"), std::string::npos) << stored(dir);

    // An untouched folder, so --language counts again. This first start goes straight into a
    // level, and the choice must be stored from there as well.
    testsupport::TempDir other;
    auto level = run(other, "--language pl --scene 7");
    ASSERT_EQ(level.exitCode, 0) << level.out;
    EXPECT_NE(stored(other).find("\"LANGUAGE\": 0"), std::string::npos) << stored(other);
}
