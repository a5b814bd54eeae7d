// SPDX-License-Identifier: MIT
#include "app/UserStorage.h"

#include <emscripten.h>

#include <iostream>

namespace app {

namespace {

std::function<void()> waitingStart;
std::string refused;

}  // namespace

extern "C" {

// Called by the page's script below once the kept files are read (or cannot be).
EMSCRIPTEN_KEEPALIVE void SplatformUserStorageOpened(const char* error) {
    if (error && *error) refused = error;  // said by the game as it starts
    std::function<void()> start = std::move(waitingStart);
    waitingStart = nullptr;
    if (start) start();
}

// A later copy failed (the browser's quota, say): said once, and the game is told through
// its preferences, which then say every save fails.
EMSCRIPTEN_KEEPALIVE void SplatformUserStorageFailed(const char* error) {
    if (!refused.empty()) return;
    refused = error && *error ? error : "the browser refused to keep it";
    std::cerr << "splatform: the browser does not keep the game's progress (" << refused
              << "); it lasts only until the page is closed\n";
}

}  // extern "C"

// The folder is IndexedDB's through Emscripten's IDBFS: the page's file system holds the
// files, FS.syncfs copies them from the browser's storage (true) or into it (false).
void OpenUserStorage(const std::filesystem::path& dir, std::function<void()> start) {
    waitingStart = std::move(start);
    // clang-format off
    EM_ASM({
        var dir = UTF8ToString($0);
        var answered = false;
        function opened(error) {
            if (answered) return;
            answered = true;
            var why = "";
            if (error) {
                why = String((error && error.message) || error || "refused");
                try { FS.unmount(dir); } catch (e) {}
                Module.splatformStorageRefused = true;
            }
            try {
                Module.ccall("SplatformUserStorageOpened", null, ["string"], [why]);
            } catch (e) {
                if (e !== "unwind") throw e;  // the frame loop taking over the page
            }
        }
        try {
            if (typeof indexedDB === "undefined") throw new Error("no IndexedDB in this browser");
            FS.mkdirTree(dir);
            FS.mount(IDBFS, {}, dir);
            FS.syncfs(true, function(error) { opened(error); });
            setTimeout(function() { opened(new Error("the browser's storage did not answer")); }, 5000);
        } catch (e) {
            opened(e);
        }
    }, dir.c_str());
    // clang-format on
}

std::string UserStorageRefused() { return refused; }

void KeepUserStorage() {
    if (!refused.empty()) return;
    // clang-format off
    EM_ASM({
        if (Module.splatformStorageRefused) return;
        if (Module.splatformSyncing) { Module.splatformSyncAgain = true; return; }
        Module.splatformSyncing = true;
        function copy() {
            Module.splatformSyncAgain = false;
            FS.syncfs(false, function(error) {
                if (error) {
                    Module.ccall("SplatformUserStorageFailed", null, ["string"],
                                 [String((error && error.message) || error)]);
                    Module.splatformStorageRefused = true;
                }
                if (Module.splatformSyncAgain && !error) { copy(); return; }
                Module.splatformSyncing = false;
                Module.splatformSynced = (Module.splatformSynced || 0) + 1;
            });
        }
        copy();
    });
    // clang-format on
}

}  // namespace app
