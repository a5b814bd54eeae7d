// SPDX-License-Identifier: MIT
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Engine;

// Content resources by path, the way the game names them: "LevelHints/7/Title" or
// "translates", without an extension. The root is the content directory itself (the one
// holding scenes/, templates/, LevelHints/ ...). Nothing outside the root is ever served.
class Resources {
public:
    explicit Resources(std::filesystem::path root);
    // The resources of an engine's content (EngineContent).
    static Resources& Of(Engine& engine);
    const std::filesystem::path& Root() const { return root_; }

    // "LevelHints/7/Title" finds LevelHints/7/Title.txt (or .xml, .png ... whatever the
    // extension); an exact file name match wins; of several candidates the first in sorted
    // order. A path that leaves the root (absolute, "..", a symlink escaping) is refused.
    std::optional<std::filesystem::path> Resolve(std::string_view path) const;
    // The whole file, bytes as they are; nullopt when missing or refused. A file that is
    // there but cannot be read (larger than a content file may be, gone or changed into a
    // FIFO since it was found) throws ContentError naming it.
    std::optional<std::string> LoadText(std::string_view path) const;

private:
    bool Contains(const std::filesystem::path& candidate) const;

    std::filesystem::path root_;
};

}  // namespace engine
