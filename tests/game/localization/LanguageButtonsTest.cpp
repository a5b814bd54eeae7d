#include <string>

#include "LocalizationFixture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace localizationtest {
namespace {

// The menu's language corner: a flag and one choice button for each language, each
// button's label written as something else so that the button's own naming shows.
class LanguageButtonsTest : public LocalizationTest {
protected:
    LanguageButtonsTest() {
        const std::string flag = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="3"/>)";
        dir.Write("sprites/ru.svg", flag);
        dir.Write("sprites/us.svg", flag);
        WriteMenu("Menu", LabelObject("Play", "Play") + R"(,
          {"name": "Flag", "components": [{"type": "UIRect"}, {"type": "Image"},
            {"type": "LanguageButton", "rusFlag": "sprites/ru.svg", "usaFlag": "sprites/us.svg"}]},
          {"name": "ChooseEnglish", "components": [{"type": "UIRect"}, {"type": "Button"},
            {"type": "SwitchLangButton", "language": "ENGLISH"}],
           "children": [)" + LabelObject("EnglishName", "Back") + R"(]},
          {"name": "ChooseRussian", "components": [{"type": "UIRect"}, {"type": "Button"},
            {"type": "SwitchLangButton", "language": "РУССКИЙ"}],
           "children": [)" + LabelObject("RussianName", "Play") + "]}");
    }
    std::string FlagPath() {
        const auto& sprite = Find("Flag")->GetComponent<engine::Image>()->sprite;
        return sprite ? sprite->path : "(none)";
    }
    void Tap(const std::string& button) { Find(button)->GetComponent<engine::Button>()->Click(); }
};

TEST_F(LanguageButtonsTest, ChoiceButtonsNameTheirLanguageInItself) {
    for (const char* device : {"en", "ru"}) {
        TranslateMaster::ResetStatics();
        Prefs().DeleteAll();
        StartOn(device);
        EXPECT_EQ(Text("EnglishName"), "ENGLISH") << device;
        EXPECT_EQ(Text("RussianName"), "РУССКИЙ") << device;
    }
}

TEST_F(LanguageButtonsTest, TheFlagShowsEnglishAtCreationAndFollowsWithinOneFrame) {
    StartOn("uk");
    EXPECT_EQ(FlagPath(), "sprites/us.svg") << "before its first frame step";
    Frames(1);
    EXPECT_EQ(FlagPath(), "sprites/ru.svg");

    Tap("ChooseEnglish");
    EXPECT_EQ(Text("Play"), "Play") << "relabelled at once";
    EXPECT_EQ(StoredLanguage(), 0);
    Frames(1);
    EXPECT_EQ(FlagPath(), "sprites/us.svg");

    Tap("ChooseRussian");
    Tap("ChooseRussian");  // the current language again: stored again, labels as they are
    EXPECT_EQ(Text("Play"), "Играть");
    EXPECT_EQ(StoredLanguage(), 1);
    Frames(1);
    EXPECT_EQ(FlagPath(), "sprites/ru.svg");
}

}  // namespace
}  // namespace localizationtest
