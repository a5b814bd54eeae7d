// SPDX-License-Identifier: MIT
#pragma once
#include <filesystem>
#include <stdexcept>

namespace engine {

// Keeps a second copy of the game off a user folder while this one runs: preferences are
// rewritten whole, so two copies would each undo the other's progress. The lock is an
// flock on `dir/instance.lock`, which the system drops when the process ends, however it
// ends. A folder this process cannot write at all (read-only) is used without it: nothing
// can be saved there, so nothing can be undone. A folder that can be written but whose
// lock cannot be taken is refused: playing on would save without the lock.
class UserDirLock {
public:
    // Why the folder cannot be used, as one line that says what to do.
    class Refused : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    // Another process holds the lock.
    class Busy : public Refused {
    public:
        using Refused::Refused;
    };

    // Throws Busy, naming the folder, when another process holds it; Refused when the lock
    // file is in the way (a folder, a link, a file of another user).
    explicit UserDirLock(const std::filesystem::path& dir);
    ~UserDirLock();
    UserDirLock(const UserDirLock&) = delete;
    UserDirLock& operator=(const UserDirLock&) = delete;

    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace engine
