#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// Sound clips by path under the content root, read once (headers only: see
// ClipFileReader). The same file gives the same AudioClipRef, so a mixer can key its
// decoded samples on it.
//
// Thread-safe: scenes are prepared on a worker thread. One cache serves the whole process,
// like the sprite cache; entries are checked against the file's size and time, so an
// edited file is read again and the cache never hides what is on disk.
class ClipCache {
public:
    static ClipCache& Shared();

    // `relative` is a path under `contentRoot` ("sounds/jump.wav"). Throws ContentError
    // naming the file when it is missing, leaves the root, or is not a readable WAV or Ogg.
    AudioClipRef Get(const std::filesystem::path& contentRoot, std::string_view relative);

    size_t Size() const;

private:
    struct Entry {
        AudioClipRef clip;
        std::uintmax_t bytes = 0;
        std::filesystem::file_time_type time{};
    };

    mutable std::mutex mutex_;
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
