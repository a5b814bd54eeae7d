#pragma once
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

namespace engine {

// Sprite metadata by path: the authored size from the SVG's width/height (or viewBox) or
// the PNG header, and the pivot and pixels-per-unit from an optional sidecar file next to
// the image (sprites/door.svg -> sprites/door.json):
//   { "pivot": [0.5, 0], "pixelsPerUnit": 128 }
// Pixels are not read here: the renderer rasterises at the size it draws.
//
// Thread-safe: scenes are prepared on a worker thread. One cache serves the whole process;
// entries are checked against the file's size and time, so an edited file is read again
// and the cache never hides what is on disk.
class SpriteCache {
public:
    static SpriteCache& Shared();

    // `relative` is a path under `contentRoot` ("sprites/player/idle.svg"). Throws
    // ContentError naming the file when it is missing, outside the root, not an SVG or PNG,
    // has no size, or its sidecar is broken. The same file gives the same SpriteRef.
    SpriteRef Get(const std::filesystem::path& contentRoot, std::string_view relative);

    size_t Size() const;

private:
    struct Entry {
        SpriteRef sprite;
        std::uintmax_t imageBytes = 0, sidecarBytes = 0;
        std::filesystem::file_time_type imageTime{}, sidecarTime{};
    };
    SpriteRef Load(const std::filesystem::path& root, const std::string& relative, Entry& stamp) const;

    mutable std::mutex mutex_;
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
