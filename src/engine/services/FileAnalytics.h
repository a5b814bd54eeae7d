// SPDX-License-Identifier: MIT
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/services/Analytics.h"

namespace engine {

// Appends each event to a file as one JSON line:
// {"event":"LoadLevel","params":{"Level":5},"time":<unix seconds>}
// Each line is flushed as written, so a crash loses at most the event being written.
// Analytics must never stop the game: a file that cannot be written is reported once on
// standard error, and later events are dropped. The file is opened without following a
// symbolic link, and only a regular file is written.
class FileAnalytics : public Analytics {
public:
    explicit FileAnalytics(std::filesystem::path path);
    ~FileAnalytics() override;
    FileAnalytics(const FileAnalytics&) = delete;
    FileAnalytics& operator=(const FileAnalytics&) = delete;

    void Report(std::string_view event, const AnalyticsParams& params) override;
    const std::filesystem::path& Path() const { return path_; }

private:
    void Fail(const std::string& why);

    std::filesystem::path path_;
    int fd_ = -1;
    bool failed_ = false;
};

}  // namespace engine
