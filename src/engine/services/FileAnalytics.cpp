#include "engine/services/FileAnalytics.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <nlohmann/json.hpp>

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

FileAnalytics::FileAnalytics(fs::path path) : path_(std::move(path)) {
    std::error_code ec;
    if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);
    if (ec) {
        Fail("cannot create its folder (" + ec.message() + ")");
        return;
    }
    out_.open(path_, std::ios::out | std::ios::app | std::ios::binary);
    if (!out_) Fail(std::string("cannot open it (") + std::strerror(errno) + ")");
}

void FileAnalytics::Report(std::string_view event, const AnalyticsParams& params) {
    if (failed_) return;
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch());
    json line = {{"event", event}, {"params", params}, {"time", seconds.count()}};
    out_ << line.dump(-1, ' ', false, json::error_handler_t::replace) << '\n' << std::flush;
    if (!out_) Fail("cannot write to it");
}

void FileAnalytics::Fail(const std::string& why) {
    failed_ = true;
    std::cerr << "splatform: analytics file '" << path_.string() << "': " << why
              << "; analytics events of this run are dropped\n"
              << std::flush;
}

}  // namespace engine
