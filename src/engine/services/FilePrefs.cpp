#include "engine/services/FilePrefs.h"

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

// Reads the store's JSON without building it: the top object's 32-bit integers are kept,
// any other value drops its key (named with the reason), and nesting deeper than kMaxDepth
// stops the reading, so no deep value is ever built or walked.
class PrefsReader : public json::json_sax_t {
public:
    std::map<std::string, int, std::less<>> values;
    std::vector<std::pair<std::string, std::string>> dropped;  // key, why
    std::string problem;                                       // the whole file is unusable

    bool null() override { return Scalar("null", "null"); }
    bool boolean(bool v) override { return Scalar(v ? "true" : "false", "boolean"); }
    bool number_integer(number_integer_t v) override { return Integer(v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max(), v); }
    bool number_unsigned(number_unsigned_t v) override {
        return Integer(v <= number_unsigned_t(std::numeric_limits<int>::max()), static_cast<long long>(v));
    }
    bool number_float(number_float_t, const string_t& text) override { return Scalar(text, "number"); }
    bool string(string_t& v) override { return Scalar(json(v).dump(-1, ' ', false, json::error_handler_t::replace), "string"); }
    bool binary(binary_t&) override { return Scalar("binary", "binary"); }
    bool start_object(std::size_t) override { return Open("an object"); }
    bool key(string_t& k) override {
        if (depth_ == 1) key_ = k;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open("an array"); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        if (problem.empty()) problem = "it is not valid JSON";
        return false;
    }

private:
    bool Integer(bool fits, long long v) {
        if (depth_ != 1) return Scalar("", "number");
        if (!fits) return Drop("out of 32-bit range");
        values[key_] = int(v);
        std::erase_if(dropped, [&](auto& d) { return d.first == key_; });
        return true;
    }
    bool Scalar(const std::string& shown, const char* kind) {
        if (depth_ == 0) {
            problem = std::string("it is a JSON ") + kind + ", not an object";
            return false;
        }
        if (depth_ == 1) return Drop((shown.size() <= 24 ? shown : std::string("a long ") + kind) + ", not an integer");
        return true;
    }
    bool Open(const char* kind) {
        if (depth_ == 0 && kind[3] == 'a') {  // "an array"
            problem = "it is a JSON array, not an object";
            return false;
        }
        if (depth_ == 1) Drop(std::string(kind) + ", not an integer");
        if (++depth_ > FilePrefs::kMaxDepth) {
            problem = "it nests deeper than " + std::to_string(FilePrefs::kMaxDepth) + " levels";
            return false;
        }
        return true;
    }
    bool Close() {
        --depth_;
        return true;
    }
    bool Drop(const std::string& why) {
        values.erase(key_);
        std::erase_if(dropped, [&](auto& d) { return d.first == key_; });  // the last one counts
        dropped.emplace_back(key_, why);
        return true;
    }

    int depth_ = 0;
    std::string key_;
};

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
bool WriteFresh(const fs::path& base, std::string_view text, fs::path& created, std::string& error) {
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        created = UniqueName(base, ".tmp-");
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

// The backup is a hard link to the current file, placed by rename: `file` is never absent
// and `backup` is replaced in one step, so no moment leaves fewer readable copies.
// Filesystems without hard links get a copy instead.
bool KeepBackup(const fs::path& file, const fs::path& backup, std::string& error) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return true;  // first write, or the old file was moved aside
    const fs::path fresh = UniqueName(backup, ".new-");
    fs::create_hard_link(file, fresh, ec);
    if (ec) fs::copy_file(file, fresh, fs::copy_options::none, ec);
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
    PrefsReader reader;
    json::sax_parse(text, &reader, json::input_format_t::json, false);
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
    if (backup.state != State::Valid && backup.state != State::Partial) line += "; starting from default settings";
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
    fs::path temp;
    bool ok = WriteFresh(file_, text, temp, error) && KeepBackup(file_, backup_, error);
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
    return true;
}

}  // namespace engine
