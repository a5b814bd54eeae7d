// SPDX-License-Identifier: MIT
#pragma once
#include <filesystem>
#include <string>

#include "engine/content/ResourceCache.h"
#include "engine/render/Sprite.h"

namespace engine {

// Sprite metadata by path: the authored size from the SVG's width/height (or viewBox) or
// the PNG header, and the pivot and pixels-per-unit from an optional sidecar file next to
// the image (sprites/door.svg -> sprites/door.json):
//   { "pivot": [0.5, 0], "pixelsPerUnit": 128 }
// Pixels are not read here: the renderer rasterises at the size it draws. The content
// loader keeps what was read (ContentLoader::Cache<Sprite>()); the image and its sidecar
// are both stamped, so an edit of either is read again.
//
// Errors name the file when it is missing, outside the root, not an SVG or PNG, has no
// size, or its sidecar is broken.
template <>
struct ResourceReader<Sprite> {
    static FileStamp Stamp(const std::filesystem::path& root, const std::string& relative);
    static SpriteRef Read(const std::filesystem::path& root, const std::string& relative, const FileStamp& stamp);
};

}  // namespace engine
