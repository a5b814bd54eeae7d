// SPDX-License-Identifier: MIT
#include "engine/content/Resources.h"

#include "engine/content/internal/ContentPath.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace fs = std::filesystem;

namespace {

// The lexical checks: a relative path of plain names. ".." is refused outright rather
// than resolved, even when it would stay inside, so a request never walks upwards.
std::optional<fs::path> CheckedRelative(std::string_view text) {
    if (text.empty() || text.find('\0') != std::string_view::npos) return std::nullopt;
    fs::path path(text);
    if (path.is_absolute() || path.has_root_path()) return std::nullopt;
    for (const auto& part : path)
        if (part == "..") return std::nullopt;
    path = path.lexically_normal();
    if (!path.has_filename() || path.filename() == ".") return std::nullopt;
    return path;
}

bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Files in `dir` named `stem` plus one extension, in sorted order.
std::vector<fs::path> ByStem(const fs::path& dir, const fs::path& stem) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.stem() == stem && p.has_extension() && IsFile(p)) found.push_back(p);
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

Resources::Resources(fs::path root) : root_(std::move(root)) {}

std::optional<fs::path> Resources::Resolve(std::string_view text) const {
    auto relative = CheckedRelative(text);
    if (!relative) return std::nullopt;
    fs::path exact = root_ / *relative;
    if (IsFile(exact)) return Contains(exact) ? std::optional(exact) : std::nullopt;
    for (const auto& candidate : ByStem(exact.parent_path(), exact.filename()))
        if (Contains(candidate)) return candidate;
    return std::nullopt;
}

bool Resources::Contains(const fs::path& candidate) const { return contentpath::LiesUnder(root_, candidate); }

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    auto file = Resolve(path);
    if (!file) return std::nullopt;
    return contentpath::ReadFile(
        root_, *file, contentpath::RootLabel(root_) + "/" + file->lexically_relative(root_).generic_string());
}

}  // namespace engine
