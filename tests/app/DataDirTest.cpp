// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>

#include "app/DataDir.h"
#include "app/Options.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Checks how app::FindDataDir picks the content folder from the binary's folder, using small bin/
// and share/ trees built in a temporary prefix. MakeContent turns a folder into one that counts by
// giving it an empty scenes/ folder; no scene files are needed.
void MakeContent(const fs::path& dir) { fs::create_directories(dir / "scenes"); }

}  // namespace

// The binary's own folder decides: content/ beside it (a build folder), else the installed
// share/splatform beside its bin/, a folder counting only when it holds scenes.
TEST(DataDir, FoundFromTheBinarysFolder) {
    struct Case {
        const char* name;
        bool besideBinary;      // bin/content/scenes
        bool besideBinaryEmpty; // bin/content without scenes
        bool installed;         // share/splatform/scenes
        const char* expected;   // relative to the prefix; empty: an error
    };
    // The second row has both places filled and settles the order; the fourth shows that a
    // content/ without scenes does not end the search.
    const Case cases[] = {
        {"build folder", true, false, false, "bin/content"},
        {"build folder wins over an install", true, false, true, "bin/content"},
        {"installed", false, false, true, "share/splatform"},
        {"a stray content folder is passed over", false, true, true, "share/splatform"},
        {"nothing", false, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir prefix;
        const fs::path bin = prefix.Path() / "bin";
        fs::create_directories(bin);
        if (c.besideBinary) MakeContent(bin / "content");
        if (c.besideBinaryEmpty) fs::create_directories(bin / "content");
        if (c.installed) MakeContent(prefix.Path() / "share" / "splatform");
        // Tests the first character: an empty string marks the row that must end in an error.
        if (*c.expected) {
            // Paths are compared by their text, so the result must come back without a leftover
            // "bin/.." in it.
            EXPECT_EQ(app::FindDataDir(bin), (prefix.Path() / c.expected).lexically_normal());
        } else {
            try {
                app::FindDataDir(bin);
                ADD_FAILURE() << "found content in an empty prefix";
            } catch (const app::UsageError& e) {
                const std::string message = e.what();
                // The error has to name both places searched and the option that gets round the
                // search.
                EXPECT_NE(message.find((bin / "content").string()), std::string::npos) << message;
                EXPECT_NE(message.find((prefix.Path() / "share" / "splatform").string()), std::string::npos) << message;
                EXPECT_NE(message.find("--data-dir"), std::string::npos) << message;
            }
        }
    }
}

TEST(DataDir, UnknownBinaryFolderAsksForTheOption) {
    // An empty path stands for a binary whose folder is not known.
    EXPECT_THROW(app::FindDataDir({}), app::UsageError);
}
