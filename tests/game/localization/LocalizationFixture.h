// SPDX-License-Identifier: MIT
#pragma once
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/services/DeviceLanguage.h"
#include "engine/ui/Label.h"
#include "game/localization/TranslateMaster.h"
#include "support/GameFixture.h"

namespace localizationtest {

using game::Languages;
using game::TranslateMaster;

// A small table: two texts, a duplicate English entry (its second Russian text must never
// be used), and a text with a line break.
inline const std::string kTable = R"(<?xml version="1.0" encoding="UTF-8"?>
<table>
  <field><eng>Play</eng><ru>Играть</ru></field>
  <field><ru>Назад</ru><eng>Back</eng></field>
  <field><eng>Play</eng><ru>Поиграть</ru></field>
  <field><eng>Two
lines</eng><ru>Две
строки</ru></field>
</table>
)";

// A game on a content folder of its own: the table as the resource "translates", and a
// "Menu" scene holding the service and a canvas with labels (one of them inactive, one
// under a root without a canvas) written by each test or by default.
class LocalizationTest : public testsupport::GameTest {
protected:
    LocalizationTest() {
        dir.Write("translates.xml", kTable);
        WriteMenu();
    }

    static std::string LabelObject(const std::string& name, const std::string& text, bool active = true) {
        return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
               R"(, "components": [{"type": "UIRect"}, {"type": "Label", "text": ")" + text + R"("}]})";
    }
    // A scene with the service, a canvas of `labels` (JSON objects, comma-separated), and
    // a world label "Loose" outside every canvas.
    void WriteMenu(const std::string& name = "Menu",
                   const std::string& labels = LabelObject("Play", "Play") + ", " + LabelObject("Back", "Back") +
                                               ", " + LabelObject("Later", "Play", false) + ", " +
                                               LabelObject("Other", "Not in the table"),
                   const std::string& extra = "") {
        WriteScene(name, R"({"objects": [
          {"name": "Translator", "components": [{"type": "TranslateMaster"}]},
          {"name": "UI", "components": [{"type": "Canvas"}], "children": [)" + labels + R"(]},
          )" + LabelObject("Loose", "Play") + extra + "]}");
    }

    void StartOn(const std::string& deviceLanguage, const std::string& scene = "Menu") {
        engine->GetDeviceLanguage().SetOverride(deviceLanguage);
        engine->LoadSceneNow(scene);
    }

    engine::SceneObject* Find(const std::string& name) const {
        for (const auto& root : engine->AllRootObjects())
            if (auto* o = FindIn(*root, name)) return o;
        return nullptr;
    }
    static engine::SceneObject* FindIn(engine::SceneObject& o, const std::string& name) {
        if (o.name == name && o.IsAlive()) return &o;
        for (const auto& child : o.Children())
            if (auto* found = FindIn(*child, name)) return found;
        return nullptr;
    }
    std::string Text(const std::string& object) const {
        engine::SceneObject* o = Find(object);
        if (!o) throw std::logic_error("no object named " + object);
        return o->GetComponent<engine::Label>()->text;
    }
    int StoredLanguage() { return Prefs().GetInt(TranslateMaster::PREFS_PROPERTY, -1); }
};

}  // namespace localizationtest
