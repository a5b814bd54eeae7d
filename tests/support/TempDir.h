// SPDX-License-Identifier: MIT
#pragma once
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace testsupport {

// A fresh directory per test, named after the test, removed with everything in it.
class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "splatform-";
        if (info) name += std::string(info->test_suite_name()) + "-" + info->name() + "-";
        // Names of parameterised tests contain '/', which would nest the directory and leave its
        // outer levels behind on removal.
        for (char& c : name)
            if (c == '/') c = '_';
        // The process id separates test processes running at once; the counter separates several
        // directories within one process.
        name += std::to_string(::getpid()) + "-" + std::to_string(counter++);
        path_ = std::filesystem::temp_directory_path() / name;
        // A killed run leaves its directory behind, and a reused process id can give the same name
        // again.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // With an error code a failed removal doesn't throw, which in a destructor would end the
        // process.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy's destructor would delete the directory under the other owner.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& p) const { return path_ / p; }
    // Writes `text` to the relative path, creating folders.
    std::filesystem::path Write(const std::string& relative, const std::string& text) const {
        const auto p = path_ / relative;
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream closes as this statement ends, so the text can be read once the
        // path is returned.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

private:
    std::filesystem::path path_;
};

}  // namespace testsupport
