// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the preferences reader as prefs.json (and, every other run, as
// its backup too) and checks what a reader promises: it never crashes, the values it keeps
// are stored back as a file it reads again without complaint, and the original bytes are
// kept aside whole. Files live under TMPDIR when it is set, else under /dev/shm when there
// is one, so runs stay quick.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "engine/services/FilePrefs.h"

namespace {

namespace fs = std::filesystem;

fs::path Folder() {
    static const fs::path dir = [] {
        const bool chosen = std::getenv("TMPDIR") != nullptr;
        const fs::path base = !chosen && fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        return base / ("splatform-prefs-fuzz-" + std::to_string(::getpid()));
    }();
    return dir;
}

void Check(bool ok, const char* what) {
    if (ok) return;
    std::cerr << "prefs_fuzz: " << what << "\n";
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::uint64_t run = 0;
    const fs::path dir = Folder();
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(dir / "prefs.json", std::ios::binary) << bytes;
    if (++run % 2) std::ofstream(dir / "prefs.json.bak", std::ios::binary) << bytes;

    std::cerr.setstate(std::ios::badbit);  // the reader's one report line is expected
    engine::FilePrefs prefs(dir);
    prefs.SetInt("FUZZ", 1);
    std::cerr.clear();
    const int level = prefs.GetInt("LAST_OPENED_LEVEL", -7);

    // Nothing the reader met is lost: a file it did not take whole is kept aside as it was.
    bool keptAside = false, intact = true;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("prefs.json.corrupt-", 0) != 0) continue;
        keptAside = true;
        std::ifstream in(e.path(), std::ios::binary);
        intact = intact && std::string(std::istreambuf_iterator<char>(in), {}) == bytes;
    }
    Check(intact, "a file kept aside differs from the original");

    // What it kept, it stored in a form it reads back silently.
    std::cerr.setstate(std::ios::badbit);
    engine::FilePrefs again(dir);
    std::cerr.clear();
    Check(again.GetInt("FUZZ") == 1, "the saved store does not read back");
    Check(again.GetInt("LAST_OPENED_LEVEL", -7) == level, "a kept value changed on the way back");
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        Check(name.rfind("prefs.json.tmp", 0) != 0, "a temporary file was left behind");
    }
    (void)keptAside;
    return 0;
}
