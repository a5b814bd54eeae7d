// SPDX-License-Identifier: MIT
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <iostream>
#include <string>

namespace testsupport {

// While it lives, no file of this process can grow past a few bytes, as on a full disk:
// writes fail (EFBIG) instead of raising a signal. Unlike a read-only folder it holds for
// root. Standard error goes to a pipe meanwhile, since gtest's capture is a file too;
// Said() is what was written to it.
class WritesRefused {
public:
    WritesRefused() {
        std::cerr.flush();
        if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) == 0) {
            savedStderr_ = ::dup(2);
            ::dup2(pipe_[1], 2);
        }
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old_;
        small.rlim_cur = 4;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~WritesRefused() { Restore(); }
    WritesRefused(const WritesRefused&) = delete;
    WritesRefused& operator=(const WritesRefused&) = delete;

    // Lifts the limit and gives back what standard error received.
    std::string Said() {
        Restore();
        return said_;
    }

private:
    void Restore() {
        if (restored_) return;
        restored_ = true;
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, oldHandler_);
        std::cerr.flush();
        if (savedStderr_ < 0) return;
        ::dup2(savedStderr_, 2);
        ::close(savedStderr_);
        ::close(pipe_[1]);
        char buf[4096];
        for (ssize_t n; (n = ::read(pipe_[0], buf, sizeof buf)) > 0;) said_.append(buf, size_t(n));
        ::close(pipe_[0]);
    }

    int pipe_[2] = {-1, -1};
    int savedStderr_ = -1;
    rlimit old_{};
    sighandler_t oldHandler_ = SIG_DFL;
    bool restored_ = false;
    std::string said_;
};

}  // namespace testsupport
