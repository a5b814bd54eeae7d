// SPDX-License-Identifier: MIT
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Prefs.h"

namespace engine {

// The player's preferences on disk: `dir/prefs.json`, one JSON object of 32-bit integers
// (`{"LAST_OPENED_LEVEL": 3}`), read once at construction and rewritten whole on every
// change. The rewrite is atomic (a temporary file of its own, created new, fsync, rename),
// and once the new file reads back it is copied to `prefs.json.bak`, so the backup holds
// the newest save: a crash or a kill at any moment leaves either the old or the new
// values, a reader sees one or the other whole, and a damaged file falls back to the last
// save. A file that cannot be used is moved aside, never overwritten, and reported once
// on standard error; one with some bad values (NaN, a string, a deep array) keeps the
// other keys. Files are read without following links, at most kMaxBytes.
//
// One process per folder: the app holds a UserDirLock, since two stores rewriting the
// whole file would each drop the other's changes.
class FilePrefs : public Prefs {
public:
    explicit FilePrefs(std::filesystem::path dir);

    // Where the game keeps per-user files: $XDG_DATA_HOME/splatform, else
    // $HOME/.local/share/splatform, else ./.splatform.
    static std::filesystem::path DefaultUserDir();

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteKeys(const std::vector<std::string>& keys) override;
    void DeleteAll() override;
    bool SaveFailing() const override { return saveBlocked_ || failureReported_; }

    const std::filesystem::path& FilePath() const { return file_; }
    // Removes temporary files a killed run left; only for the folder's lock holder.
    void RemoveLeftovers();

    static constexpr size_t kMaxBytes = 1u << 20;

private:
    using Values = std::map<std::string, int, std::less<>>;
    struct Reading {
        enum class State { Missing, Valid, Partial, Unusable } state = State::Missing;
        Values values;
        std::string problem;  // what is wrong with an unusable file, or the keys dropped
    };

    static Reading Read(const std::filesystem::path& file);
    void Load();
    std::string SetAside(const std::filesystem::path& file);
    void Save();
    bool Write(std::string& error);
    std::string Text() const;

    std::filesystem::path dir_;
    std::filesystem::path file_;
    std::filesystem::path backup_;
    Values values_;
    bool saveBlocked_ = false;      // an unusable file could not be moved aside
    bool failureReported_ = false;  // quiet until a write succeeds again
    bool backupReported_ = false;   // the same for the backup
};

}  // namespace engine
