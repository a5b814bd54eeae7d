// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::contentpath {

// A scene or template name: segments of letters, digits, '_' and '-', joined by '/'
// (subfolders). Nothing else, so a name can never leave the content folder.
bool IsPlainName(std::string_view name);

// A resource path under the content root ("sprites/door.svg"): like a plain name, and
// '.' inside a segment, but no "." or ".." segment.
bool IsPlainResourcePath(std::string_view path);

// Whether `file`, with every symlink followed, lies strictly under `root`. What a
// resource path names may still be a link that leads out of the content folder.
bool LiesUnder(const std::filesystem::path& root, const std::filesystem::path& file);

// The most a content file may hold: scenes, templates, pictures and texts are a few
// hundred kilobytes at most, and a file far past that is not content.
inline constexpr std::size_t kMaxContentFileBytes = 16u << 20;

// Reads a content file whole, or its first `head` bytes when `head` is not 0. The file must
// lie inside `root` with every link followed, be a regular file, and hold at most
// kMaxContentFileBytes (a head may come from a larger one). It is opened without
// blocking and without following a link at its own name once checked, so a FIFO or a
// device is refused, never waited on or read. Throws ContentError "label: what is wrong".
std::string ReadFile(const std::filesystem::path& root, const std::filesystem::path& file, const std::string& label,
                     std::size_t head = 0);

// How file labels in messages start: the content folder's own name ("content").
std::string RootLabel(const std::filesystem::path& root);

}  // namespace engine::contentpath
