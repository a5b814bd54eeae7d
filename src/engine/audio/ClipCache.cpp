/*
 * Turns a content path into a clip, reading the file's headers only when no entry matches its
 * present size and write time. The path and file checks run before the lock is taken. Lookup,
 * reading and storing share one lock, so two threads asking for the same new file read it once.
 */
#include "engine/audio/ClipCache.h"

#include <algorithm>

#include "engine/audio/ClipFileReader.h"
#include "engine/content/ContentError.h"
#include "engine/content/internal/ContentPath.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& file, const std::string& what) { throw ContentError(file + ": " + what); }

}  // namespace

ClipCache& ClipCache::Shared() {
    static ClipCache cache;
    return cache;
}

AudioClipRef ClipCache::Get(const fs::path& contentRoot, std::string_view relative) {
    const std::string rel(relative);
    if (!contentpath::IsPlainResourcePath(rel)) Fail(rel, "expected a sound path under the content folder");
    const fs::path file = fs::absolute(contentRoot / rel).lexically_normal();
    std::error_code ec;
    Entry now;
    now.bytes = fs::file_size(file, ec);
    // Skipped after a failed size query, since a successful call would clear the error tested
    // next.
    if (!ec) now.time = fs::last_write_time(file, ec);
    if (ec || !fs::is_regular_file(file, ec)) Fail(rel, "sound clip not found");
    if (!contentpath::LiesUnder(contentRoot, file)) Fail(rel, "the sound clip lies outside the content folder");
    // The key is the absolute path, so equal relative names under two content roots get separate
    // entries.
    const std::string key = file.string();

    std::lock_guard lock(mutex_);
    if (auto it = entries_.find(key); it != entries_.end())
        if (it->second.bytes == now.bytes && it->second.time == now.time) return it->second.clip;
    try {
        auto clip = std::make_shared<AudioClip>(ClipFileReader::Read(file));
        clip->path = rel;
        now.clip = std::move(clip);
    } catch (const ClipFileReader::Error& e) {
        Fail(rel, e.what());
    }
    // Reached only after a successful read: a failed one throws and leaves the old entry.
    // Replacing an entry does not disturb holders of the earlier clip, which they share.
    entries_[key] = now;
    return now.clip;
}

size_t ClipCache::Size() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

}  // namespace engine
