// SPDX-License-Identifier: MIT
#pragma once
// Every text the game's content shows, for the tests that keep the translation table and
// the font honest: label texts of every scene and template, and the hint texts.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/XmlPullReader.h"

namespace contenttexts {

struct ContentText {
    std::string text;
    std::string where;  // the file, relative to the content folder
};

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The settings of components that put a text of their own into a label when the game runs
// (a format with {0} filled in, a list of level names): each goes through the table too.
struct TextSettings {
    const char* type;
    std::vector<const char*> settings;
};
inline const std::vector<TextSettings>& CodeBuiltTexts() {
    static const std::vector<TextSettings> kTable = {
        {"LevelTitleCard", {"format", "names"}},
        {"LevelClearedBeat", {"countFormat", "timeFormat", "newBestFormat", "timeAndBestFormat"}},
        {"LevelRecordLine", {"triesForms", "noTriesText", "bestFormat", "skippedFormat"}},
        {"ControlsHint", {"keysText", "touchText"}},
        {"LevelsWonLabel", {"format"}},
        {"SettingsWindow", {"onText", "offText"}},
        {"AccessWindow", {"onText", "offText", "normalText", "largeText", "speedFormat"}},
        {"CaptionBoard", {"doorText", "buttonText", "bubbleText", "airLowText", "rifleText", "splatText"}},
        {"ControlsWindow", {"waitKeyText", "waitPadText", "swappedText", "refusedText", "reservedText", "resetText"}},
    };
    return kTable;
}

// A label's text in a component list ({"type": "Label", "text": ...}) or in a template
// instance's override ({"override": {"Label": {"text": ...}}}), anywhere in the file, and
// the text settings of the components above.
inline void CollectLabelTexts(const nlohmann::json& v, const std::string& where, std::vector<ContentText>& out) {
    if (v.is_object()) {
        if (v.value("type", "") == "Label" && v.contains("text") && v["text"].is_string())
            out.push_back({v["text"].get<std::string>(), where});
        for (const TextSettings& t : CodeBuiltTexts()) {
            if (v.value("type", "") != t.type) continue;
            for (const char* name : t.settings) {
                auto it = v.find(name);
                if (it == v.end()) continue;
                if (it->is_string()) out.push_back({it->get<std::string>(), where});
                if (it->is_array())
                    for (const auto& item : *it)
                        if (item.is_string()) out.push_back({item.get<std::string>(), where});
            }
        }
        if (auto o = v.find("override"); o != v.end() && o->is_object())
            if (auto l = o->find("Label"); l != o->end() && l->is_object() && l->contains("text"))
                out.push_back({(*l)["text"].get<std::string>(), where});
    }
    if (v.is_structured())
        for (const auto& item : v) CollectLabelTexts(item, where, out);
}

// The English texts: labels of content/scenes and content/templates, then each hint's
// title and message, whole.
inline std::vector<ContentText> EnglishTexts(const std::filesystem::path& content) {
    std::vector<ContentText> out;
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"scenes", "templates"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(content / folder))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string where = std::filesystem::relative(file, content).string();
        CollectLabelTexts(nlohmann::json::parse(ReadFile(file), nullptr, true, true), where, out);
    }
    std::vector<std::filesystem::path> hints;
    for (const auto& entry : std::filesystem::directory_iterator(content / "LevelHints"))
        if (entry.is_directory()) hints.push_back(entry.path());
    std::sort(hints.begin(), hints.end());
    for (const auto& hint : hints)
        for (const char* part : {"Title.txt", "Message.txt"})
            if (std::filesystem::exists(hint / part))
                out.push_back({ReadFile(hint / part), std::filesystem::relative(hint / part, content).string()});
    return out;
}

// Only a text with a letter in it needs a translation: "1", "?" and "3/22" read the same in
// both languages.
inline bool NeedsTranslation(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x80 || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
    });
}

// One field of the table as written: its English and Russian texts, as many as it holds.
struct TableField {
    int index = 0;  // 1 for the first field of the file
    std::vector<std::string> eng;
    std::vector<std::string> ru;
};

// The table's fields, each on its own (the game pairs by position over the whole file;
// this tells which field broke the pairing). Empty with `error` set for a broken file.
inline std::vector<TableField> ReadTableFields(const std::filesystem::path& table, std::string* error) {
    engine::XmlPullReader r(ReadFile(table), table.string());
    std::vector<TableField> fields;
    bool inField = false;
    while (r.Read()) {
        if (!inField) {
            if (r.IsElement() && r.Name() == "field") {
                fields.push_back({static_cast<int>(fields.size()) + 1, {}, {}});
                inField = !r.IsEmptyElement();
            }
            continue;
        }
        if (r.IsElement() && r.Name() == "eng") fields.back().eng.push_back(r.ReadString());
        if (r.IsElement() && r.Name() == "ru") fields.back().ru.push_back(r.ReadString());
        if (!r.IsElement() && r.Name() == "field") inField = false;
    }
    if (r.Failed()) {
        if (error) *error = r.Error();
        return {};
    }
    return fields;
}

}  // namespace contenttexts
