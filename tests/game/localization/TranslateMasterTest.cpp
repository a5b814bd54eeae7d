// SPDX-License-Identifier: MIT
#include <algorithm>
#include <string>
#include <vector>

#include "LocalizationFixture.h"
#include "engine/ui/Canvas.h"

namespace localizationtest {
namespace {

// The first start picks the language from the device; from then on the stored choice wins.
constexpr int kNotStored = -1000;

// One start of the game: what the device and the stored choice say beforehand, and the language
// that must result. `name` becomes the end of the test's name.
struct StartCase {
    const char* name;
    const char* device;   // the device's language, as --language gives it
    int stored;           // kNotStored: no stored choice
    Languages expected;
};

// The fixture already brings a googletest base class, so only the parameter interface is added to
// it.
class StartLanguage : public LocalizationTest, public ::testing::WithParamInterface<StartCase> {};

// A start with device "ru" and a stored 7 must give English and leave 0 in the store, so an
// invalid number is replaced and not merely ignored. With nothing stored, StoredLanguage() would
// read -1, so the check on it also proves that a value was written.
TEST_P(StartLanguage, ComesFromTheStoredChoiceElseTheDevice) {
    const StartCase& c = GetParam();
    // The choice must be stored before StartOn(), because the language is settled while the scene
    // loads.
    if (c.stored != kNotStored) Prefs().SetInt(TranslateMaster::PREFS_PROPERTY, c.stored);
    StartOn(c.device);

    EXPECT_EQ(TranslateMaster::Language(), c.expected);
    EXPECT_EQ(StoredLanguage(), static_cast<int>(c.expected)) << "stored after the first scene's pass";
    EXPECT_EQ(Text("Play"), c.expected == Languages::RUSSIAN ? "Играть" : "Play");
}

// The device strings come with and without territory, encoding and modifier, as in "uk_UA.UTF-8"
// and "sr@latin", and only the language part decides. The last argument names each test after its
// case instead of its index; googletest needs those names to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartLanguage,
    ::testing::Values(StartCase{"UkrainianDevice", "uk_UA.UTF-8", kNotStored, Languages::RUSSIAN},
                      StartCase{"BelarusianDevice", "be", kNotStored, Languages::RUSSIAN},
                      StartCase{"SerbianDevice", "sr@latin", kNotStored, Languages::RUSSIAN},
                      StartCase{"PolishDevice", "pl_PL", kNotStored, Languages::ENGLISH},
                      StartCase{"UnknownDeviceLanguage", "zz", kNotStored, Languages::ENGLISH},
                      StartCase{"StoredEnglishBeatsARussianDevice", "ru", 0, Languages::ENGLISH},
                      StartCase{"StoredRussianBeatsAnEnglishDevice", "en", 1, Languages::RUSSIAN},
                      StartCase{"StoredValueOutOfRangeIsEnglish", "ru", 7, Languages::ENGLISH},
                      StartCase{"NegativeStoredValueIsEnglish", "ru", -2, Languages::ENGLISH}),
    [](const ::testing::TestParamInfo<StartCase>& p) { return std::string(p.param.name); });

// Needs no game or scene, since the mapping is a free function of the code alone.
TEST(LanguageForDevice, MapsTheRussianReadingCountriesAndNothingElse) {
    for (const char* code : {"be", "et", "lv", "lt", "ru", "uk", "sh", "sr", "hr", "bs", "cnr"})
        EXPECT_EQ(game::LanguageForDevice(code), Languages::RUSSIAN) << code;
    // The last three show that the whole code must match, in lower case: an empty code, a mere
    // first letter and "RU" all fall to English.
    for (const char* code : {"en", "pl", "de", "kk", "bg", "", "r", "RU"})
        EXPECT_EQ(game::LanguageForDevice(code), Languages::ENGLISH) << code;
}

TEST_F(LocalizationTest, TranslateMatchesWholeStringsOnlyAndTakesTheFirstOfDuplicates) {
    StartOn("ru");
    EXPECT_EQ(TranslateMaster::Translate("Play"), "Играть") << "the first of two Play entries";
    EXPECT_EQ(Text("Play"), "Играть");
    EXPECT_EQ(TranslateMaster::Translate("Two\nlines"), "Две\nстроки");
    // Each near miss differs from a key by case, by an outer space or by a space in place of the
    // line break, and comes back unchanged.
    for (const char* untouched : {"play", "Play ", " Play", "Two lines", "Not in the table", ""})
        EXPECT_EQ(TranslateMaster::Translate(untouched), untouched);
}

TEST_F(LocalizationTest, TranslateInEnglishReturnsItsArgumentEvenARussianText) {
    // Both calls are made before any scene is loaded, so they must work without an instance.
    EXPECT_EQ(TranslateMaster::Translate("Play"), "Play") << "no service yet";
    EXPECT_EQ(TranslateMaster::Language(), Languages::ENGLISH) << "no service yet";
    StartOn("en");
    // "Играть" and "Назад" stand in the Russian column, yet Translate() does not look them up
    // backwards; only ChangeLanguage() does that, on labels.
    for (const char* text : {"Play", "Играть", "Назад", "Not in the table"})
        EXPECT_EQ(TranslateMaster::Translate(text), text);
}

TEST_F(LocalizationTest, LoadTranslatesInactiveLabelsButNotThoseOutsideACanvas) {
    StartOn("ru");
    EXPECT_EQ(Text("Later"), "Играть");
    EXPECT_EQ(Text("Back"), "Назад") << "ru before eng in its field";
    EXPECT_EQ(Text("Other"), "Not in the table");
    EXPECT_EQ(Text("Loose"), "Play") << "a root without a canvas";
    // The label was translated while inactive, so waking it must neither bring the English text
    // back nor change it again.
    Find("Later")->SetActive(true);
    Frames(1);
    EXPECT_EQ(Text("Later"), "Играть");
}

TEST_F(LocalizationTest, ChangeLanguageGoesBackToEnglishThroughTheRussianList) {
    StartOn("ru");
    // The text is set by hand while the game is in Russian. The switch to English searches the
    // Russian list, does not find "Back" there, and so leaves it alone.
    Find("Back")->GetComponent<engine::Label>()->text = "Back";  // already English
    TranslateMaster::instance()->ChangeLanguage(Languages::ENGLISH);
    EXPECT_EQ(Text("Play"), "Play");
    EXPECT_EQ(Text("Later"), "Play");
    EXPECT_EQ(Text("Back"), "Back");
    EXPECT_EQ(StoredLanguage(), 0);

    // Again, and once more to Russian: only labels whose text is in the searched list change.
    Find("Other")->GetComponent<engine::Label>()->text = "Играть";
    // 5 is a marker that no language uses: reading 0 afterwards proves that choosing the current
    // language writes the store again.
    Prefs().SetInt(TranslateMaster::PREFS_PROPERTY, 5);
    TranslateMaster::instance()->ChangeLanguage(Languages::ENGLISH);
    EXPECT_EQ(StoredLanguage(), 0) << "the same choice is stored again";
    // The language was English already, yet the label went from "Играть" to "Play", so a repeated
    // choice still goes over the labels.
    EXPECT_EQ(Text("Other"), "Play");
    TranslateMaster::instance()->ChangeLanguage(Languages::RUSSIAN);
    EXPECT_EQ(Text("Back"), "Назад");
    EXPECT_EQ(StoredLanguage(), 1);
}

TEST_F(LocalizationTest, TheFirstServiceLivesOnAndRelabelsEveryLoadedScene) {
    // WriteMenu() puts a service into this scene too, so loading it brings a second one beside the
    // survivor.
    WriteMenu("Level", LabelObject("LevelBack", "Back"));
    StartOn("ru");
    const engine::Ref<TranslateMaster> first = TranslateMaster::instance();
    engine->LoadSceneNow("Level");
    EXPECT_EQ(TranslateMaster::instance(), first);
    int services = 0;
    for (const auto& root : engine->AllRootObjects())
        services += static_cast<int>(root->GetComponentsInChildren<TranslateMaster>(true).size());
    EXPECT_EQ(services, 1) << "the level's copy removed itself";
    EXPECT_EQ(Text("LevelBack"), "Назад");
    // Only "LevelBack" counts: the four canvas labels of "Menu" are dropped, and "Loose" has no
    // canvas.
    ASSERT_EQ(first->textFields.size(), 1u) << "collected afresh at each load";

    first->ChangeLanguage(Languages::ENGLISH);
    EXPECT_EQ(Text("LevelBack"), "Back");
}

// The reader, on tables that stretch its rules: pairing is by position over the whole file.
TEST_F(LocalizationTest, ReaderSkipsSelfClosingFieldsAndTextsOutsideFields) {
    // The self-closing field opens nothing, so the texts after it count as outside. Entities are
    // decoded, CDATA is joined to the text beside it, and depth inside a field does not matter.
    // The field with two empty texts still yields a pair, which keeps both lists in step.
    dir.Write("translates.xml", R"(<t>
  <eng>Outside</eng><ru>Снаружи</ru>
  <field/><eng>After an empty field</eng><ru>После пустого</ru>
  <field><eng>A &amp; B</eng><ru><![CDATA[А и ]]>Б</ru></field>
  <field><group><eng>Nested</eng><ru>Вложенный</ru></group><note>x</note></field>
  <field><eng></eng><ru/></field>
  <other><eng>Stray</eng></other>
</t>)");
    // The lists are filled even on an English start, ready for a later switch.
    StartOn("en");
    const TranslateMaster& t = *TranslateMaster::instance();
    EXPECT_EQ(t.engText, (std::vector<std::string>{"A & B", "Nested", ""}));
    EXPECT_EQ(t.ruText, (std::vector<std::string>{"А и Б", "Вложенный", ""}));
}

// A field without its Russian text (or with two) would shift every later pair: level 1's
// title read "Level cleared!". The table is refused instead, naming the field's line.
TEST_F(LocalizationTest, AFieldThatBreaksThePairingRefusesTheTableNamingIt) {
    // `field` is the broken entry, and `said` is a part of the report that must appear.
    struct Case {
        const char* field;
        const char* said;
    };
    const Case cases[] = {
        {"<field><eng>Play</eng></field>", "translates.xml:3: the <field> has no <ru>; every field needs one"},
        {"<field><ru>Играть</ru></field>", "translates.xml:3: the <field> has no <eng>;"},
        {"<field><eng>Play</eng><ru>Играть</ru><ru>Ещё</ru></field>", "translates.xml:3: the <field> has 2 <ru>;"},
        {"<field>\n<group><eng>A</eng><eng>B</eng></group><ru>Б</ru></field>", "translates.xml:3: the <field> has 2 <eng>;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        NewGame();
        // Sound fields surround the broken one. "Menu" comes after it and must stay untranslated,
        // which shows that the whole table is dropped and not just one entry.
        dir.Write("translates.xml", std::string("<t>\n  <field><eng>Back</eng><ru>Назад</ru></field>\n  ") + c.field +
                                        "\n  <field><eng>Menu</eng><ru>Меню</ru></field>\n</t>");
        ::testing::internal::CaptureStderr();
        StartOn("ru");
        const std::string err = ::testing::internal::GetCapturedStderr();
        // One line break means one report, however many texts are affected.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(c.said), std::string::npos) << err;
        EXPECT_NE(err.find("every text stays in English"), std::string::npos) << err;
        // The device asks for Russian, but without a usable table the game runs in English.
        EXPECT_EQ(TranslateMaster::Language(), Languages::ENGLISH);
        EXPECT_EQ(TranslateMaster::Translate("Menu"), "Menu");
    }
}

TEST_F(LocalizationTest, AMalformedTableIsRefusedInOneLineAndTheStoredChoiceKept) {
    // The third line closes <eng> with </ru>, after a sound pair on the second.
    dir.Write("translates.xml", "<t>\n  <field><eng>Play</eng><ru>Играть</ru></field>\n  <field><eng>Back</ru>\n</t>\n");
    Prefs().SetInt(TranslateMaster::PREFS_PROPERTY, 1);
    ::testing::internal::CaptureStderr();
    StartOn("ru");
    // The second load brings another service while stderr is still captured, so the single line
    // counted below covers both loads.
    engine->LoadSceneNow("Menu");
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("translates.xml:3: not well-formed XML"), std::string::npos) << err;
    EXPECT_EQ(TranslateMaster::Language(), Languages::ENGLISH);
    EXPECT_EQ(Text("Play"), "Play") << "the good pairs before the error are not used either";
    EXPECT_EQ(TranslateMaster::Translate("Play"), "Play");
    // The game ran in English, but the player's choice of Russian is not overwritten by the
    // fallback.
    EXPECT_EQ(StoredLanguage(), 1);
}

}  // namespace
}  // namespace localizationtest
