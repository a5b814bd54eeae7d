// SPDX-License-Identifier: MIT
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/localization/Languages.h"

namespace engine {
class Label;
class Registry;
class Scene;
class SceneObject;
class XmlPullReader;
}  // namespace engine

namespace game {

// The game's one translation service. It lives in the menu scene and survives every later
// scene load; a copy in another scene removes itself while being created. It reads the
// table (content resource "translates") once, picks the language (the stored choice, else
// the device's), and rewrites every label of each scene as it loads, inactive ones too.
class TranslateMaster : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    static engine::Ref<TranslateMaster>& instance();
    static constexpr const char* PREFS_PROPERTY = "LANGUAGE";

    // --- per-object setting --------------------------------------------------------
    // The table's XML text; when empty the service loads the resource "translates" into it.
    std::string translates;

    Languages currentLang = Languages::ENGLISH;
    // The table, in file order: engText[k] and ruText[k] are one pair.
    std::vector<std::string> engText;
    std::vector<std::string> ruText;
    // The labels collected at the last scene load.
    std::vector<engine::Ref<engine::Label>> textFields;

    // The current language of the live service. Without one (a test's scene, the game's
    // end) the game is in English rather than reading a service that is not there.
    static Languages Language() { return instance() ? instance()->currentLang : Languages::ENGLISH; }
    // `str` (an English text) in the current language; unchanged when the table lacks it.
    static std::string Translate(const std::string& str) { return instance() ? instance()->TranslateString(str) : str; }
    std::string TranslateString(const std::string& str) const;
    // Every label in `root` and under it, inactive ones too, put into the current language
    // and collected with the scene's: for a window made after its scene's translation pass.
    static void TranslateLabels(engine::SceneObject& root);
    // Rewrites the collected labels into `lang`, makes it current and stores it.
    void ChangeLanguage(Languages lang);

    // Called after the language changed. The table rewrites whole texts only; a text put
    // together from a format ("Levels won: 3 of 22") is built again by its owner here.
    engine::Event<> languageChanged;
    // Subscribes `owner` to the live service's languageChanged; nothing without one.
    static void OnLanguageChanged(engine::Component& owner, std::function<void()> rebuild);

    TranslateMaster();
    ~TranslateMaster() override;
    void Awake() override;

private:
    void Init();
    void ReadXML(const std::string& text, const std::string& name);
    void OnSceneLoaded(engine::Scene& scene);
    // ChangeLanguage, with the choice stored or not.
    void Apply(Languages lang, bool store);

    std::unique_ptr<engine::XmlPullReader> xmlreader;
    // The table was not well-formed: the game runs in English, and the stored choice is
    // left as it was so that a fixed table brings it back.
    bool tableRefused = false;
};

// The language a device language code ("uk", "pl", "" when unknown) starts the game in.
Languages LanguageForDevice(const std::string& code);

}  // namespace game
