#include "engine/services/FilePrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>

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

bool ReadWhole(const fs::path& file, std::string& text, std::string& problem) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "it cannot be read (" + SystemError() + ")";
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        problem = "it cannot be read (" + SystemError() + ")";
        return false;
    }
    return true;
}

// The value must fit the int the game asks for; nlohmann keeps large positives unsigned.
bool FitsInt(const json& v) {
    if (v.is_number_unsigned())
        return v.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max());
    auto n = v.get<std::int64_t>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}

// A bad value as the message shows it: itself when short, else its kind.
std::string Shown(const json& v) {
    std::string text = v.dump(-1, ' ', false, json::error_handler_t::replace);
    return text.size() <= 24 ? text : std::string("a long ") + v.type_name();
}

// Empty when the document is a usable store; otherwise what is wrong with it.
std::string Decode(const std::string& text, std::map<std::string, int, std::less<>>& values) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) return "it is not valid JSON";
    if (!doc.is_object()) return std::string("it is a JSON ") + doc.type_name() + ", not an object";
    for (const auto& [key, v] : doc.items()) {
        if (!v.is_number_integer())
            return "the value of " + KeyText(key) + " is " + Shown(v) + ", not an integer";
        if (!FitsInt(v)) return "the value of " + KeyText(key) + " is out of 32-bit range";
        values[key] = v.get<int>();
    }
    return {};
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

// Writes and fsyncs, so the data is on disk before the rename makes it the store.
bool WriteSynced(const fs::path& file, std::string_view text, std::string& error) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + Quoted(file) + ": " + SystemError();
        return false;
    }
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    if (!ok) error = "cannot write " + Quoted(file) + ": " + SystemError();
    if (::close(fd) != 0 && ok) {
        error = "cannot write " + Quoted(file) + ": " + SystemError();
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

// The backup is a hard link to the current file, placed by rename: `file` is never absent
// and `backup` is replaced in one step, so no moment leaves fewer readable copies.
// Filesystems without hard links get a copy instead.
bool KeepBackup(const fs::path& file, const fs::path& backup, std::string& error) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return true;  // first write, or the old file was moved aside
    fs::path fresh = backup;
    fresh += ".new";
    fs::remove(fresh, ec);
    fs::create_hard_link(file, fresh, ec);
    if (ec) fs::copy_file(file, fresh, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(fresh, backup, ec);
    if (ec) {
        error = "cannot keep the backup " + Quoted(backup) + ": " + ec.message();
        fs::remove(fresh, ec);
        return false;
    }
    fs::remove(fresh, ec);  // left behind when backup and file were already one inode
    return true;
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
    : dir_(std::move(dir)),
      file_(dir_ / "prefs.json"),
      backup_(dir_ / "prefs.json.bak"),
      temp_(dir_ / "prefs.json.tmp") {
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

FilePrefs::Reading FilePrefs::Read(const fs::path& file) {
    Reading r;
    std::error_code ec;
    auto status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found) return r;
    r.state = Reading::State::Unusable;
    std::string text;
    if (status.type() != fs::file_type::regular) {
        r.problem = "it is not a regular file";
    } else if (ReadWhole(file, text, r.problem)) {
        r.problem = Decode(text, r.values);
        if (r.problem.empty()) r.state = Reading::State::Valid;
    }
    if (r.state != Reading::State::Valid) r.values.clear();
    return r;
}

// The store is prefs.json; the backup serves when prefs.json is missing or unusable.
// Whatever is unusable is moved aside and named in one line on stderr.
void FilePrefs::Load() {
    using State = Reading::State;
    Reading main = Read(file_);
    if (main.state == State::Valid) {
        values_ = std::move(main.values);
        return;
    }
    Reading backup = Read(backup_);
    std::string line;
    if (main.state == State::Unusable)
        line = "preferences file " + Quoted(file_) + " is unusable: " + main.problem + "; " +
               SetAside(file_);
    if (backup.state == State::Valid) {
        values_ = std::move(backup.values);
        if (!line.empty()) line += "; using the backup " + Quoted(backup_);
    } else if (backup.state == State::Unusable) {
        line += line.empty() ? "preferences backup " + Quoted(backup_) + " is unusable: "
                             : "; the backup " + Quoted(backup_) + " is unusable too: ";
        line += backup.problem + "; " + SetAside(backup_);
    }
    if (line.empty()) return;  // a first start: nothing stored yet
    if (backup.state != State::Valid) line += "; starting from default settings";
    Report(line);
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
        if (MoveNoReplace(file, target, taken, error)) return "kept as " + Quoted(target);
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
    std::error_code ec;
    fs::remove(temp_, ec);
    if (failureReported_) return;
    failureReported_ = true;
    Report("cannot save preferences to " + Quoted(file_) + ": " + error +
           "; the change is kept for this run and saved with the next change that succeeds");
}

bool FilePrefs::Write(std::string& error) const {
    json doc = json::object();
    for (const auto& [key, value] : values_) doc[key] = value;
    // Invalid UTF-8 in a key must not throw out of a save; it is stored replaced.
    std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";

    std::error_code ec;
    fs::create_directories(dir_, ec);  // recreated if it vanished while we ran
    if (ec) {
        error = "cannot create the folder: " + ec.message();
        return false;
    }
    if (!WriteSynced(temp_, text, error) || !KeepBackup(file_, backup_, error)) return false;
    fs::rename(temp_, file_, ec);
    if (ec) {
        error = "cannot replace the file: " + ec.message();
        return false;
    }
    SyncDirectory(dir_);
    return true;
}

}  // namespace engine
