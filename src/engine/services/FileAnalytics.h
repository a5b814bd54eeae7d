#pragma once
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/services/Analytics.h"

namespace engine {

// Appends each event to a file as one JSON line:
// {"event":"LoadLevel","params":{"Level":5},"time":<unix seconds>}
// Each line is flushed as written, so a crash loses at most the event being written.
// Analytics must never stop the game: a file that cannot be written is reported once on
// standard error, and later events are dropped.
class FileAnalytics : public Analytics {
public:
    explicit FileAnalytics(std::filesystem::path path);

    void Report(std::string_view event, const AnalyticsParams& params) override;
    const std::filesystem::path& Path() const { return path_; }

private:
    void Fail(const std::string& why);

    std::filesystem::path path_;
    std::ofstream out_;
    bool failed_ = false;
};

}  // namespace engine
