// SPDX-License-Identifier: MIT
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

// content/ with a few resources, and a secret beside it that must stay out of reach.
class ResourcesTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so tmp_ must stay before root_, and
    // root_ before resources_. The Resources object is made before any file is written.
    ResourcesTest() : root_(tmp_ / "content"), resources_(root_) {
        // The files outside the root really exist, so a refusal in the tests below cannot be put
        // down to a missing file.
        Write(tmp_ / "secret.txt", "outside");
        Write(tmp_ / "x", "outside");
        Write(tmp_ / "outside/secret.txt", "outside");
        Write(root_ / "LevelHints/7/Title.txt", "Jump!\r\nТри\0end");
        Write(root_ / "LevelHints/7/HintSprite.png", "png");
        Write(root_ / "translates.xml", "<xml/>");
        Write(root_ / "Both", "exact");
        Write(root_ / "Both.txt", "by stem");
        // Three files share one stem and are written out of order. The lookup must give Many.b,
        // the first by name.
        Write(root_ / "Many.xml", "xml");
        Write(root_ / "Many.b", "b");
        Write(root_ / "Many.txt", "txt");
        fs::create_directories(root_ / "Dir.txt");  // a folder is never a resource
        fs::create_symlink(tmp_ / "outside", root_ / "linkdir");
        fs::create_symlink(tmp_ / "secret.txt", root_ / "Leak.txt");
        fs::create_symlink(root_ / "translates.xml", root_ / "Alias.xml");
    }

    // Taking the array by reference keeps its full length, so a zero byte inside the text is
    // written too. N counts the closing zero, hence N - 1: "<xml/>" has N = 7 and writes 6 bytes.
    template <size_t N>
    static void Write(const fs::path& p, const char (&bytes)[N]) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary).write(bytes, N - 1);
    }

    TempDir tmp_;
    fs::path root_;
    Resources resources_;
};

TEST_F(ResourcesTest, FindsAResourceByItsNameWithoutExtension) {
    struct Case {
        const char* path;
        const char* file;  // relative to the root, or nullptr for none
    };
    const std::vector<Case> cases = {
        {"LevelHints/7/Title", "LevelHints/7/Title.txt"},
        {"LevelHints/7/HintSprite", "LevelHints/7/HintSprite.png"},
        {"translates", "translates.xml"},
        {"LevelHints/7/Title.txt", "LevelHints/7/Title.txt"},
        {"./LevelHints//7/Title", "LevelHints/7/Title.txt"},
        {"Both", "Both"},
        {"Many", "Many.b"},
        {"Alias", "Alias.xml"},  // a link that stays inside is fine
        {"LevelHints/8/Title", nullptr},
        {"Dir", nullptr},
        {"LevelHints/7/Tit", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto found = resources_.Resolve(c.path);
        if (!c.file) {
            EXPECT_FALSE(found.has_value()) << *found;
            continue;
        }
        ASSERT_TRUE(found.has_value());
        // Compares the files themselves and not the path text, so "./LevelHints//7/Title" may come
        // back in any spelling.
        EXPECT_TRUE(fs::equivalent(*found, root_ / c.file)) << *found;
    }
}

TEST_F(ResourcesTest, RefusesEveryPathThatLeavesTheRoot) {
    const std::vector<std::string> escapes = {
        "../x",
        "../secret",
        "/etc/passwd",
        (tmp_ / "secret.txt").string(),
        "a/../../x",
        "LevelHints/../../secret",
        "LevelHints/../translates",  // ".." is refused even when it would stay inside
        "linkdir/secret",
        "Leak",
        "",
        ".",
        "LevelHints/7/",
        std::string("translates\0../../x", 18),
    };
    // Both entry points are tried, since LoadText must refuse whatever Resolve refuses. The length
    // 18 in the last path keeps what follows its zero byte; without it the string would be the
    // valid name "translates".
    for (const auto& path : escapes) {
        SCOPED_TRACE(path);
        auto found = resources_.Resolve(path);
        EXPECT_FALSE(found.has_value()) << *found;
        EXPECT_FALSE(resources_.LoadText(path).has_value());
    }
}

TEST_F(ResourcesTest, LoadsTheWholeFileAsItIs) {
    // The 17 bytes include the CR LF, six bytes of Cyrillic and a zero byte, so text conversion or
    // stopping at the zero would show.
    EXPECT_EQ(resources_.LoadText("LevelHints/7/Title"), std::string("Jump!\r\nТри\0end", 17));
    EXPECT_EQ(resources_.LoadText("translates"), "<xml/>");
    EXPECT_EQ(resources_.LoadText("LevelHints/9/Title"), std::nullopt);
}

// Construction must succeed without the folder; lookups then find nothing, and Root still returns
// the path as given.
TEST(Resources, AMissingRootServesNothing) {
    Resources resources("/nonexistent/splatform/content");
    EXPECT_EQ(resources.Resolve("translates"), std::nullopt);
    EXPECT_EQ(resources.Root(), fs::path("/nonexistent/splatform/content"));
}

}  // namespace
}  // namespace engine
