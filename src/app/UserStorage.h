// SPDX-License-Identifier: MIT
#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace app {

// Where the files of the user folder (preferences, analytics) outlive the run. On a desktop
// they are on disk as written, and there is nothing to do. In a browser the folder lives in
// the page's memory: its files are read from the browser's storage (IndexedDB) before the
// game starts and copied back after every save (UserStorage.cpp, web/UserStorage.cpp).

// Makes the folder's kept files readable in `dir`, then calls `start`: at once on a
// desktop; in a browser once they are read, after this call has returned. A storage the
// browser refuses, or does not answer for within a few seconds, starts the game all the
// same, with UserStorageRefused saying why.
void OpenUserStorage(const std::filesystem::path& dir, std::function<void()> start);

// Why what is saved does not outlive the run (the browser refused its storage, or ran out
// of room for it); empty while it does.
std::string UserStorageRefused();

// After a save into the folder: the kept copy is brought up to date (in a browser a copy
// is on its way; one asked for meanwhile follows it).
void KeepUserStorage();

}  // namespace app
