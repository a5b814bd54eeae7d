// SPDX-License-Identifier: MIT
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ScopedEnv.h"
#include "support/TempDir.h"
#include "support/WritesRefused.h"
#include "engine/services/FilePrefs.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/services/UserDirLock.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::ScopedEnv;
using testsupport::TempDir;
using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

// Checks the integer preference stores, the lock on the user's folder and the choice of that
// folder. Most tests plant files in a temporary folder, open a FilePrefs on it, and compare the
// values it gives, the files it leaves and what it says on stderr. Opening does real work: it
// reads prefs.json, falls back to prefs.json.bak, sets unusable files aside and repairs what it
// can. Each set is saved at once, so a second instance on the same folder shows what is truly on
// disk. A file that is missing reads here as an empty string.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and a store
// opened on the next line sees all the bytes.
void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// Strict parsing: a torn or damaged file throws and fails the test.
nlohmann::json ReadJson(const fs::path& p) { return nlohmann::json::parse(ReadBytes(p)); }

// The folder is listed in no particular order, so callers count the files or sort what they read.
// The prefix is matched at the start of the name: "prefs.json.corrupt-" does not pick up
// "prefs.json.bak.corrupt-".
std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path());
    return found;
}

size_t LineCount(const std::string& text) {
    return size_t(std::count(text.begin(), text.end(), '\n'));
}

// The behaviour every store shares, checked on one instance.
void ExpectStoreBehaviour(Prefs& prefs) {
    // The store must come in empty. Asking with a default returns it but stores nothing, so the
    // key is still absent afterwards.
    EXPECT_EQ(prefs.GetInt("LAST_OPENED_LEVEL"), 0);
    EXPECT_EQ(prefs.GetInt("LAST_OPENED_LEVEL", 7), 7);
    EXPECT_FALSE(prefs.HasKey("LAST_OPENED_LEVEL"));

    prefs.SetInt("LAST_OPENED_LEVEL", 3);
    prefs.SetInt("LAST_OPENED_LEVEL", 4);
    prefs.SetInt("LOW", INT_MIN);
    prefs.SetInt("HIGH", INT_MAX);
    prefs.SetInt("ZERO", 0);
    prefs.SetInt("GONE", 9);
    prefs.DeleteKey("GONE");
    // Deleting a key that was never set is allowed, alone or among others in DeleteKeys.
    prefs.DeleteKey("NEVER_SET");
    prefs.SetInt("GONE_TOO", 1);
    prefs.SetInt("AND_THIS", 2);
    prefs.DeleteKeys({"GONE_TOO", "NEVER_SET", "AND_THIS"});

    EXPECT_EQ(prefs.GetInt("LAST_OPENED_LEVEL", 7), 4);
    EXPECT_EQ(prefs.GetInt("LOW"), INT_MIN);
    EXPECT_EQ(prefs.GetInt("HIGH"), INT_MAX);
    // A stored 0 is not the same as no value: the key exists, and the default of 5 is not used.
    EXPECT_TRUE(prefs.HasKey("ZERO"));
    EXPECT_EQ(prefs.GetInt("ZERO", 5), 0);
    EXPECT_FALSE(prefs.HasKey("GONE"));
    EXPECT_EQ(prefs.GetInt("GONE"), 0);
    EXPECT_FALSE(prefs.HasKey("GONE_TOO"));
    EXPECT_FALSE(prefs.HasKey("AND_THIS"));
}

TEST(MemoryPrefs, StoresIntegersUnderKeys) {
    MemoryPrefs prefs;
    ExpectStoreBehaviour(prefs);
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("LAST_OPENED_LEVEL"));
    EXPECT_FALSE(prefs.HasKey("HIGH"));
}

TEST(FilePrefs, ValuesSurviveIntoANewInstance) {
    TempDir tmp;
    fs::path dir = tmp / "not/yet/there";
    CaptureStderr();
    {
        FilePrefs prefs(dir);
        // Leaves LAST_OPENED_LEVEL at 4 with LOW, HIGH and ZERO set, which the reopened store must
        // then find.
        ExpectStoreBehaviour(prefs);
    }
    FilePrefs reopened(dir);
    EXPECT_EQ(reopened.GetInt("LAST_OPENED_LEVEL"), 4);
    EXPECT_EQ(reopened.GetInt("LOW"), INT_MIN);
    EXPECT_EQ(reopened.GetInt("HIGH"), INT_MAX);
    EXPECT_TRUE(reopened.HasKey("ZERO"));
    EXPECT_FALSE(reopened.HasKey("GONE"));
    EXPECT_FALSE(reopened.HasKey("AND_THIS"));
    EXPECT_EQ(reopened.GetInt("MISSING"), 0);

    reopened.DeleteAll();
    // Opened while the other instance is still alive, so the clearing must have reached the disk
    // without waiting for a destructor.
    FilePrefs cleared(dir);
    EXPECT_FALSE(cleared.HasKey("LAST_OPENED_LEVEL"));
    EXPECT_FALSE(cleared.HasKey("ZERO"));
    // Clearing leaves a file with an empty object, not a missing file, which would bring the old
    // values back from a backup.
    EXPECT_EQ(ReadJson(dir / "prefs.json"), nlohmann::json::object());
    EXPECT_EQ(GetCapturedStderr(), "");
}

// The backup is the newest save, a file of its own: a damaged or missing prefs.json reads
// back the last value stored, not the one before it.
TEST(FilePrefs, TheBackupHoldsTheNewestSaveWhenTheFileIsDamagedOrGone) {
    TempDir tmp;
    {
        FilePrefs prefs(tmp.Path());
        prefs.SetInt("LAST_OPENED_LEVEL", 1);
        prefs.SetInt("LAST_OPENED_LEVEL", 2);
    }
    EXPECT_EQ(ReadJson(tmp / "prefs.json")["LAST_OPENED_LEVEL"], 2);
    EXPECT_EQ(ReadJson(tmp / "prefs.json.bak")["LAST_OPENED_LEVEL"], 2);

    // Cut to half its length in place: the backup must not share the damage.
    const std::string whole = ReadBytes(tmp / "prefs.json");
    // Truncating changes the existing file and makes no new one, so a backup that was only a hard
    // link to it would be cut as well.
    ASSERT_EQ(::truncate((tmp / "prefs.json").c_str(), off_t(whole.size() / 2)), 0);
    CaptureStderr();
    FilePrefs truncated(tmp.Path());
    const std::string report = GetCapturedStderr();
    EXPECT_EQ(LineCount(report), 1u) << report;
    EXPECT_NE(report.find("using the backup"), std::string::npos) << report;
    EXPECT_EQ(truncated.GetInt("LAST_OPENED_LEVEL"), 2);
    EXPECT_EQ(ReadBytes(tmp / "prefs.json"), whole) << "written again from the backup";

    fs::remove(tmp / "prefs.json");
    CaptureStderr();
    FilePrefs gone(tmp.Path());
    // A missing file is replaced from the backup without a word, while a damaged one is reported.
    EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_EQ(gone.GetInt("LAST_OPENED_LEVEL"), 2);
}

// A run killed between renaming the new file in and copying it to the backup leaves the
// backup a save behind; the next start brings it up to date before anything can damage
// the file.
TEST(FilePrefs, ABackupLeftBehindIsBroughtUpToTheFileAtTheStart) {
    TempDir tmp;
    WriteBytes(tmp / "prefs.json", R"({"LAST_OPENED_LEVEL": 3})");
    WriteBytes(tmp / "prefs.json.bak", R"({"LAST_OPENED_LEVEL": 2})");
    { FilePrefs prefs(tmp.Path()); }
    // Damages the file only after a store has opened and closed, so the value 3 can now come from
    // nowhere but the backup.
    WriteBytes(tmp / "prefs.json", R"({"LAST_OPEN)");
    CaptureStderr();
    FilePrefs prefs(tmp.Path());
    GetCapturedStderr();
    EXPECT_EQ(prefs.GetInt("LAST_OPENED_LEVEL"), 3);
}

// Kills the writer while the child process is rewriting the file as fast as it can: every
// time, a new store must read one of the values the writer stored, with nothing reported.
TEST(FilePrefs, AKillInTheMiddleOfWritingLeavesAStoredValue) {
    TempDir tmp;
    // Each run has its own range, so a value left by an earlier run cannot pass: run 2 writes
    // 2000001 to 3000000 and must read back a number in that range.
    constexpr int kValuesPerRun = 1'000'000;
    for (int run = 0; run < 8; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const int base = run * kValuesPerRun;
        // The child sends one byte through this pipe after its first save, so the kill cannot come
        // before there is anything to find.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            FilePrefs prefs(tmp.Path());
            for (int i = 1; i <= kValuesPerRun; ++i) {
                prefs.SetInt("LAST_OPENED_LEVEL", base + i);
                char byte = 1;
                // The child leaves by _exit, which runs no destructors or exit handlers; otherwise
                // it could delete the parent's temporary folder or flush copied output twice.
                if (i == 1 && ::write(ready[1], &byte, 1) != 1) ::_exit(2);
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        char byte = 0;
        // The parent has closed its own writing end, so if the child dies early this returns 0
        // instead of waiting for ever.
        ssize_t got = ::read(ready[0], &byte, 1);  // the first value is stored
        ::close(ready[0]);
        // Spreads the kills over different moments: for runs 0 to 7 the waits are 1, 4, 7, 2, 5,
        // 8, 3 and 6 milliseconds.
        if (got == 1) std::this_thread::sleep_for(std::chrono::milliseconds(1 + run * 3 % 8));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Checked only after the child is killed and waited for, since a failed ASSERT returns at
        // once and would leave it running.
        ASSERT_EQ(got, 1) << "the writer died before storing anything";
        EXPECT_TRUE(WIFSIGNALED(status)) << "the writer finished before it was killed";

        CaptureStderr();
        FilePrefs fresh(tmp.Path());
        EXPECT_EQ(GetCapturedStderr(), "");
        int value = fresh.GetInt("LAST_OPENED_LEVEL");
        // The first save, base + 1, was finished before the kill, so falling back to anything
        // older is a loss.
        EXPECT_GT(value, base);
        EXPECT_LE(value, base + kValuesPerRun);
        EXPECT_TRUE(FilesStartingWith(tmp.Path(), "prefs.json.corrupt").empty());
    }
}

TEST(FilePrefs, AnUnusableFileIsKeptAsideReportedOnceAndReplacedByTheBackupOrDefaults) {
    struct Case {
        const char* label;
        std::string bytes;
        const char* problem;  // words the report must contain
    };
    // The garbage is built with its length of 10 because it starts with a zero byte, which would
    // otherwise end the string. The long case would be valid JSON, but its 2097152 spaces put it
    // past the limit.
    const std::vector<Case> cases = {
        {"garbage", std::string("\x00\xff\x13 binary", 10), "not valid JSON"},
        {"cut short", R"({"LAST_OPENED_LEVEL": 3)", "not valid JSON"},
        {"array", "[1, 2, 3]", "array, not an object"},
        {"number", "42", "number, not an object"},
        {"a bracket closed by the wrong one", R"({"a": [1}, "LAST_OPENED_LEVEL": 3})", "not valid JSON"},
        {"too long", R"({"LAST_OPENED_LEVEL": 3)" + std::string(2 << 20, ' ') + "}", "larger than 1048576 bytes"},
    };
    // Each damaged file meets each state of the backup, 18 folders in all. The failure trace shows
    // the state by its number: 0 none, 1 valid, 2 corrupt.
    enum class Backup { None, Valid, Corrupt };
    TempDir tmp;
    int n = 0;
    for (const auto& c : cases) {
        for (Backup backup : {Backup::None, Backup::Valid, Backup::Corrupt}) {
            SCOPED_TRACE(std::string(c.label) + ", backup " + std::to_string(int(backup)));
            fs::path dir = tmp / std::to_string(n++);
            fs::create_directories(dir);
            WriteBytes(dir / "prefs.json", c.bytes);
            if (backup == Backup::Valid)
                WriteBytes(dir / "prefs.json.bak", R"({"LAST_OPENED_LEVEL": 7})");
            if (backup == Backup::Corrupt) WriteBytes(dir / "prefs.json.bak", "{oops");

            CaptureStderr();
            FilePrefs prefs(dir);
            std::string report = GetCapturedStderr();

            // One line even when the backup is corrupt too and both files are set aside.
            EXPECT_EQ(LineCount(report), 1u) << report;
            EXPECT_NE(report.find((dir / "prefs.json").string()), std::string::npos) << report;
            EXPECT_NE(report.find(c.problem), std::string::npos) << report;
            auto kept = FilesStartingWith(dir, "prefs.json.corrupt-");
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_EQ(ReadBytes(kept[0]), c.bytes);
            EXPECT_NE(report.find(kept[0].string()), std::string::npos) << report;
            EXPECT_EQ(FilesStartingWith(dir, "prefs.json.bak.corrupt-").size(),
                      backup == Backup::Corrupt ? 1u : 0u);
            EXPECT_EQ(prefs.GetInt("LAST_OPENED_LEVEL"), backup == Backup::Valid ? 7 : 0);

            prefs.SetInt("MENU_BUTTON", 1);
            auto stored = ReadJson(dir / "prefs.json");
            EXPECT_EQ(stored["MENU_BUTTON"], 1);
            // The first save after the trouble writes what was recovered along with the new key:
            // the 7 from a valid backup, or nothing old.
            EXPECT_EQ(stored.contains("LAST_OPENED_LEVEL"), backup == Backup::Valid);
            EXPECT_EQ(ReadBytes(kept[0]), c.bytes);

            CaptureStderr();
            FilePrefs next(dir);
            // The file was replaced by a good one, so the next start has nothing left to report.
            EXPECT_EQ(GetCapturedStderr(), "");
            EXPECT_EQ(next.GetInt("MENU_BUTTON"), 1);
        }
    }
}

TEST(FilePrefs, CorruptFilesFoundInTheSameSecondDoNotReplaceEachOther) {
    TempDir tmp;
    CaptureStderr();
    WriteBytes(tmp / "prefs.json", "first");
    FilePrefs first(tmp.Path());
    WriteBytes(tmp / "prefs.json", "second");
    // The two stores open within moments of each other, so a name made from the time alone could
    // repeat and the second file would overwrite the first.
    FilePrefs second(tmp.Path());
    GetCapturedStderr();

    std::vector<std::string> kept;
    for (const auto& p : FilesStartingWith(tmp.Path(), "prefs.json.corrupt-"))
        kept.push_back(ReadBytes(p));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first", "second"}));
}

// A full disk: the failed save keeps the value in memory and the old file on disk, is said
// once, and the next save that succeeds stores everything changed meanwhile.
TEST(FilePrefs, AFailedWriteKeepsTheValueInMemoryAndTheOldFileOnDisk) {
    TempDir tmp;
    WriteBytes(tmp / "prefs.json", R"({"LAST_OPENED_LEVEL": 2})");
    FilePrefs prefs(tmp.Path());
    // Read after the store has opened, because opening may itself bring the backup up to date.
    const std::string backup = ReadBytes(tmp / "prefs.json.bak");

    std::string report;
    {
        // Writes fail only while this object lives, and what was said is taken before it goes.
        testsupport::WritesRefused full;
        prefs.SetInt("LAST_OPENED_LEVEL", 5);
        prefs.SetInt("LANGUAGE", 1);
        report = full.Said();
    }
    // Two saves failed, but only the first is reported.
    EXPECT_EQ(LineCount(report), 1u) << report;
    EXPECT_NE(report.find("cannot save preferences to '" + (tmp / "prefs.json").string()), std::string::npos) << report;
    EXPECT_EQ(prefs.GetInt("LAST_OPENED_LEVEL"), 5);
    EXPECT_EQ(ReadJson(tmp / "prefs.json")["LAST_OPENED_LEVEL"], 2);
    EXPECT_EQ(ReadBytes(tmp / "prefs.json.bak"), backup);
    EXPECT_TRUE(FilesStartingWith(tmp.Path(), "prefs.json.tmp").empty()) << "a failed write leaves no temporary file";

    CaptureStderr();
    // A save writes the whole store and not just the key being set, so the 5 and the LANGUAGE that
    // failed earlier reach the disk with it.
    prefs.SetInt("MENU_BUTTON", 1);
    EXPECT_EQ(GetCapturedStderr(), "");
    FilePrefs reopened(tmp.Path());
    EXPECT_EQ(reopened.GetInt("LAST_OPENED_LEVEL"), 5);
    EXPECT_EQ(reopened.GetInt("LANGUAGE"), 1);
    EXPECT_EQ(reopened.GetInt("MENU_BUTTON"), 1);
}

// A backup that cannot be written (a full folder in its way, even for root) does not undo
// the save: the file holds the change, and the trouble is said once.
TEST(FilePrefs, ABackupThatCannotBeKeptLeavesTheSaveInPlace) {
    TempDir tmp;
    FilePrefs prefs(tmp.Path());
    // Made after the store has opened, so only saving meets it. A folder with something in it can
    // be neither replaced by a rename nor removed as an empty one.
    fs::create_directories(tmp / "prefs.json.bak" / "blocker");
    CaptureStderr();
    prefs.SetInt("LAST_OPENED_LEVEL", 5);
    prefs.SetInt("LANGUAGE", 1);
    const std::string report = GetCapturedStderr();
    EXPECT_EQ(LineCount(report), 1u) << report;
    EXPECT_NE(report.find("cannot keep the preferences backup"), std::string::npos) << report;
    EXPECT_EQ(ReadJson(tmp / "prefs.json")["LANGUAGE"], 1);
}

// One bad key costs that key only: the rest is kept, the original kept aside whole, and
// the key named once.
TEST(FilePrefs, ABadKeyIsDroppedAndEveryOtherValueKept) {
    struct Case {
        std::string bytes;
        std::map<std::string, int> kept;
        std::vector<std::string> named;  // words of the one report line
    };
    // The range case sits on the edges: 2147483648 is one above the largest int and -2147483649
    // one below the smallest, so both go, while -2147483648 just fits and stays. Where several
    // keys are bad, all are named in the same single line.
    const std::vector<Case> cases = {
        {R"({"LAST_OPENED_LEVEL": 21, "PLAYER_NAME": "ann"})", {{"LAST_OPENED_LEVEL", 21}},
         {"\"PLAYER_NAME\"", "\"ann\", not an integer"}},
        {R"({"LANGUAGE": 1.5, "LAST_OPENED_LEVEL": 4, "MENU_BUTTON": 1})", {{"LAST_OPENED_LEVEL", 4}, {"MENU_BUTTON", 1}},
         {"\"LANGUAGE\"", "1.5, not an integer"}},
        {R"({"A": 2147483648, "B": -2147483649, "C": -2147483648})", {{"C", INT_MIN}},
         {"\"A\" (out of 32-bit range)", "\"B\" (out of 32-bit range)"}},
        {R"({"A": [1, {"x": 2}], "B": 7, "C": {"D": 3}, "E": null, "F": true})", {{"B", 7}},
         {"\"A\" (an array", "\"C\" (an object", "\"E\" (null", "\"F\" (true"}},
        {R"({"A": ")" + std::string(100, 'x') + R"(", "B": 1})", {{"B", 1}}, {"\"A\" (a long string"}},
        // Values JSON cannot hold cost their own key, not the progress beside them.
        {R"({"LAST_OPENED_LEVEL": 22, "VOLUME": NaN})", {{"LAST_OPENED_LEVEL", 22}}, {"\"VOLUME\" (NaN, not JSON)"}},
        {R"({"A": 1e400, "LAST_OPENED_LEVEL": 22, "B": -Infinity})", {{"LAST_OPENED_LEVEL", 22}},
         {"\"A\" (1e400, beyond any number)", "\"B\" (-Infinity, not JSON)"}},
        // Nested far deeper than any store: skipped by its brackets, never built.
        {R"({"LAST_OPENED_LEVEL": 3, "a": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
         {{"LAST_OPENED_LEVEL", 3}}, {"\"a\" (an array, not an integer)"}},
        {R"({"A": {"s": "}]", "t": [NaN, 1e999]}, "B": 5})", {{"B", 5}}, {"\"A\" (an object, not an integer)"}},
    };
    TempDir tmp;
    int n = 0;
    for (const auto& c : cases) {
        // Cut short because one case holds 200000 brackets.
        SCOPED_TRACE(c.bytes.substr(0, 60));
        fs::path dir = tmp / std::to_string(n++);
        fs::create_directories(dir);
        WriteBytes(dir / "prefs.json", c.bytes);
        // A file with some good keys must win over the backup: using this one would turn the level
        // 21 of the first case into 1.
        WriteBytes(dir / "prefs.json.bak", R"({"LAST_OPENED_LEVEL": 1})");  // older: not used

        CaptureStderr();
        FilePrefs prefs(dir);
        const std::string report = GetCapturedStderr();
        EXPECT_EQ(LineCount(report), 1u) << report;
        for (const auto& word : c.named) EXPECT_NE(report.find(word), std::string::npos) << word << " in " << report;
        // The default is -1, a value no case stores, so a lost key cannot pass for a kept one.
        for (const auto& [key, value] : c.kept) EXPECT_EQ(prefs.GetInt(key, -1), value) << key;
        auto kept = FilesStartingWith(dir, "prefs.json.corrupt-");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(ReadBytes(kept[0]), c.bytes);
        EXPECT_NE(report.find(kept[0].string()), std::string::npos) << report;

        // Stored again at once, and quiet from then on.
        std::map<std::string, int> stored = ReadJson(dir / "prefs.json").get<std::map<std::string, int>>();
        // Compares the whole file, so a bad key written back would fail as well as a good one
        // lost.
        EXPECT_EQ(stored, c.kept);
        CaptureStderr();
        FilePrefs next(dir);
        EXPECT_EQ(GetCapturedStderr(), "");
        for (const auto& [key, value] : c.kept) EXPECT_EQ(next.GetInt(key, -1), value) << key;
    }
}

// Links planted at the names the store writes (or reads) never redirect it to another file.
TEST(FilePrefs, LinksAtItsNamesAreNotFollowed) {
    TempDir tmp, elsewhere;
    const fs::path target = elsewhere / "victim.txt";
    WriteBytes(target, "precious");
    WriteBytes(tmp / "prefs.json", R"({"LAST_OPENED_LEVEL": 2})");
    // These are names the store could use on its way to replacing the file and its backup; writing
    // through either link would overwrite the target.
    for (const char* name : {"prefs.json.tmp", "prefs.json.bak.new"}) fs::create_symlink(target, tmp / name);
    {
        FilePrefs prefs(tmp.Path());
        prefs.SetInt("LAST_OPENED_LEVEL", 3);
        prefs.SetInt("LAST_OPENED_LEVEL", 4);
        EXPECT_EQ(ReadJson(tmp / "prefs.json")["LAST_OPENED_LEVEL"], 4);
    }
    EXPECT_EQ(ReadBytes(target), "precious");

    // The store itself a link: set aside (the link, not its target), defaults used.
    TempDir linked;
    WriteBytes(elsewhere / "other.json", R"({"LAST_OPENED_LEVEL": 9})");
    fs::create_symlink(elsewhere / "other.json", linked / "prefs.json");
    CaptureStderr();
    FilePrefs prefs(linked.Path());
    const std::string report = GetCapturedStderr();
    EXPECT_NE(report.find("symbolic link"), std::string::npos) << report;
    // Nothing is read through the link either: the level is the default 0, not the 9 in the
    // target.
    EXPECT_EQ(prefs.GetInt("LAST_OPENED_LEVEL"), 0);
    prefs.SetInt("LAST_OPENED_LEVEL", 1);
    EXPECT_EQ(ReadBytes(elsewhere / "other.json"), R"({"LAST_OPENED_LEVEL": 9})");
    // The save put a real file where the link had been.
    EXPECT_FALSE(fs::is_symlink(linked / "prefs.json"));
}

// Two stores saving into one folder (what the folder lock keeps from happening in the
// game) still never tear a file: each write has its own temporary file, so every reader
// finds a whole store, one writer's or the other's.
TEST(FilePrefs, ConcurrentSavesNeverLeaveATornFile) {
    TempDir tmp;
    { FilePrefs(tmp.Path()).SetInt("LAST_OPENED_LEVEL", 1); }
    std::vector<pid_t> writers;
    for (int w = 0; w < 2; ++w) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FilePrefs prefs(tmp.Path());
            // Values run from 2 to 301 and the folder starts with 1, so a reader that gets 0 has
            // found no usable store.
            for (int i = 0; i < 300; ++i) prefs.SetInt("LAST_OPENED_LEVEL", 2 + i);
            ::_exit(0);
        }
        writers.push_back(child);
    }
    std::string reports;
    for (int i = 0; i < 300; ++i) {
        CaptureStderr();
        FilePrefs reader(tmp.Path());
        // Gathered over all 300 reads and checked after the writers are waited for, so a failure
        // leaves no child behind.
        reports += GetCapturedStderr();
        EXPECT_GE(reader.GetInt("LAST_OPENED_LEVEL"), 1);
    }
    for (pid_t child : writers) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(reports, "");
    EXPECT_TRUE(FilesStartingWith(tmp.Path(), "prefs.json.corrupt").empty());
    // Each writer has finished, so a temporary file still here would be one that was never renamed
    // or removed.
    EXPECT_TRUE(FilesStartingWith(tmp.Path(), "prefs.json.tmp").empty());
}

TEST(UserDirLock, ASecondHolderOfOneFolderIsRefusedUntilTheFirstLetsGo) {
    TempDir tmp;
    {
        UserDirLock first(tmp / "user");
        EXPECT_TRUE(first.Held());
        // The second lock is tried in the same process, so being the same program is no way round
        // the refusal. It is refused by an exception that names the folder, not by an object that
        // holds nothing.
        try {
            UserDirLock second(tmp / "user");
            ADD_FAILURE() << "a second lock on one folder";
        } catch (const UserDirLock::Busy& e) {
            EXPECT_NE(std::string(e.what()).find((tmp / "user").string()), std::string::npos) << e.what();
        }
        UserDirLock other(tmp / "other");  // another folder is free
        EXPECT_TRUE(other.Held());
    }
    // The first lock was let go at the end of its scope, with no call to release it.
    UserDirLock again(tmp / "user");
    EXPECT_TRUE(again.Held());
}

TEST(FilePrefs, DefaultUserDirPrefersXdgDataHomeThenHome) {
    struct Case {
        std::optional<std::string> xdg, home;
        fs::path expected;
    };
    // XDG_DATA_HOME counts only as an absolute path: empty or relative, it is passed over for
    // HOME. With HOME unset or empty as well, the folder is a hidden one under the current
    // directory.
    const std::vector<Case> cases = {
        {"/data", "/home/ann", "/data/splatform"},
        {std::nullopt, "/home/ann", "/home/ann/.local/share/splatform"},
        {"", "/home/ann", "/home/ann/.local/share/splatform"},
        {"relative/dir", "/home/ann", "/home/ann/.local/share/splatform"},
        {std::nullopt, std::nullopt, "./.splatform"},
        {std::nullopt, "", "./.splatform"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.string());
        ScopedEnv env;
        env.Set("XDG_DATA_HOME", c.xdg);
        env.Set("HOME", c.home);
        EXPECT_EQ(FilePrefs::DefaultUserDir(), c.expected);
    }
}

}  // namespace
}  // namespace engine
