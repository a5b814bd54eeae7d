// SPDX-License-Identifier: MIT
#include "engine/services/UserDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace engine {

namespace {

// Takes an exclusive flock on a file in the user folder and holds it through the open descriptor
// fd_ for the object's lifetime. The constructor ends holding the lock, without it when the folder
// cannot be written, or by throwing a message for the player that WhatIsThere helps to word.
std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// What stands at the lock's name when it cannot be opened, in words.
std::string WhatIsThere(const std::filesystem::path& file, int openErrno) {
    struct stat st {};
    // lstat does not follow links, so a link is reported as itself and not as its target.
    if (::lstat(file.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) return "is a symbolic link";
        if (S_ISDIR(st.st_mode)) return "is a folder";
        if (!S_ISREG(st.st_mode)) return "is not a regular file";
        if (st.st_uid != ::geteuid())
            return "belongs to another user (uid " + std::to_string(st.st_uid) + ") and cannot be opened (" +
                   std::strerror(openErrno) + ")";
    }
    return std::string("cannot be opened (") + std::strerror(openErrno) + ")";
}

}  // namespace

UserDirLock::UserDirLock(const std::filesystem::path& dir) {
    std::error_code ec;
    // An error is not examined here; if the folder is missing, the open below fails and the access
    // test decides.
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path file = dir / "instance.lock";
    // O_NOFOLLOW makes a link at this name fail, and O_CLOEXEC keeps programs started later from
    // inheriting the descriptor and with it the lock.
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        // Saved at once, since access may overwrite errno.
        const int openErrno = errno;
        // Nothing can be saved in a folder that cannot be written: play on without the lock.
        if (::access(dir.c_str(), W_OK | X_OK) != 0) return;
        throw Refused("cannot lock the user folder " + Quoted(dir) + ": " + Quoted(file) + " " +
                      WhatIsThere(file, openErrno) +
                      "; remove it (the game makes it again), or give this copy its own --user-dir");
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd_);
        // The destructor does not run when a constructor throws, so each failing path closes the
        // descriptor itself.
        fd_ = -1;
        throw Refused("cannot lock the user folder " + Quoted(dir) + ": " + Quoted(file) +
                      " is not a regular file; remove it (the game makes it again), or give this copy its own --user-dir");
    }
    // LOCK_NB returns at once with EWOULDBLOCK when another holder exists, instead of waiting for
    // it to quit.
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
    const int lockErrno = errno;
    ::close(fd_);
    fd_ = -1;
    if (lockErrno == EWOULDBLOCK)
        throw Busy("the user folder " + Quoted(dir) +
                   " is in use by another copy of the game; close that one first, or give this one its own --user-dir");
    throw Refused("cannot lock the user folder " + Quoted(dir) + ": " + Quoted(file) + " refuses a lock (" +
                  std::strerror(lockErrno) + "); use a folder on a local disk with --user-dir");
}

UserDirLock::~UserDirLock() {
    // Closing the descriptor releases the lock; the file itself stays for the next run.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
