// SPDX-License-Identifier: MIT
#include "engine/services/FilePrefs.h"

#include "engine/services/PrefsText.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/stat.h>

#include <atomic>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <vector>

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

std::string SystemError() { return std::strerror(errno); }

void Report(const std::string& line) { std::cerr << "splatform: " << line << '\n' << std::flush; }

// A key as it appears in a message: JSON-quoted, so odd bytes cannot garble the line.
std::string KeyText(const std::string& key) {
    return json(key).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Reads at most kMaxBytes of a regular file, without following a symbolic link.
// `missing` when nothing is at that name (also when it went between two looks: a file
// being replaced is never taken for a broken one).
bool ReadBounded(const fs::path& file, std::string& text, std::string& problem, bool& missing) {
    missing = false;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) missing = true;
        else if (errno == ELOOP) problem = "it is a symbolic link";
        else problem = "it cannot be read (" + SystemError() + ")";
        return false;
    }
    const std::string tooLarge = "it is larger than " + std::to_string(FilePrefs::kMaxBytes) + " bytes";
    struct stat st {};
    if (::fstat(fd, &st) != 0) problem = "it cannot be read (" + SystemError() + ")";
    else if (!S_ISREG(st.st_mode)) problem = "it is not a regular file";
    else if (st.st_size > off_t(FilePrefs::kMaxBytes)) problem = tooLarge;
    char buf[16384];
    while (problem.empty()) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) problem = "it cannot be read (" + SystemError() + ")";
        else if (n == 0) break;
        else if (text.size() + size_t(n) > FilePrefs::kMaxBytes) problem = tooLarge;  // grew as we read
        else text.append(buf, size_t(n));
    }
    ::close(fd);
    return problem.empty();
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(size_t(n));
    }
    return true;
}

// A name nobody else uses: this process, a count, and random bits.
fs::path UniqueName(const fs::path& base, const char* tag) {
    static std::atomic<unsigned> counter{0};
    static const std::uint64_t salt = std::random_device{}() ^ (std::uint64_t(std::random_device{}()) << 32);
    fs::path p = base;
    p += std::string(tag) + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
         std::to_string(salt % 1000000007u);
    return p;
}

// Creates a new file under a unique name next to `base` (never one already there, never
// through a link), writes and fsyncs it, so the data is on disk before the rename makes
// it the store. `created` is the name, also on failure, for the caller to remove.
bool WriteFresh(const fs::path& base, const char* tag, std::string_view text, fs::path& created, std::string& error) {
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        created = UniqueName(base, tag);
        fd = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = "cannot create " + Quoted(created) + ": " + SystemError();
        created.clear();
        return false;
    }
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    if (!ok) error = "cannot write " + Quoted(created) + ": " + SystemError();
    if (::close(fd) != 0 && ok) {
        error = "cannot write " + Quoted(created) + ": " + SystemError();
        ok = false;
    }
    return ok;
}

// Makes the rename itself durable; a failure here loses nothing that is not already safe.
void SyncDirectory(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Puts `text` at `file` in one step: a fresh file renamed over it.
bool Replace(const fs::path& file, const char* tag, std::string_view text, std::string& error) {
    fs::path temp;
    bool ok = WriteFresh(file, tag, text, temp, error);
    std::error_code ec;
    if (ok) {
        fs::rename(temp, file, ec);
        if (ec) error = "cannot replace " + Quoted(file) + ": " + ec.message();
        ok = !ec;
    }
    if (!ok && !temp.empty()) fs::remove(temp, ec);
    return ok;
}

// Moves `file` to `target` only if nothing is there: link then unlink cannot overwrite.
// `taken` tells a name already in use from a real failure, described in `error`.
bool MoveNoReplace(const fs::path& file, const fs::path& target, bool& taken, std::string& error) {
    taken = false;
    if (::link(file.c_str(), target.c_str()) == 0) {
        if (::unlink(file.c_str()) == 0) return true;
        error = SystemError();
        return false;
    }
    if (errno == EEXIST) {
        taken = true;
        return false;
    }
    std::error_code ec;  // no hard links here: check, then rename
    if (fs::exists(target, ec)) {
        taken = true;
        return false;
    }
    fs::rename(file, target, ec);
    if (ec) error = ec.message();
    return !ec;
}

}  // namespace

FilePrefs::FilePrefs(fs::path dir)
    : dir_(std::move(dir)), file_(dir_ / "prefs.json"), backup_(dir_ / "prefs.json.bak") {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) {
        Report("cannot create the preferences folder " + Quoted(dir_) + ": " + ec.message() +
               "; settings will last only for this run");
        failureReported_ = true;
    }
    Load();
}

fs::path FilePrefs::DefaultUserDir() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data && fs::path(data).is_absolute()) return fs::path(data) / "splatform";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "splatform";
    return fs::path(".") / ".splatform";
}

void FilePrefs::RemoveLeftovers() {
    std::error_code ec;
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("prefs.json.tmp-", 0) == 0 || name.rfind("prefs.json.bak.new-", 0) == 0) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

FilePrefs::Reading FilePrefs::Read(const fs::path& file) {
    Reading r;
    std::string text;
    bool missing = false;
    if (!ReadBounded(file, text, r.problem, missing)) {
        r.state = missing ? Reading::State::Missing : Reading::State::Unusable;
        return r;
    }
    PrefsText reader = PrefsText::Read(text);
    if (!reader.problem.empty()) {
        r.state = Reading::State::Unusable;
        r.problem = reader.problem;
        return r;
    }
    r.values = std::move(reader.values);
    for (const auto& [key, why] : reader.dropped) {
        if (!r.problem.empty()) r.problem += ", ";
        r.problem += KeyText(key) + " (" + why + ")";
    }
    r.state = reader.dropped.empty() ? Reading::State::Valid : Reading::State::Partial;
    return r;
}

// The store is prefs.json; the backup serves when prefs.json is missing or unusable.
// A file with some bad keys keeps its good ones: it is moved aside whole, the good values
// written back at once, and the dropped keys named. Whatever is unusable is moved aside
// and named in one line on stderr.
void FilePrefs::Load() {
    using State = Reading::State;
    Reading main = Read(file_);
    if (main.state == State::Valid) {
        values_ = std::move(main.values);
        // A run stopped between the two renames of a save leaves the backup one save
        // behind: bring it up to the file, so that it holds the newest save again.
        Reading backup = Read(backup_);
        if (backup.state != State::Valid || backup.values != values_) {
            std::string ignored;
            Replace(backup_, ".new-", Text(), ignored);
        }
        return;
    }
    if (main.state == State::Partial) {
        values_ = std::move(main.values);
        std::string line = "preferences file " + Quoted(file_) + ": dropped " + main.problem + "; " +
                           SetAside(file_) + "; every other setting is kept";
        Report(line);
        Save();
        return;
    }
    Reading backup = Read(backup_);
    std::string line;
    if (main.state == State::Unusable)
        line = "preferences file " + Quoted(file_) + " is unusable: " + main.problem + "; " +
               SetAside(file_);
    if (backup.state == State::Valid || backup.state == State::Partial) {
        values_ = std::move(backup.values);
        if (!line.empty()) line += "; using the backup " + Quoted(backup_);
        if (backup.state == State::Partial)
            line += (line.empty() ? "preferences backup " + Quoted(backup_) + ": dropped " : ", which drops ") +
                    backup.problem;
    } else if (backup.state == State::Unusable) {
        line += line.empty() ? "preferences backup " + Quoted(backup_) + " is unusable: "
                             : "; the backup " + Quoted(backup_) + " is unusable too: ";
        line += backup.problem + "; " + SetAside(backup_);
    }
    if (line.empty()) return;  // a first start: nothing stored yet
    const bool restored = backup.state == State::Valid || backup.state == State::Partial;
    if (!restored) line += "; starting from default settings";
    Report(line);
    // A damaged file set aside is written again from the backup, so two copies stand again.
    if (restored && main.state == State::Unusable) Save();
}

// Returns the words for the message; an unusable file that cannot be moved blocks saving,
// since the next save would replace it.
std::string FilePrefs::SetAside(const fs::path& file) {
    std::string stamp = UtcStamp();
    std::string error = "every name is taken";
    for (int n = 1; n < 1000; ++n) {
        fs::path target = file;
        target += ".corrupt-";
        target += stamp;
        if (n > 1) {
            target += "-";  // in two steps: GCC 12 warns falsely on "-" + std::string
            target += std::to_string(n);
        }
        bool taken = false;
        if (MoveNoReplace(file, target, taken, error)) return "the whole file is kept as " + Quoted(target);
        if (!taken) break;
    }
    saveBlocked_ = true;
    return "it could not be moved aside (" + error + "), so changes will not be saved in this run";
}

int FilePrefs::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void FilePrefs::SetInt(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    if (it == values_.end()) values_.emplace(std::string(key), value);
    else it->second = value;
    Save();
}

bool FilePrefs::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void FilePrefs::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    Save();
}

void FilePrefs::DeleteKeys(const std::vector<std::string>& keys) {
    size_t erased = 0;
    for (const std::string& key : keys) erased += values_.erase(key);
    if (erased > 0) Save();
}

void FilePrefs::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    Save();
}

// A failed save leaves the previous prefs.json in place and the new value in memory: the
// game plays on, and the next change writes the whole store again, so one that succeeds
// later (space freed, folder writable again) stores every change made meanwhile. The
// failure is reported once; further failures stay quiet until a save succeeds again.
void FilePrefs::Save() {
    if (saveBlocked_) return;
    std::string error;
    if (Write(error)) {
        failureReported_ = false;
        return;
    }
    if (failureReported_) return;
    failureReported_ = true;
    Report("cannot save preferences to " + Quoted(file_) + ": " + error +
           "; the change is kept for this run and saved with the next change that succeeds");
}

std::string FilePrefs::Text() const {
    json doc = json::object();
    for (const auto& [key, value] : values_) doc[key] = value;
    // Invalid UTF-8 in a key must not throw out of a save; it is stored replaced.
    return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// The file first, then the backup, so the backup is always a save that was complete: the
// new file is read back before it is renamed in, and only then copied to the backup (a
// copy of its own, so whatever damages one file leaves the other). A kill between the two leaves the
// file new and the backup one save behind, which the next start brings up to date.
bool FilePrefs::Write(std::string& error) {
    const std::string text = Text();
    std::error_code ec;
    fs::create_directories(dir_, ec);  // recreated if it vanished while we ran
    if (ec) {
        error = "cannot create the folder: " + ec.message();
        return false;
    }
    fs::path temp;
    bool ok = WriteFresh(file_, ".tmp-", text, temp, error);
    if (ok) {
        const Reading back = Read(temp);
        ok = back.state == Reading::State::Valid && back.values == values_;
        if (!ok) error = Quoted(temp) + " does not read back" + (back.problem.empty() ? "" : " (" + back.problem + ")");
    }
    if (ok) {
        fs::rename(temp, file_, ec);
        if (ec) error = "cannot replace the file: " + ec.message();
        ok = !ec;
    }
    if (!ok) {
        if (!temp.empty()) fs::remove(temp, ec);
        return false;
    }
    SyncDirectory(dir_);
    std::string backupError;
    if (Replace(backup_, ".new-", text, backupError)) {
        SyncDirectory(dir_);
        backupReported_ = false;
    } else if (!backupReported_) {
        backupReported_ = true;
        Report("cannot keep the preferences backup: " + backupError + "; " + Quoted(file_) +
               " itself is saved");
    }
    return true;
}

}  // namespace engine
