#pragma once
#include <filesystem>
#include <stdexcept>

namespace engine {

// Keeps a second copy of the game off a user folder while this one runs: preferences are
// rewritten whole, so two copies would each undo the other's progress. The lock is an
// flock on `dir/instance.lock`, which the system drops when the process ends, however it
// ends. A folder where the lock file cannot be made (read-only) is used without it.
class UserDirLock {
public:
    class Busy : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Throws Busy, naming the folder, when another process holds it.
    explicit UserDirLock(const std::filesystem::path& dir);
    ~UserDirLock();
    UserDirLock(const UserDirLock&) = delete;
    UserDirLock& operator=(const UserDirLock&) = delete;

    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace engine
