// SPDX-License-Identifier: MIT
#include <string>
#include <vector>

#include "LocalizationFixture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "support/SceneError.h"

namespace localizationtest {
namespace {

// The menu's language corner: a flag and one choice button for each language, each
// button's label written as something else so that the button's own naming shows.
class LanguageButtonsTest : public LocalizationTest {
protected:
    // The base constructor has already written a default "Menu", so this one writes the scene
    // again under the same name. The choice labels start as "Back" and "Play", both texts of the
    // table, so a plain translation of them would show up as "Назад" and "Играть".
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
    // An image without a sprite gives "(none)", so a missing picture fails as a readable mismatch
    // instead of a null dereference.
    std::string FlagPath() {
        const auto& sprite = Find("Flag")->GetComponent<engine::Image>()->sprite;
        return sprite ? sprite->path : "(none)";
    }
    // Clicks the component directly and runs no frame, so whatever a test sees right after a tap
    // was done inside the click itself.
    void Tap(const std::string& button) { Find(button)->GetComponent<engine::Button>()->Click(); }
};

TEST_F(LanguageButtonsTest, ChoiceButtonsNameTheirLanguageInItself) {
    StartOn("ru");
    EXPECT_EQ(Text("EnglishName"), "ENGLISH");
    EXPECT_EQ(Text("RussianName"), "РУССКИЙ");
}

TEST_F(LanguageButtonsTest, TheFlagShowsEnglishAtCreationAndFollowsWithinOneFrame) {
    // "uk" maps to Russian, so the American flag checked next is the creation default and not the
    // language in use.
    StartOn("uk");
    EXPECT_EQ(FlagPath(), "sprites/us.svg") << "before its first frame step";
    Frames(1);
    EXPECT_EQ(FlagPath(), "sprites/ru.svg");

    // No frame runs between the tap and the label check: labels change inside the click, while the
    // flag needs one frame step to catch up.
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

// What the buttons need is said by the content loader, naming the object and the setting.
TEST_F(LocalizationTest, LanguageButtonsRefuseContentThatLacksWhatTheyNeed) {
    // `object` is the only object of a scene, and `message` is the error text that follows the
    // scene's path.
    struct Case {
        const char* object;
        const char* message;
    };
    const std::vector<Case> cases = {
        {R"({"name": "Choice", "components": [{"type": "Button"}, {"type": "SwitchLangButton"}]})",
         "objects/Choice (SwitchLangButton).language: required setting not given"},
        {R"({"name": "Choice", "components": [{"type": "SwitchLangButton", "language": "ENGLISH"}]})",
         "objects/Choice (SwitchLangButton): its object has no Button component, which SwitchLangButton needs"},
        {R"({"name": "Flag", "components": [{"type": "Image"}, {"type": "LanguageButton", "usaFlag": "f.svg"}]})",
         "objects/Flag (LanguageButton).rusFlag: required setting not given"},
    };
    // The file that `usaFlag` names in the last case has to exist, so that the absent `rusFlag` is
    // the only thing wrong there.
    dir.Write("f.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="3"/>)");
    // The comparison is exact, so the scene's path, the object, the component and the wording are
    // all fixed by it.
    for (const Case& c : cases)
        EXPECT_EQ(testsupport::SceneError(*engine, std::string(R"({"objects": [)") + c.object + "]}"),
                  dir.Path().filename().string() + "/scenes/broken.json: " + c.message);
}

// A language is named in content by its own name, as its button shows it.
TEST_F(LocalizationTest, ContentNamesALanguageByItsOwnName) {
    // "RUSSIAN" is the enumerator's name in code, and content is refused for using it.
    const std::string what = testsupport::SceneError(
        *engine, R"({"objects": [{"name": "Choice", "components": [{"type": "Button"},
        {"type": "SwitchLangButton", "language": "RUSSIAN"}]}]})");
    // The message must point at the setting and also offer the accepted spelling, so whoever
    // writes content can correct it from the error alone.
    EXPECT_NE(what.find("(SwitchLangButton).language"), std::string::npos) << what;
    EXPECT_NE(what.find("РУССКИЙ"), std::string::npos) << what;
}

}  // namespace
}  // namespace localizationtest
