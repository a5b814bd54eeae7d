// SPDX-License-Identifier: MIT
// The repository's translation table against the content: every text the game shows has
// its Russian text, and every field of the table holds one English and one Russian text.
// The font side (every character drawable) is in tests/engine/sdl/FontGlyphsTest.cpp.
#include <filesystem>
#include <string>
#include <vector>

#include "LocalizationFixture.h"
#include "support/ContentTexts.h"

namespace localizationtest {
namespace {

const std::filesystem::path kContent = SPLATFORM_SOURCE_DIR "/content";

TEST(TranslationTable, EveryFieldHoldsOneEnglishAndOneRussianText) {
    std::string error;
    const auto fields = contenttexts::ReadTableFields(kContent / "translates.xml", &error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_FALSE(fields.empty());
    for (const auto& f : fields) {
        const std::string which = "field " + std::to_string(f.index) + " (" +
                                  (f.eng.empty() ? std::string("no English text") : '"' + f.eng[0] + '"') + ")";
        EXPECT_EQ(f.eng.size(), 1u) << which << " has " << f.eng.size() << " <eng>";
        EXPECT_EQ(f.ru.size(), 1u) << which << " has " << f.ru.size() << " <ru>";
        if (f.ru.size() == 1) {
            EXPECT_FALSE(f.ru[0].empty()) << which << " has an empty <ru>";
        }
    }
}

// The game's own reading of the real table, in a game whose content is the real table alone.
class RealTable : public LocalizationTest {
protected:
    RealTable() {
        std::filesystem::copy_file(kContent / "translates.xml", dir.Path() / "translates.xml",
                                   std::filesystem::copy_options::overwrite_existing);
    }
};

TEST_F(RealTable, EveryTextOfEverySceneTemplateAndHintHasItsRussianText) {
    StartOn("ru");
    const TranslateMaster& t = *TranslateMaster::instance();
    EXPECT_EQ(t.engText.size(), t.ruText.size()) << "the table's pairs are out of step";

    int checked = 0;
    for (const auto& [text, where] : contenttexts::EnglishTexts(kContent)) {
        if (!contenttexts::NeedsTranslation(text)) continue;
        ++checked;
        const std::string russian = TranslateMaster::Translate(text);
        const bool listed = std::find(t.engText.begin(), t.engText.end(), text) != t.engText.end();
        EXPECT_TRUE(listed && !russian.empty())
            << where << ": no Russian text in content/translates.xml for\n\"" << text << "\"";
    }
    EXPECT_GT(checked, 19 * 2) << "the hints of levels 1-19 at least";
    // The language buttons name themselves; their names are texts the game shows as well.
    for (Languages lang : {Languages::ENGLISH, Languages::RUSSIAN}) {
        const std::string name(game::LanguageName(lang));
        EXPECT_NE(std::find(t.engText.begin(), t.engText.end(), name), t.engText.end()) << name;
    }
}

}  // namespace
}  // namespace localizationtest
