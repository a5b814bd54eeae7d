// SPDX-License-Identifier: MIT
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../flow/FlowFixture.h"
#include "engine/services/Ads.h"
#include "game/popups/AdsMaster.h"
#include "game/popups/HintButton.h"
#include "game/popups/PopupMaster.h"
#include "game/popups/PopupWindowBase.h"
#include "game/popups/PopupWindowHint.h"

namespace popupstest {

// A video-ad service whose readiness the test sets from frame to frame, and which counts
// how it was initialised.
class ScriptedAds : public engine::Ads {
public:
    void Initialize(std::string_view id, bool test) override {
        ++initializations;
        gameId = id;
        testMode = test;
    }
    bool IsInitialized() const override { return initializations > 0; }
    bool IsReady(std::string_view placement) const override {
        ++asked;
        return ready && placement == "rewardedVideo";
    }
    std::optional<float> TimeoutOverride() const override { return timeoutOverride; }

    bool ready = true;
    int initializations = 0;
    mutable int asked = 0;
    std::string gameId;
    bool testMode = true;
    std::optional<float> timeoutOverride;
};

// Level scenes with the hint button, the popup queue and the ads wrapper, on the tiny
// character of the flow tests. The hint window template carries its close button on the
// window's own child and its skip button one level further down.
class PopupsTest : public flowtest::FlowTest {
protected:
    PopupsTest() {
        InstallScriptedAds();
        WriteTemplate("HintPopup", R"({"name": "HintPopup", "active": false,
          "components": [{"type": "PopupWindowHint", "titleText": "#t", "messageText": "#m", "image": "#i"}],
          "children": [
            {"name": "Title", "id": "t", "components": [{"type": "Label"}]},
            {"name": "Message", "id": "m", "components": [{"type": "Label"}]},
            {"name": "Picture", "id": "i", "components": [{"type": "Image"}]},
            {"name": "Close", "components": [{"type": "Image"}, {"type": "Button"}, {"type": "PopupCloseButton"}]},
            {"name": "Body", "children": [
              {"name": "Skip", "components": [{"type": "Image"}, {"type": "Button"}, {"type": "SkipLevelButton"}]}]}]})");
        dir.Write("LevelHints/7/Title.txt", "Look up");
        dir.Write("LevelHints/7/Message.txt", "Climb the step,\nthen jump.");
        dir.Write("LevelHints/7/HintSprite.svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="512" height="320"><rect width="512" height="320"/></svg>)");
    }

    // Level `name` with the hint UI; `adsTimeout` of its wrapper, `queueExtra` more objects
    // under the canvas, `rootExtra` more roots (JSON lists' items, with a leading comma).
    void WriteHintLevel(const std::string& name, const std::string& adsTimeout = "0",
                        const std::string& queueExtra = "", const std::string& rootExtra = "") {
        WriteLevel(name, "[0, 0.6]", R"(,
          {"name": "Ads", "components": [{"type": "AdsMaster", "adsKey": "key-1", "adsTimeout": )" + adsTimeout + R"(}]},
          {"name": "UI", "components": [{"type": "Canvas"}], "children": [
            {"name": "HintButton", "components": [{"type": "Image", "color": "#FFB70380"}, {"type": "Button"},
                                                   {"type": "HintButton"}]},
            {"name": "Popups", "components": [{"type": "PopupMaster", "hintPopupPrefab": "HintPopup"}]})" +
                                           queueExtra + "]}" + rootExtra);
    }
    // Level 7 with its hint, started, with `seconds` of game time gone.
    void StartLevel7(double seconds = 2.5, const std::string& rootExtra = "") {
        WriteHintLevel("7", "0", "", rootExtra);
        game::LevelMaster::currentLevel() = 7;
        engine->LoadSceneNow("7");
        Seconds(seconds);
    }

    static game::PopupMaster& Queue() { return *game::PopupMaster::instance(); }
    // The hint window on screen, else the one waiting.
    static engine::Ref<game::PopupWindowBase> Window() {
        if (Queue().CurrentPopup()) return Queue().CurrentPopup();
        return Queue().Queue().empty() ? engine::Ref<game::PopupWindowBase>() : Queue().Queue().front();
    }
    static float WindowY(const engine::Ref<game::PopupWindowBase>& w) { return w->transform().LocalPosition().y; }
    static engine::Ref<engine::Button> ButtonNamed(engine::SceneObject& root, const std::string& name) {
        for (auto& b : root.GetComponentsInChildren<engine::Button>(true))
            if (b->Object().name == name) return b;
        return {};
    }
    engine::Ref<game::HintButton> Hint() {
        for (auto& o : engine->AllRootObjects())
            if (auto h = o->GetComponentInChildren<game::HintButton>(true)) return h;
        return {};
    }
    // A tap on the hint button, as the pointer router would make it.
    void TapHint() { Hint()->button->Click(); }
    static void TapClose(const engine::Ref<game::PopupWindowBase>& w) { ButtonNamed(w->Object(), "Close")->Click(); }
    static void TapSkip(const engine::Ref<game::PopupWindowBase>& w) { ButtonNamed(w->Object(), "Skip")->Click(); }
    // Windows alive under the queue's object.
    static int WindowCount() {
        int n = 0;
        for (auto& w : Queue().Object().GetComponentsInChildren<game::PopupWindowBase>(true)) n += w->IsAlive();
        return n;
    }
    double Now() const { return engine->GetTime().time; }

    void NewGame() {
        FlowTest::NewGame();
        InstallScriptedAds();
    }
    void InstallScriptedAds() {
        auto scripted = std::make_unique<ScriptedAds>();
        ads = scripted.get();
        engine->SetAds(std::move(scripted));
    }

    ScriptedAds* ads = nullptr;
};

}  // namespace popupstest
