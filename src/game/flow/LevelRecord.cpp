// SPDX-License-Identifier: MIT
#include "game/flow/LevelRecord.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/Prefs.h"
#include "game/flow/LevelMaster.h"

namespace game {

// Keeps each level's counts and times as separate integers in the preferences, one key per level
// and figure. Reads go through ReadFigure, which drops a value the figure cannot hold; Add builds
// on it to read, add and write back. Time from attempts without a win gathers in PLAYED_MS until
// the level has a first or best time; the first real solve then adds its own time to that sum and
// stores it as FIRST_WIN_MS. A level outside 1..lastLevel leaves the store untouched in Read and
// in the counting functions.
std::string LevelRecord::Key(int level, std::string_view figure) {
    return "LEVEL_" + std::to_string(level) + "_" + std::string(figure);
}

namespace {
bool HasRecord(int level) { return level >= 1 && level <= LevelMaster::lastLevel; }

bool IsTime(std::string_view figure) { return figure == LevelRecord::FIRST_WIN_MS || figure == LevelRecord::BEST_MS; }

// What a stored value of `figure` may be, and how the log names it when it is not that.
bool Valid(std::string_view figure, int v) {
    if (figure == LevelRecord::SKIPPED) return v == 0 || v == 1;
    if (IsTime(figure)) return v > 0;
    return v >= 0;
}

const char* WhatItMustBe(std::string_view figure) {
    if (figure == LevelRecord::SKIPPED) return "0 or 1";
    if (IsTime(figure)) return "a time of more than 0 ms";
    return "a count of 0 or more";
}

// The stored figure, or none when it was never set or could not be it (then it is said
// once, and removed so that it starts again).
std::optional<int> ReadFigure(engine::Prefs& prefs, engine::Log& log, int level, std::string_view figure) {
    const std::string key = LevelRecord::Key(level, figure);
    // Asked before reading, so that a figure never set is told apart from a stored 0, which is
    // valid for a count but not for a time.
    if (!prefs.HasKey(key)) return std::nullopt;
    const int v = prefs.GetInt(key);
    if (Valid(figure, v)) return v;
    log.Line("Preferences: " + key + " holds " + std::to_string(v) + ", not " + WhatItMustBe(figure) +
             "; that figure starts again, the rest of the record is kept");
    prefs.DeleteKey(key);
    return std::nullopt;
}

// Adds in 64 bits and stops at INT_MAX: INT_MAX + 1 stays INT_MAX, where a wrapped negative would
// be thrown away as invalid at the next read.
int Sum(int a, int b) { return static_cast<int>(std::min<std::int64_t>(std::int64_t(a) + b, INT_MAX)); }

// A figure that is missing or was just dropped counts as 0: with -3 stored, adding 1 stores 1.
void Add(engine::Prefs& prefs, engine::Log& log, int level, std::string_view figure, int amount) {
    if (!HasRecord(level)) return;
    prefs.SetInt(LevelRecord::Key(level, figure), Sum(ReadFigure(prefs, log, level, figure).value_or(0), amount));
}

bool SolvedBefore(engine::Prefs& prefs, engine::Log& log, int level) {
    // Either time says so: one of them may have been reset on its own.
    const bool first = ReadFigure(prefs, log, level, LevelRecord::FIRST_WIN_MS).has_value();
    // Read even when the first time is there: a short-circuited test would leave a bad best time
    // in the store.
    const bool best = ReadFigure(prefs, log, level, LevelRecord::BEST_MS).has_value();
    return first || best;
}
}  // namespace

LevelRecord LevelRecord::Read(engine::Prefs& prefs, engine::Log& log, int level) {
    LevelRecord r;
    if (!HasRecord(level)) return r;
    r.attempts = ReadFigure(prefs, log, level, ATTEMPTS).value_or(0);
    r.deaths = ReadFigure(prefs, log, level, DEATHS).value_or(0);
    r.restarts = ReadFigure(prefs, log, level, RESTARTS).value_or(0);
    r.playedMs = ReadFigure(prefs, log, level, PLAYED_MS).value_or(0);
    r.firstWinMs = ReadFigure(prefs, log, level, FIRST_WIN_MS);
    r.bestMs = ReadFigure(prefs, log, level, BEST_MS);
    r.wonWithSkip = ReadFigure(prefs, log, level, SKIPPED).value_or(0) == 1;
    return r;
}

namespace record {

int ToMs(double seconds) {
    const double ms = std::floor(seconds * 1000);
    // Written as a negation so that NaN gives 0 as well, along with negative times and those under
    // a millisecond.
    if (!(ms > 0)) return 0;
    // The bound comes before the cast, because converting a double beyond int's range is
    // undefined. 9.4567 s gives 9456.
    return ms >= double(INT_MAX) ? INT_MAX : static_cast<int>(ms);
}

void CountAttempt(engine::Prefs& prefs, engine::Log& log, int level) {
    Add(prefs, log, level, LevelRecord::ATTEMPTS, 1);
}
void CountRestart(engine::Prefs& prefs, engine::Log& log, int level) {
    Add(prefs, log, level, LevelRecord::RESTARTS, 1);
}
void CountDeath(engine::Prefs& prefs, engine::Log& log, int level) { Add(prefs, log, level, LevelRecord::DEATHS, 1); }

void CountUnwonTime(engine::Prefs& prefs, engine::Log& log, int level, double seconds) {
    // Once either time exists, PLAYED_MS stays as it is. The level is checked here as well as in
    // Add, since SolvedBefore reads keys without checking it.
    if (!HasRecord(level) || SolvedBefore(prefs, log, level)) return;
    Add(prefs, log, level, LevelRecord::PLAYED_MS, ToMs(seconds));
}

WinOutcome CountWin(engine::Prefs& prefs, engine::Log& log, int level, double seconds, bool skipped) {
    WinOutcome out;
    out.timeMs = ToMs(seconds);
    out.skipped = skipped;
    if (!HasRecord(level)) return out;
    out.previousBestMs = ReadFigure(prefs, log, level, LevelRecord::BEST_MS);
    // Taken before the writes below, as storing either time would make this win look like a
    // repeat.
    const bool solvedBefore = SolvedBefore(prefs, log, level);
    // A skip returns before the time figures are written, so the level still counts as unsolved
    // and a later real win can be the first solve. Its seconds join PLAYED_MS only if the level
    // was not solved yet.
    if (skipped) {
        prefs.SetInt(LevelRecord::Key(level, LevelRecord::SKIPPED), 1);
        CountUnwonTime(prefs, log, level, seconds);
        return out;
    }
    if (!solvedBefore) {
        out.firstSolve = true;
        const int played = ReadFigure(prefs, log, level, LevelRecord::PLAYED_MS).value_or(0);
        // With 60000 ms played before and a win in 9400 ms, 69400 is stored.
        prefs.SetInt(LevelRecord::Key(level, LevelRecord::FIRST_WIN_MS), Sum(played, out.timeMs));
    }
    // A win within the first millisecond would be no time at all: kept as 1 ms, the least
    // a stored time can be.
    const int time = std::max(1, out.timeMs);
    // An equal time changes nothing: against a stored 9400, 9400 is ignored and 9399 replaces it.
    // Without a stored best the time is saved, but newBest stays false.
    if (!out.previousBestMs || time < *out.previousBestMs) {
        prefs.SetInt(LevelRecord::Key(level, LevelRecord::BEST_MS), time);
        out.newBest = out.previousBestMs.has_value();
    }
    return out;
}

void ClearProgress(engine::Prefs& prefs) {
    std::vector<std::string> keys{LevelMaster::LAST_OPENED_LEVEL_PROP};
    // Covers every figure in kFigures, so a new figure must be listed there to be cleared too.
    for (int level = 1; level <= LevelMaster::lastLevel; ++level)
        for (const char* figure : LevelRecord::kFigures) keys.push_back(LevelRecord::Key(level, figure));
    prefs.DeleteKeys(keys);
}

std::string FormatTime(int ms) {
    // Integer division cuts at each step: 3723500 ms is 37235 tenths and 3723 s, so 1 h, 2 min, 3
    // s and a last digit of 5. Negative input reads as zero.
    const int tenths = std::max(0, ms) / 100;
    const int seconds = tenths / 10;
    const int h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    char text[32];
    if (h > 0) std::snprintf(text, sizeof text, "%d:%02d:%02d.%d", h, m, s, tenths % 10);
    else std::snprintf(text, sizeof text, "%d:%02d.%d", m, s, tenths % 10);
    return text;
}

}  // namespace record
}  // namespace game
