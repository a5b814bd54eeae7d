#pragma once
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

// How file labels in messages start: the content folder's own name ("content").
std::string RootLabel(const std::filesystem::path& root);

}  // namespace engine::contentpath
