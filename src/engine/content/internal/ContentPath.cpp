/*
 * Checks the names and paths that content files may use, and builds the folder label for messages.
 * The name checks look at the text alone, while LiesUnder asks the file system.
 */
#include "engine/content/internal/ContentPath.h"

#include <algorithm>

namespace engine::contentpath {

namespace {

bool IsNameChar(char c, bool allowDot) {
    const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    return letterOrDigit || c == '_' || c == '-' || (allowDot && c == '.');
}

bool IsPlainPath(std::string_view path, bool allowDot) {
    if (path.empty()) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        const std::string_view segment = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        // An empty segment comes from a leading, trailing or doubled slash, so "/a", "a/" and
        // "a//b" are refused.
        if (segment.empty() || segment == "." || segment == "..") return false;
        for (char c : segment)
            if (!IsNameChar(c, allowDot)) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

}  // namespace

bool IsPlainName(std::string_view name) { return IsPlainPath(name, false); }

bool IsPlainResourcePath(std::string_view path) { return IsPlainPath(path, true); }

std::string RootLabel(const std::filesystem::path& root) {
    std::filesystem::path p = root.lexically_normal();
    // "game/content/" has an empty last part, so its parent "game/content" gives "content". A bare
    // "." or "/" leaves no usable name and gets the fixed label.
    if (p.filename().empty()) p = p.parent_path();
    const std::string name = p.filename().string();
    return name.empty() || name == "." ? std::string("content") : name;
}

bool LiesUnder(const std::filesystem::path& root, const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path r = std::filesystem::weakly_canonical(root, ec);
    if (ec) return false;
    const std::filesystem::path f = std::filesystem::weakly_canonical(file, ec);
    if (ec) return false;
    // Compares whole path parts, so "content2/a" is not under "content". The root itself is
    // refused, as nothing of `f` is left over.
    auto [a, b] = std::mismatch(r.begin(), r.end(), f.begin(), f.end());
    return a == r.end() && b != f.end();
}

}  // namespace engine::contentpath
