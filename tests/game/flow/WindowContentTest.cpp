// SPDX-License-Identifier: MIT
// What the pause, settings and feedback components need of the content: a scene that leaves
// one out fails to load with one line naming the object and the setting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameFixture.h"
#include "support/SceneError.h"

namespace {

class WindowContentTest : public testsupport::GameTest {};

TEST_F(WindowContentTest, MissingPartsAreNamedInOneLine) {
    struct Case {
        std::string object;  // one object of a scene
        std::string error;   // the end of the message
    };
    const std::vector<Case> cases = {
        {R"({"name": "Pause", "components": [{"type": "PauseMaster"}]})",
         "objects/Pause (PauseMaster).window: required setting not given"},
        {R"({"name": "Bar", "components": [{"type": "SettingSlider"}]})",
         "objects/Bar (SettingSlider): its object has no Slider component, which SettingSlider needs"},
        {R"({"name": "S", "components": [{"type": "SettingsWindow", "musicSlider": null}]})",
         "objects/S (SettingsWindow).musicSlider: required setting, got null"},
        {R"({"name": "Open", "components": [{"type": "OpenWindowButton"}]})",
         "objects/Open (OpenWindowButton).window: required setting not given"},
        {R"({"name": "Hint", "components": [{"type": "ControlsHint", "label": null, "keysText": "k", "touchText": "t"}]})",
         "objects/Hint (ControlsHint).label: required setting, got null"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(testsupport::SceneError(*engine, R"({"objects": [)" + c.object + "]}"),
                  dir.Path().filename().string() + "/scenes/broken.json: " + c.error);
}

}  // namespace
