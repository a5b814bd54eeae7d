// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace engine {

// The size and modification time of each file a resource was read from, to tell whether
// the files have changed since.
struct FileStamp {
    struct File {
        std::uintmax_t bytes = 0;
        std::filesystem::file_time_type time{};
        bool operator==(const File&) const = default;
    };
    std::vector<File> files;

    // Appends `p`'s size and time; false, and an entry of 0 bytes and no time, when it
    // cannot be read (a missing file).
    bool Add(const std::filesystem::path& p) {
        std::error_code ec;
        File f;
        f.bytes = std::filesystem::file_size(p, ec);
        if (!ec) f.time = std::filesystem::last_write_time(p, ec);
        if (ec) f = {};
        files.push_back(f);
        return !ec;
    }
    bool operator==(const FileStamp&) const = default;
};

// How one kind of resource is read from the content folder. The subsystem that owns the
// kind specialises it, next to its reading code (sprites: render/SpriteResource.h, sound
// clips: audio/ClipResource.h):
//
//   static FileStamp Stamp(const std::filesystem::path& root, const std::string& relative);
//       checks `relative` and stamps the files the resource is read from; throws
//       ContentError naming the file when there is no such resource;
//   static std::shared_ptr<const T> Read(const std::filesystem::path& root,
//                                        const std::string& relative, const FileStamp& stamp);
//       reads it; throws ContentError naming the file when it is broken.
template <class T>
struct ResourceReader;

// Resources of one kind by their path under the content folder ("sprites/door.svg"). The
// content loader owns one per kind (ContentLoader::Cache<T>()), so a run reads each file
// once and the same path gives the same shared value, while each engine keeps its own.
//
// Thread-safe: scenes are prepared on a worker thread. Entries are checked against their
// files' stamps at every look-up, so an edited file is read again and the cache never
// hides what is on disk; a value already handed out keeps what it was read with.
template <class T>
class ResourceCache {
public:
    using Handle = std::shared_ptr<const T>;

    explicit ResourceCache(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {}
    ResourceCache(const ResourceCache&) = delete;
    ResourceCache& operator=(const ResourceCache&) = delete;

    // Throws ContentError naming the file when it is missing, outside the content folder
    // or broken.
    Handle Get(std::string_view relative) {
        const std::string rel(relative);
        const FileStamp now = ResourceReader<T>::Stamp(root_, rel);
        // Read under the lock: two threads asking for one new file get one value.
        std::lock_guard lock(mutex_);
        if (auto it = entries_.find(rel); it != entries_.end() && it->second.stamp == now) return it->second.value;
        Handle value = ResourceReader<T>::Read(root_, rel, now);
        entries_[rel] = Entry{value, now};
        return value;
    }

    std::size_t Size() const {
        std::lock_guard lock(mutex_);
        return entries_.size();
    }

    const std::filesystem::path& Root() const { return root_; }

private:
    struct Entry {
        Handle value;
        FileStamp stamp;
    };
    const std::filesystem::path root_;
    mutable std::mutex mutex_;
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
