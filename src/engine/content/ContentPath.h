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

// How file labels in messages start: the content folder's own name ("content").
std::string RootLabel(const std::filesystem::path& root);

}  // namespace engine::contentpath
