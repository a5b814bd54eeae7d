// SPDX-License-Identifier: MIT
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Log;
class Prefs;
}  // namespace engine

namespace game {

// One level's record of the player's play, kept in the preferences under keys of its own
// ("LEVEL_7_ATTEMPTS", ...). Each figure is read on its own: a stored value that cannot be
// that figure (a negative count, a time of no length) is said in one log line and the figure
// starts again, with every other figure and key kept. Watching the recorded solution never
// counts; times are the game time of an attempt, so a pause does not count.
//
// A win by the hint's skip is kept as such and gives no time: times are for levels solved.
struct LevelRecord {
    static constexpr const char* ATTEMPTS = "ATTEMPTS";  // level starts, restarts included
    static constexpr const char* DEATHS = "DEATHS";
    static constexpr const char* RESTARTS = "RESTARTS";
    static constexpr const char* PLAYED_MS = "PLAYED_MS";  // time played until first solved
    static constexpr const char* FIRST_WIN_MS = "FIRST_WIN_MS";
    static constexpr const char* BEST_MS = "BEST_MS";  // the fastest attempt that solved it
    static constexpr const char* SKIPPED = "SKIPPED";  // 1: won with a skip at least once
    static constexpr const char* kFigures[] = {ATTEMPTS, DEATHS, RESTARTS, PLAYED_MS, FIRST_WIN_MS, BEST_MS, SKIPPED};

    int attempts = 0;
    int deaths = 0;
    int restarts = 0;
    int playedMs = 0;
    std::optional<int> firstWinMs;
    std::optional<int> bestMs;
    bool wonWithSkip = false;

    // "LEVEL_7_BEST_MS".
    static std::string Key(int level, std::string_view figure);
    // The stored figures of `level`; a bad one is logged, removed from the store and read
    // as never set.
    static LevelRecord Read(engine::Prefs& prefs, engine::Log& log, int level);

    bool operator==(const LevelRecord&) const = default;
};

// What a win did to the record, for the cleared card.
struct WinOutcome {
    int timeMs = 0;
    std::optional<int> previousBestMs;
    bool skipped = false;
    bool firstSolve = false;  // no solve before this one
    bool newBest = false;     // faster than the stored best (never on the first solve)
};

// The hooks of a level's life that the record counts; each reads and writes only the
// figures it changes. A level outside 1..lastLevel has no record.
namespace record {
void CountAttempt(engine::Prefs& prefs, engine::Log& log, int level);
void CountRestart(engine::Prefs& prefs, engine::Log& log, int level);
void CountDeath(engine::Prefs& prefs, engine::Log& log, int level);
// An attempt that ended without a win (a restart, the menu, "Show me"): its time is added
// to the time played until the level is first solved.
void CountUnwonTime(engine::Prefs& prefs, engine::Log& log, int level, double seconds);
WinOutcome CountWin(engine::Prefs& prefs, engine::Log& log, int level, double seconds, bool skipped);

// "Clear progress": the levels won and every level's record go; the settings, the language
// and anything else stored stay.
void ClearProgress(engine::Prefs& prefs);

// A time as the player reads it: "0:09.4", "12:05.0", "1:02:03.5" (tenths, cut, not rounded,
// so a time shown never beats the one behind it).
std::string FormatTime(int ms);
// Seconds of game time as whole milliseconds, within int.
int ToMs(double seconds);
}  // namespace record

}  // namespace game
