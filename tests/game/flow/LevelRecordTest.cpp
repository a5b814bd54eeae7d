// SPDX-License-Identifier: MIT
// A level's record of play in the preferences: each figure read on its own, the best time
// kept only when beaten, "Clear progress" taking the progress and nothing else.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/MemoryPrefs.h"
#include "game/flow/GameSettings.h"
#include "game/flow/LevelMaster.h"
#include "game/flow/LevelRecord.h"
#include "game/localization/PluralText.h"
#include "support/TempDir.h"

namespace {

using game::LevelRecord;
namespace record = game::record;

// A log that writes to a file of its own, read back as lines.
class LogFile {
public:
    // Both members exist by the time this body runs, so Path() may use `dir` here although it is
    // declared after `log`.
    LogFile() {
        log.SetEcho(false);
        log.SetFile(Path());
    }
    // Reads the file from its start at each call, so a later count includes the earlier lines. A
    // file that cannot be opened gives an empty list.
    std::vector<std::string> Lines() const {
        std::ifstream in(Path());
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    engine::Log log;

private:
    std::string Path() const { return (dir.Path() / "log.txt").string(); }
    testsupport::TempDir dir;
};

// Writes the figures that kFull lists, so the two must change together. The skip is stored as 1
// and reads back as true.
void StoreFull(engine::Prefs& prefs, int level) {
    prefs.SetInt(LevelRecord::Key(level, LevelRecord::ATTEMPTS), 7);
    prefs.SetInt(LevelRecord::Key(level, LevelRecord::DEATHS), 4);
    prefs.SetInt(LevelRecord::Key(level, LevelRecord::RESTARTS), 3);
    prefs.SetInt(LevelRecord::Key(level, LevelRecord::PLAYED_MS), 50'000);
    prefs.SetInt(LevelRecord::Key(level, LevelRecord::FIRST_WIN_MS), 61'000);
    prefs.SetInt(LevelRecord::Key(level, LevelRecord::BEST_MS), 9'400);
    prefs.SetInt(LevelRecord::Key(level, LevelRecord::SKIPPED), 1);
}

// The values go by position and follow the field order of LevelRecord. They all differ, so two
// figures read into each other's fields would show up.
const LevelRecord kFull{7, 4, 3, 50'000, 61'000, 9'400, true};

TEST(LevelRecordTest, ABadStoredFigureResetsAloneWithOneLogLine) {
    struct Case {
        const char* figure;
        int stored;
        LevelRecord want;  // kFull with that one figure started again
    };
    // Changes a copy of kFull, so each wanted record differs from it in the one field that the
    // case spoils.
    auto without = [](auto change) {
        LevelRecord r = kFull;
        change(r);
        return r;
    };
    // A refused count reads as 0, a refused time as not set, and a refused skip as false. Zero is
    // already too low for FIRST_WIN_MS, and a 2 in SKIPPED is refused although it is positive.
    const std::vector<Case> cases = {
        {LevelRecord::ATTEMPTS, -1, without([](LevelRecord& r) { r.attempts = 0; })},
        {LevelRecord::DEATHS, INT_MIN, without([](LevelRecord& r) { r.deaths = 0; })},
        {LevelRecord::RESTARTS, -3, without([](LevelRecord& r) { r.restarts = 0; })},
        {LevelRecord::PLAYED_MS, -20, without([](LevelRecord& r) { r.playedMs = 0; })},
        {LevelRecord::FIRST_WIN_MS, 0, without([](LevelRecord& r) { r.firstWinMs.reset(); })},
        {LevelRecord::BEST_MS, -9'400, without([](LevelRecord& r) { r.bestMs.reset(); })},
        {LevelRecord::SKIPPED, 2, without([](LevelRecord& r) { r.wonWithSkip = false; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.figure);
        // Log and store are new for each case, so the line counts below start from zero.
        LogFile logFile;
        engine::MemoryPrefs prefs;
        StoreFull(prefs, 5);
        StoreFull(prefs, 6);
        prefs.SetInt(game::LevelMaster::LAST_OPENED_LEVEL_PROP, 6);
        // Has to come after StoreFull, which would otherwise write a good figure over the bad one.
        prefs.SetInt(LevelRecord::Key(5, c.figure), c.stored);

        // Read also writes: it logs the bad figure and removes its key. That is why the second
        // Read below gives the same record without another line.
        EXPECT_EQ(LevelRecord::Read(prefs, logFile.log, 5), c.want);
        const std::string key = LevelRecord::Key(5, c.figure);
        const std::vector<std::string> lines = logFile.Lines();
        // Stops the test here when the count is wrong, since lines[0] does not exist in an empty
        // list.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(key + " holds " + std::to_string(c.stored)), std::string::npos) << lines[0];
        EXPECT_FALSE(prefs.HasKey(key)) << "the figure starts again";
        // Said once: read again, it is simply not set.
        EXPECT_EQ(LevelRecord::Read(prefs, logFile.log, 5), c.want);
        EXPECT_EQ(logFile.Lines().size(), 1u);
        // Nothing else is lost: the other level, the progress.
        EXPECT_EQ(LevelRecord::Read(prefs, logFile.log, 6), kFull);
        EXPECT_EQ(prefs.GetInt(game::LevelMaster::LAST_OPENED_LEVEL_PROP), 6);
    }
}

TEST(LevelRecordTest, TheBestTimeIsKeptOnlyWhenBeaten) {
    struct Case {
        std::optional<int> storedBest, storedFirst;
        double seconds;
        bool skipped;
        std::optional<int> wantBest, wantFirst;
        bool wantNewBest, wantFirstSolve;
    };
    // Milliseconds are cut, not rounded: 12.3456 s gives 12345, and with the 4000 ms played before
    // it the first win is at 16345. A first best time is not a new best, as there was none to
    // beat. The first solve goes by the stored first win, so a level that lost only its best time
    // is not solved for the first time again. In the last row the best is raised to 1 ms, but the
    // first win adds the uncut 0.
    const std::vector<Case> cases = {
        {{}, {}, 12.3456, false, 12'345, 12'345 + 4'000, false, true},  // the first solve, after 4 s unsolved
        {9'400, 30'000, 8.9, false, 8'900, 30'000, true, false},        // beaten
        {9'400, 30'000, 9.4, false, 9'400, 30'000, false, false},       // equalled: not a new best
        {9'400, 30'000, 15.0, false, 9'400, 30'000, false, false},      // slower
        {9'400, 30'000, 2.0, true, 9'400, 30'000, false, false},        // a skip is no time
        {{}, {}, 2.0, true, {}, {}, false, false},                      // nor a solve
        {{}, 30'000, 11.0, false, 11'000, 30'000, false, false},        // the best reset alone: solved before
        {{}, {}, 0.0004, false, 1, 0 + 4'000, false, true},             // no time at all is kept as 1 ms
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        engine::MemoryPrefs prefs;
        engine::Log log;
        log.SetEcho(false);
        if (c.storedBest) prefs.SetInt(LevelRecord::Key(3, LevelRecord::BEST_MS), *c.storedBest);
        // An unsolved level gets 4 s of earlier play, which must turn up in its first win time. A
        // solved one gets none, because its stored first win has to stay as it is.
        if (c.storedFirst) prefs.SetInt(LevelRecord::Key(3, LevelRecord::FIRST_WIN_MS), *c.storedFirst);
        else prefs.SetInt(LevelRecord::Key(3, LevelRecord::PLAYED_MS), 4'000);
        const game::WinOutcome out = record::CountWin(prefs, log, 3, c.seconds, c.skipped);
        // Read back from the store, so the checks cover what was written and not only what
        // CountWin returned.
        const LevelRecord r = LevelRecord::Read(prefs, log, 3);
        EXPECT_EQ(r.bestMs, c.wantBest) << i;
        EXPECT_EQ(r.firstWinMs, c.wantFirst) << i;
        // No case starts with a stored skip, so the flag shows what this win alone wrote.
        EXPECT_EQ(r.wonWithSkip, c.skipped) << i;
        EXPECT_EQ(out.newBest, c.wantNewBest) << i;
        EXPECT_EQ(out.firstSolve, c.wantFirstSolve) << i;
        // The earlier best is reported for slower and skipped wins too, and is empty when none was
        // stored.
        EXPECT_EQ(out.previousBestMs, c.storedBest) << i;
    }
}

TEST(LevelRecordTest, ClearProgressTakesTheLevelsWonAndTheRecordButNoSetting) {
    engine::MemoryPrefs prefs;
    // LEVEL_23_ATTEMPTS has the form of a record key, but its level lies past the last one.
    // Clearing by the "LEVEL_" prefix instead of by level number would remove it and fail here.
    const std::vector<std::pair<std::string, int>> kept = {
        {game::GameSettings::MUSIC_VOLUME_PROP, 40},
        {game::GameSettings::SFX_VOLUME_PROP, 0},
        {game::GameSettings::FULLSCREEN_PROP, 1},
        {game::GameSettings::SMOOTH_MOTION_PROP, 1},
        {game::GameSettings::SHOW_TIMER_PROP, 1},
        {"LANGUAGE", 1},
        {"MENU_DOOR", 1},
        {"LEVEL_23_ATTEMPTS", 5},  // not a level's
    };
    for (const auto& [key, v] : kept) prefs.SetInt(key, v);
    prefs.SetInt(game::LevelMaster::LAST_OPENED_LEVEL_PROP, 22);
    // The first level, the last and one between them, so a loop that stops one short at either end
    // is noticed.
    for (int level : {1, 9, 22}) StoreFull(prefs, level);

    record::ClearProgress(prefs);
    EXPECT_FALSE(prefs.HasKey(game::LevelMaster::LAST_OPENED_LEVEL_PROP));
    engine::Log log;
    for (int level = 1; level <= game::LevelMaster::lastLevel; ++level) {
        EXPECT_EQ(LevelRecord::Read(prefs, log, level), LevelRecord{}) << level;
        // A stored 0 reads the same as a missing count, so the equal record above does not prove
        // that the keys are gone.
        for (const char* figure : LevelRecord::kFigures) EXPECT_FALSE(prefs.HasKey(LevelRecord::Key(level, figure)));
    }
    // The default of -100 is none of the kept values. With a default of 0, a removed SFX volume
    // would pass for the stored 0.
    for (const auto& [key, v] : kept) EXPECT_EQ(prefs.GetInt(key, -100), v) << key;
}

TEST(LevelRecordTest, TimesReadInTenthsCutNotRounded) {
    // Hours appear only when there are some, and the minutes then take two digits. INT_MAX is
    // 2147483 s and 647 ms: 596 h take 2145600 s, the remaining 1883 s are 31 min 23 s, and 647 ms
    // are cut to 6 tenths.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "0:00.0"},      {99, "0:00.0"},     {9'400, "0:09.4"},        {9'499, "0:09.4"},
        {59'999, "0:59.9"}, {61'000, "1:01.0"}, {3'723'500, "1:02:03.5"}, {INT_MAX, "596:31:23.6"},
    };
    for (const auto& [ms, text] : cases) EXPECT_EQ(record::FormatTime(ms), text) << ms;
}

TEST(PluralTextTest, EachLanguageTakesItsOwnFormOfACount) {
    const std::string en = "{0} try|{0} tries";
    const std::string ru = "{0} попытка|{0} попытки|{0} попыток";
    // 21 takes the plural here, while in Russian it takes the form of 1.
    const std::vector<std::pair<long long, std::string>> english = {
        {0, "0 tries"}, {1, "1 try"}, {2, "2 tries"}, {21, "21 tries"}};
    for (const auto& [n, text] : english) EXPECT_EQ(game::PluralForm(en, n, game::Languages::ENGLISH), text);
    // The last digit picks the form, unless the last two are 11 to 14, which take the third. So
    // 101 goes with 1 but 111 does not, and 1234 ends in 34 and goes with 4.
    const std::vector<std::pair<long long, std::string>> russian = {
        {0, "0 попыток"},   {1, "1 попытка"},     {2, "2 попытки"},     {4, "4 попытки"},     {5, "5 попыток"},
        {11, "11 попыток"}, {12, "12 попыток"},   {14, "14 попыток"},   {21, "21 попытка"},   {22, "22 попытки"},
        {25, "25 попыток"}, {101, "101 попытка"}, {111, "111 попыток"}, {112, "112 попыток"}, {1234, "1234 попытки"},
    };
    for (const auto& [n, text] : russian) EXPECT_EQ(game::PluralForm(ru, n, game::Languages::RUSSIAN), text);
    // A table that gives fewer forms than the language has uses its last one.
    EXPECT_EQ(game::PluralForm("{0} tries", 1, game::Languages::ENGLISH), "1 tries");
}

}  // namespace
