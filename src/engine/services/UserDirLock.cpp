/*
 * Holds an exclusive flock for the object's lifetime: fd_ is the open lock file while held and -1
 * otherwise.
 */
#include "engine/services/UserDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

UserDirLock::UserDirLock(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path file = dir / "instance.lock";
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0) return;
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
    // Read errno before close, which may overwrite it.
    const bool busy = errno == EWOULDBLOCK;
    ::close(fd_);
    // A throwing constructor never runs its destructor, so the descriptor is already closed by
    // hand here.
    fd_ = -1;
    if (busy)
        throw Busy("the user folder '" + dir.string() +
                   "' is in use by another copy of the game; close that one first, or give this one its own --user-dir");
}

UserDirLock::~UserDirLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
