// SPDX-License-Identifier: MIT
#include <chrono>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "engine/services/FileAnalytics.h"
#include "engine/services/MemoryAnalytics.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;
using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

// Checks two receivers of analytics events: one keeps them in memory, the other appends each to a
// file as a line of JSON with the event's name, parameters and time. The file tests report events
// through one or more instances, then read the file back here, where a line that is not whole JSON
// throws and fails the test. Stderr is captured around the calls, because trouble with the file
// shows there and not in a return value.
std::vector<nlohmann::json> ReadLines(const fs::path& p) {
    std::ifstream in(p);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Whole seconds, cut down and not rounded, so an event written within the same second as a bound
// still equals it; the comparisons with these bounds are therefore inclusive.
long long NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

TEST(MemoryAnalytics, RecordsEventsInOrder) {
    MemoryAnalytics analytics;
    analytics.Report("LoadLevel", {{"Level", 5}});
    analytics.Report("Restart", {});
    using Event = MemoryAnalytics::Event;
    // One comparison of the whole list covers order, names and parameters, and that an event
    // without parameters is kept too.
    EXPECT_EQ(analytics.Events(),
              (std::vector<Event>{{"LoadLevel", {{"Level", 5}}}, {"Restart", {}}}));
}

TEST(FileAnalytics, AppendsOneJsonLinePerEventAcrossRuns) {
    TempDir tmp;
    // Neither folder exists yet, so the first instance has to create both.
    fs::path file = tmp / "logs/deep/analytics.jsonl";
    long long before = NowSeconds();
    CaptureStderr();
    {
        FileAnalytics analytics(file);
        analytics.Report("LoadLevel", {{"Level", 5}});
        ASSERT_EQ(ReadLines(file).size(), 1u);  // on disk already, not held in a buffer
    }
    {
        // A second instance on the same file stands for the next run; it must add after the first
        // line, not empty the file.
        FileAnalytics analytics(file);
        analytics.Report("Restart", {{"Level", -7}});
        analytics.Report("ShowHint", {});
    }
    EXPECT_EQ(GetCapturedStderr(), "");
    long long after = NowSeconds();

    auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "LoadLevel");
    EXPECT_EQ(lines[0]["params"], nlohmann::json({{"Level", 5}}));
    EXPECT_EQ(lines[1]["event"], "Restart");
    EXPECT_EQ(lines[1]["params"], nlohmann::json({{"Level", -7}}));
    // An event without parameters still carries an empty object, not null.
    EXPECT_EQ(lines[2]["params"], nlohmann::json::object());
    for (const auto& line : lines) {
        ASSERT_TRUE(line["time"].is_number_integer());
        EXPECT_GE(line["time"].get<long long>(), before);
        EXPECT_LE(line["time"].get<long long>(), after);
    }
}

TEST(FileAnalytics, AFileThatCannotBeOpenedIsReportedOnceAndEventsAreDropped) {
    TempDir tmp;
    // Opening a folder for writing fails for every user, root included, so this works where
    // permissions would not.
    fs::create_directories(tmp / "taken");  // a folder where the file should be
    CaptureStderr();
    FileAnalytics analytics(tmp / "taken");
    analytics.Report("LoadLevel", {{"Level", 1}});
    analytics.Report("Restart", {{"Level", 1}});
    std::string report = GetCapturedStderr();
    // Two events are dropped but a single line is said.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
    EXPECT_NE(report.find((tmp / "taken").string()), std::string::npos) << report;
}

// A link at the file's name is not written through: its target stays as it was.
TEST(FileAnalytics, ALinkAtItsNameIsNotFollowed) {
    TempDir tmp, elsewhere;
    std::ofstream(elsewhere / "victim.txt") << "precious";
    fs::create_symlink(elsewhere / "victim.txt", tmp / "analytics.jsonl");
    CaptureStderr();
    {
        FileAnalytics analytics(tmp / "analytics.jsonl");
        analytics.Report("LoadLevel", {{"Level", 5}});
    }
    const std::string report = GetCapturedStderr();
    // The refusal is said aloud, so a missing log can be explained.
    EXPECT_NE(report.find("symbolic link"), std::string::npos) << report;
    std::ifstream in(elsewhere / "victim.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
}

}  // namespace
}  // namespace engine
