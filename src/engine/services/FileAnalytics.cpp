// SPDX-License-Identifier: MIT
#include "engine/services/FileAnalytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <nlohmann/json.hpp>

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

// Opens the file once and keeps the descriptor for the object's life, each event being appended
// through it as a line of JSON. Any failure, here or in a later write, ends in Fail, which closes
// the descriptor and sets the flag that makes Report return early; nothing reopens the file.
FileAnalytics::FileAnalytics(fs::path path) : path_(std::move(path)) {
    std::error_code ec;
    if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);
    if (ec) {
        Fail("cannot create its folder (" + ec.message() + ")");
        return;
    }
    // Appended to, never through a link: a link planted at the name cannot aim the events
    // at another file.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        Fail(errno == ELOOP ? std::string("it is a symbolic link") : std::string("cannot open it (") + std::strerror(errno) + ")");
        return;
    }
    struct stat st {};
    // Looks at the open descriptor rather than the path, so the file checked is the one written
    // to.
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) Fail("it is not a regular file");
}

FileAnalytics::~FileAnalytics() {
    if (fd_ >= 0) ::close(fd_);
}

void FileAnalytics::Report(std::string_view event, const AnalyticsParams& params) {
    if (failed_) return;
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch());
    json line = {{"event", event}, {"params", params}, {"time", seconds.count()}};
    // Bytes that are not valid UTF-8 are replaced, since the default handler would throw out of
    // Report.
    const std::string text = line.dump(-1, ' ', false, json::error_handler_t::replace) + '\n';
    // One write per line: with O_APPEND a line lands whole at the end.
    std::string_view rest = text;
    while (!rest.empty()) {
        const ssize_t n = ::write(fd_, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            Fail(std::string("cannot write to it (") + std::strerror(errno) + ")");
            return;
        }
        // A write may take only part: if 60 of 100 bytes went, the next turn sends the other 40.
        rest.remove_prefix(size_t(n));
    }
}

void FileAnalytics::Fail(const std::string& why) {
    failed_ = true;
    if (fd_ >= 0) ::close(fd_);
    // Keeps the destructor from closing the same number again, which may by then belong to another
    // file.
    fd_ = -1;
    std::cerr << "splatform: analytics file '" << path_.string() << "': " << why
              << "; analytics events of this run are dropped\n"
              << std::flush;
}

}  // namespace engine
