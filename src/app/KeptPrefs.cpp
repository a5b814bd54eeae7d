// SPDX-License-Identifier: MIT
#include "app/KeptPrefs.h"

#include "app/UserStorage.h"

namespace app {

// Each change goes to the wrapped preferences before KeepUserStorage is called, here and in both
// deletes.
void KeptPrefs::SetInt(std::string_view key, int value) {
    prefs_->SetInt(key, value);
    KeepUserStorage();
}

void KeptPrefs::DeleteKey(std::string_view key) {
    prefs_->DeleteKey(key);
    KeepUserStorage();
}

void KeptPrefs::DeleteAll() {
    prefs_->DeleteAll();
    KeepUserStorage();
}

// One failing side is enough; a non-empty refusal counts as failure.
bool KeptPrefs::SaveFailing() const { return prefs_->SaveFailing() || !UserStorageRefused().empty(); }

}  // namespace app
