// SPDX-License-Identifier: MIT
#pragma once
#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/content/ResourceCache.h"

namespace engine {

// Sound clips by path under the content root, headers only (see ClipFileReader). The
// content loader keeps what was read (ContentLoader::Cache<AudioClip>()): the same file
// gives the same AudioClipRef, so a mixer can key its decoded samples on it.
//
// Errors name the file when it is missing, leaves the root, or is not a readable WAV or Ogg.
template <>
struct ResourceReader<AudioClip> {
    static FileStamp Stamp(const std::filesystem::path& root, const std::string& relative);
    static AudioClipRef Read(const std::filesystem::path& root, const std::string& relative, const FileStamp& stamp);
};

}  // namespace engine
