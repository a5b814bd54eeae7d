// SPDX-License-Identifier: MIT
// Every label of every scene fits its box in both languages, on a 16:9 desktop window and
// on a 20:9 phone: its text as the game draws it (DejaVu Sans at the label's size, wrapped
// to its width) is no wider and no taller than the label's rectangle.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/sdl/internal/SdlTextCache.h"
#include "engine/services/DeviceLanguage.h"
#include "engine/setup/DefaultServices.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/Label.h"
#include "engine/ui/UILayout.h"
#include "game/Register.h"
#include "game/audio/AudioMaster.h"
#include "game/flow/GameMaster.h"
#include "game/flow/LevelMaster.h"
#include "game/flow/PlayerControls.h"
#include "game/localization/TranslateMaster.h"
#include "support/TempDir.h"

namespace {

const std::filesystem::path kContent = SPLATFORM_SOURCE_DIR "/content";

struct Screen {
    const char* name;
    int w, h;
};
const Screen kScreens[] = {{"Desktop1280x720", 1280, 720}, {"Phone2400x1080", 2400, 1080}};

std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kContent / "scenes"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class LabelFit : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        text = std::make_unique<engine::SdlTextCache>(renderer);
    }
    void TearDown() override {
        text.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        TTF_Quit();
    }

    // The labels of `scene` that do not fit, one line each, in the language `device` starts.
    // `checked` counts the labels measured.
    std::vector<std::string> Overflows(const std::filesystem::path& content, const std::string& scene,
                                       const std::string& device, const Screen& screen, int& checked) {
        engine::Engine e(engine::DefaultServices(content));
        e.SetDeterministicLoads(true);
        engine::RegisterEngineComponents(engine::Registry::Of(e));
        game::Register(e);
        engine::InstallHeadlessSystems(e);
        e.GetDeviceLanguage().SetOverride(device);
        e.LoadSceneNow(scene);
        e.RunFrame(1.0f / 30);  // the labels' owners write their texts in their first steps

        std::vector<std::string> out;
        const engine::Vec2 size{static_cast<float>(screen.w), static_cast<float>(screen.h)};
        for (const engine::UIElement& el : engine::CollectUIElements(e.AllRootObjects(), size)) {
            const auto label = el.object->GetComponent<engine::Label>();
            if (!label || label->text.empty()) continue;
            ++checked;
            const int px = static_cast<int>(std::lround(label->fontSize * el.rect.scale));
            const int wrap = label->wrap ? std::max(1, static_cast<int>(std::floor(el.rect.w))) : 0;
            const engine::SdlTextCache::Text* t = text->Get(label->text, px, wrap, engine::SdlTextCache::Align::Center);
            if (!t) {
                out.push_back(el.object->name + ": cannot draw \"" + label->text + "\"");
                continue;
            }
            // A pixel of slack for the rounding of the rectangle.
            if (t->width > el.rect.w + 1 || t->height > el.rect.h + 1)
                out.push_back(el.object->name + ": \"" + label->text + "\" is " + std::to_string(t->width) + "x" +
                              std::to_string(t->height) + " px in a box of " +
                              std::to_string(static_cast<int>(el.rect.w)) + "x" +
                              std::to_string(static_cast<int>(el.rect.h)));
        }
        return out;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<engine::SdlTextCache> text;  // measures as the game draws
};

TEST_F(LabelFit, EveryLabelOfEverySceneFitsInEnglishAndRussian) {
    const std::vector<std::string> scenes = SceneNames();
    ASSERT_FALSE(scenes.empty());
    int checked = 0;
    for (const std::string& scene : scenes)
        for (const char* device : {"en", "ru"})
            for (const Screen& screen : kScreens)
                for (const std::string& overflow : Overflows(kContent, scene, device, screen, checked))
                    ADD_FAILURE() << "scene " << scene << ", " << device << ", " << screen.name << ": " << overflow;
    EXPECT_GT(checked, 22 * 4) << "the menu's level numbers at least";
}

// The check itself: a line too wide, and wrapped lines too many for the box's height, are
// caught; a text that fits is not.
TEST_F(LabelFit, CatchesTextsWiderOrTallerThanTheirBox) {
    testsupport::TempDir dir;
    auto label = [](const std::string& name, const std::string& size, const std::string& words, bool wrap) {
        return R"({"name": ")" + name + R"(", "components": [{"type": "UIRect", "sizeDelta": )" + size +
               R"(}, {"type": "Label", "fontSize": 40, "wrap": )" + (wrap ? "true" : "false") +
               R"(, "text": ")" + words + R"("}]})";
    };
    dir.Write("scenes/Fit.json", R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [)" +
                                     label("Wide", "[200, 80]", "РУССКИЙ РУССКИЙ", false) + ", " +
                                     label("Tall", "[200, 80]", "РУССКИЙ РУССКИЙ РУССКИЙ", true) + ", " +
                                     label("Fits", "[300, 80]", "ENGLISH", false) + "]}]}");
    int checked = 0;
    const std::vector<std::string> overflows = Overflows(dir.Path(), "Fit", "en", kScreens[1], checked);
    EXPECT_EQ(checked, 3);
    ASSERT_EQ(overflows.size(), 2u);
    EXPECT_EQ(overflows[0].rfind("Wide: ", 0), 0u) << overflows[0];
    EXPECT_EQ(overflows[1].rfind("Tall: ", 0), 0u) << overflows[1];
}

}  // namespace
