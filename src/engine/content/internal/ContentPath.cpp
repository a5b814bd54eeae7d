// SPDX-License-Identifier: MIT
#include "engine/content/internal/ContentPath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/ContentError.h"

namespace engine::contentpath {

namespace {

// Spelled-out ASCII ranges keep the answer independent of the locale; bytes of non-ASCII
// characters are refused.
bool IsNameChar(char c, bool allowDot) {
    const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    return letterOrDigit || c == '_' || c == '-' || (allowDot && c == '.');
}

// Checks the text segment by segment without touching the disk. Empty segments are refused, which
// rules out "/a", "a//b" and "a/": for the last, start becomes 2, the text's length, and the
// remaining segment is empty.
bool IsPlainPath(std::string_view path, bool allowDot) {
    if (path.empty()) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        const std::string_view segment = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        for (char c : segment)
            if (!IsNameChar(c, allowDot)) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

}  // namespace

// With dots disallowed, "menu/door" passes and "door.svg" does not.
bool IsPlainName(std::string_view name) { return IsPlainPath(name, false); }

bool IsPlainResourcePath(std::string_view path) { return IsPlainPath(path, true); }

std::string RootLabel(const std::filesystem::path& root) {
    std::filesystem::path p = root.lexically_normal();
    // A trailing slash leaves an empty file name, so "game/data/" steps back to "game/data" and
    // gives "data". For "/" the name stays empty and the fallback is used.
    if (p.filename().empty()) p = p.parent_path();
    const std::string name = p.filename().string();
    return name.empty() || name == "." ? std::string("content") : name;
}

// Compares whole path components after resolving links, so "/x/content2" is not under
// "/x/content". The root itself does not count as under it, and an error in resolving either path
// gives false.
bool LiesUnder(const std::filesystem::path& root, const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path r = std::filesystem::weakly_canonical(root, ec);
    if (ec) return false;
    const std::filesystem::path f = std::filesystem::weakly_canonical(file, ec);
    if (ec) return false;
    auto [a, b] = std::mismatch(r.begin(), r.end(), f.begin(), f.end());
    return a == r.end() && b != f.end();
}

// A nonzero `head` returns at most that many bytes and skips the size cap; 0 means the whole file.
// Failures throw ContentError starting with `label`.
std::string ReadFile(const std::filesystem::path& root, const std::filesystem::path& file, const std::string& label,
                     std::size_t head) {
    auto fail = [&](const std::string& what) -> std::string { throw ContentError(label + ": " + what); };
    std::error_code ec;
    // Every link followed once, here: what is opened is the very file that was checked.
    const std::filesystem::path real = std::filesystem::canonical(file, ec);
    if (ec) return fail("cannot be read (" + ec.message() + ")");
    if (!LiesUnder(root, real)) return fail("leads outside the content folder");
    // O_NONBLOCK keeps the open from waiting for a writer if the path is a FIFO; O_NOFOLLOW
    // refuses a last component that has become a link since it was resolved.
    const int fd = ::open(real.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0) return fail(std::string("cannot be read (") + std::strerror(errno) + ")");
    struct stat st {};
    // Failures from here on are collected rather than thrown at once, so that the descriptor is
    // closed first.
    std::string problem;
    // Asks the open descriptor, not the path, so the type and size belong to the file that will be
    // read.
    if (::fstat(fd, &st) != 0) problem = std::string("cannot be read (") + std::strerror(errno) + ")";
    else if (S_ISDIR(st.st_mode)) problem = "is a folder, not a file";
    else if (!S_ISREG(st.st_mode)) problem = "is not a regular file (a device, a FIFO or a socket)";
    else if (head == 0 && std::uintmax_t(st.st_size) > kMaxContentFileBytes)
        problem = "is " + std::to_string(st.st_size) + " bytes, more than a content file may hold (" +
                  std::to_string(kMaxContentFileBytes) + ")";
    // A whole file is read one byte past the cap, to tell one that grew meanwhile.
    const std::size_t limit = head ? head : kMaxContentFileBytes + 1;
    std::string text;
    char buf[65536];
    // A read may return fewer bytes than asked for, so it repeats until the limit or the end of
    // the file (0); an interrupted call is retried.
    while (problem.empty() && text.size() < limit) {
        const ssize_t n = ::read(fd, buf, std::min(sizeof buf, limit - text.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) problem = std::string("cannot be read (") + std::strerror(errno) + ")";
        if (n <= 0) break;
        text.append(buf, std::size_t(n));
    }
    ::close(fd);
    if (problem.empty() && !head && text.size() > kMaxContentFileBytes)  // grew while it was read
        problem = "is more than a content file may hold (" + std::to_string(kMaxContentFileBytes) + " bytes)";
    if (!problem.empty()) return fail(problem);
    return text;
}

}  // namespace engine::contentpath
