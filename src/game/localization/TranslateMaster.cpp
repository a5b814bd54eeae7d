// SPDX-License-Identifier: MIT
#include "game/localization/TranslateMaster.h"

#include "engine/content/Registry.h"
#include "game/GameSession.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <string_view>

#include "engine/content/Resources.h"
#include "engine/content/XmlPullReader.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/services/DeviceLanguage.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"

namespace game {

engine::Ref<TranslateMaster>& TranslateMaster::instance() { return GameSession::Current().translateMaster; }

namespace {

constexpr const char* kTableResource = "translates";

// Device languages (ISO 639 codes) that start the game in Russian: Belarusian, Estonian,
// Latvian, Lithuanian, Russian, Ukrainian, and Serbo-Croatian, whose code "sh" devices no
// longer report, so its standard forms too: Serbian, Croatian, Bosnian, Montenegrin.
constexpr std::array<std::string_view, 11> kRussianDeviceLanguages = {"be", "et", "lv", "lt", "ru", "uk",
                                                                       "sh", "sr", "hr", "bs", "cnr"};

// The first position of `text` in `list`, or list.size().
size_t Find(const std::vector<std::string>& list, const std::string& text) {
    return static_cast<size_t>(std::find(list.begin(), list.end(), text) - list.begin());
}

}  // namespace

Languages LanguageForDevice(const std::string& code) {
    const bool russian = std::find(kRussianDeviceLanguages.begin(), kRussianDeviceLanguages.end(), code) !=
                         kRussianDeviceLanguages.end();
    return russian ? Languages::RUSSIAN : Languages::ENGLISH;
}

TranslateMaster::TranslateMaster() = default;
TranslateMaster::~TranslateMaster() = default;

void TranslateMaster::TranslateLabels(engine::SceneObject& root) {
    if (!instance()) return;
    // Labels of windows closed since go first: a pause window opened again and again in one
    // level would otherwise pile them up until the next scene load.
    std::erase_if(instance()->textFields, [](const engine::Ref<engine::Label>& l) { return !l; });
    for (auto& label : root.GetComponentsInChildren<engine::Label>(true)) {
        label->text = instance()->TranslateString(label->text);
        // Collected too, so that a language chosen while the window is open relabels it.
        instance()->textFields.push_back(label);
    }
}

void TranslateMaster::Awake() {
    engine::Engine& engine = GetEngine();
    if (instance()) {
        // The menu (or a level started on its own) brought a second copy: the first one
        // already holds the table and the labels.
        engine.DestroyImmediate(Object());
        return;
    }
    instance() = SelfRef<TranslateMaster>();
    engine.KeepAcrossScenes(Object());
    Init();
    engine.SceneLoaded().Subscribe(*this, &TranslateMaster::OnSceneLoaded);
}

void TranslateMaster::Init() {
    engine::Engine& engine = GetEngine();
    std::string name = "translates (set on " + Object().name + ")";
    if (translates.empty()) {
        const engine::Resources& resources = engine::Resources::Of(engine);
        try {
            if (auto text = resources.LoadText(kTableResource)) {
                translates = std::move(*text);
                name = resources.Resolve(kTableResource)->string();
            } else {
                std::cerr << "splatform: content resource '" << kTableResource
                          << "' is missing: every text stays in English\n";
                tableRefused = true;
            }
        } catch (const engine::ContentError& e) {
            std::cerr << "splatform: " << e.what() << ": every text stays in English\n";
            tableRefused = true;
        }
    }
    if (!tableRefused) ReadXML(translates, name);

    // Without a usable table the game runs in English, whatever was chosen.
    engine::Prefs& prefs = engine.GetPrefs();
    Languages lang = Languages::ENGLISH;
    if (tableRefused) {
        // stays English
    } else if (prefs.HasKey(PREFS_PROPERTY)) {
        // Only 0 and 1 are ever stored; anything else is read as English.
        lang = prefs.GetInt(PREFS_PROPERTY) == static_cast<int>(Languages::RUSSIAN) ? Languages::RUSSIAN
                                                                                    : Languages::ENGLISH;
    } else {
        lang = LanguageForDevice(engine.GetDeviceLanguage().Code());
    }
    currentLang = lang;
    if (engine::Scene* scene = engine.ActiveScene()) OnSceneLoaded(*scene);
}

void TranslateMaster::ReadXML(const std::string& text, const std::string& name) {
    xmlreader = std::make_unique<engine::XmlPullReader>(text, name);
    engine::XmlPullReader& r = *xmlreader;
    std::string unpaired;  // why a field breaks the pairing, with its line
    while (unpaired.empty() && r.Read()) {
        if (!(r.IsElement() && r.Name() == "field" && !r.IsEmptyElement())) continue;
        const int line = r.Line();
        // The field's content, up to its closing tag. Pairing is by position over the whole
        // table: each eng goes to engText and each ru to ruText, wherever they sit inside it.
        size_t eng = 0, ru = 0;
        while (r.Read()) {
            if (r.IsElement()) {
                const std::string element = r.Name();
                if (element == "ru") {
                    ruText.push_back(r.ReadString());
                    ++ru;
                } else if (element == "eng") {
                    engText.push_back(r.ReadString());
                    ++eng;
                }
            } else if (r.Name() == "field") {
                break;
            }
        }
        // One missing or extra text would pair every later English text with the wrong
        // Russian one: the table is refused instead, naming the field.
        auto count = [](size_t n, const char* tag) {
            return (n == 0 ? std::string("no ") : std::to_string(n) + " ") + tag;
        };
        if (!r.Failed() && (eng != 1 || ru != 1))
            unpaired = name + ":" + std::to_string(line) + ": the <field> has " +
                       (eng != 1 ? count(eng, "<eng>") : count(ru, "<ru>")) +
                       "; every field needs one <eng> and one <ru>, or the texts after it would pair wrongly";
    }
    if (!unpaired.empty()) std::cerr << "splatform: " << unpaired << "; every text stays in English\n";
    if (r.Failed() || !unpaired.empty()) {
        // A broken table is refused whole (the reader has said where): half a table would
        // pair texts wrongly.
        engText.clear();
        ruText.clear();
        tableRefused = true;
    }
}

void TranslateMaster::OnSceneLoaded(engine::Scene& /*scene*/) {
    textFields.clear();
    if (engine::Scene* active = GetEngine().ActiveScene()) {
        // A copy: the roots are the scene's own list.
        const auto roots = active->RootObjects();
        for (const auto& root : roots) {
            if (!root->IsAlive() || !root->GetComponent<engine::Canvas>()) continue;
            for (auto& label : root->GetComponentsInChildren<engine::Label>(true)) textFields.push_back(label);
        }
    }
    // With a refused table the stored choice stays as it was.
    Apply(currentLang, !tableRefused);
}

void TranslateMaster::ChangeLanguage(Languages lang) { Apply(lang, true); }

void TranslateMaster::Apply(Languages lang, bool store) {
    static const std::vector<std::string> kNone;
    const std::vector<std::string>* search = &kNone;
    const std::vector<std::string>* replace = &kNone;
    if (lang == Languages::RUSSIAN) {
        search = &engText;
        replace = &ruText;
    } else if (lang == Languages::ENGLISH) {
        search = &ruText;
        replace = &engText;
    }
    for (auto& label : textFields) {
        // A label gone with its object since it was collected (a closed window) is passed over.
        if (!label) continue;
        const size_t at = Find(*search, label->text);
        // A pair without its counterpart (a field that lacked eng or ru) changes nothing.
        if (at < search->size() && at < replace->size()) label->text = (*replace)[at];
    }
    const bool changed = lang != currentLang;
    currentLang = lang;
    if (store) GetEngine().GetPrefs().SetInt(PREFS_PROPERTY, static_cast<int>(lang));
    if (changed) languageChanged.Invoke();
}

void TranslateMaster::OnLanguageChanged(engine::Component& owner, std::function<void()> rebuild) {
    if (instance()) instance()->languageChanged.Subscribe(owner, std::move(rebuild));
}

std::string TranslateMaster::TranslateString(const std::string& str) const {
    if (currentLang == Languages::ENGLISH) return str;
    const size_t at = Find(engText, str);
    if (at >= engText.size() || at >= ruText.size()) return str;
    // Any value but the two languages is treated like Russian here: only 0 and 1 are ever
    // made current by the game.
    return ruText[at];
}

void TranslateMaster::Register(engine::Registry& registry) {
    registry.Add<TranslateMaster>("TranslateMaster").Field("translates", &TranslateMaster::translates);
}

}  // namespace game
