// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "UIFixture.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "support/SceneError.h"

using Strings = std::vector<std::string>;

namespace {

// Something a button can be wired to in content.
class Door : public engine::Component {
public:
    // A count rather than a flag, so that a binding run twice can be told from one run once.
    int opened = 0;
    void Open() { ++opened; }
};

class UIWidgetsTest : public uitest::UITest {
protected:
    // Door has to be registered before a scene is loaded, because content names components and
    // their operations by string. "Open" is the name that the onClick bindings below use.
    UIWidgetsTest() {
        engine::Registry::Of(*engine).Add<Door>("Door").Operation("Open", &Door::Open);
        canvas = MakeCanvas("canvas");
    }
    // The name is given without folder or extension, the same form that LoadSceneNow takes.
    void WriteScene(const std::string& name, const std::string& json) { dir.Write("scenes/" + name + ".json", json); }
    engine::Ref<engine::SceneObject> canvas;
};

}  // namespace

TEST_F(UIWidgetsTest, SliderValueIsClampedAndMovesFillAndHandle) {
    auto bar = MakeElement("bar", *canvas, {0, 0}, {400, 40});
    auto fill = MakeElement("fill", *bar, {0, 0}, {0, 0})->GetComponent<engine::UIRect>();
    // Stretches the fill over the whole bar first. The slider then has to move only the right-hand
    // anchor to show its value.
    fill->Fill();
    auto handle = MakeElement("handle", *bar, {0, 0}, {40, 40})->GetComponent<engine::UIRect>();
    auto slider = bar->AddComponent<engine::Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN has its own case because comparisons with it are false, so a clamp built from plain
    // comparisons can let it through. The last case shows that the slider still takes normal
    // values afterwards.
    const std::vector<std::pair<float, float>> cases = {{0.25f, 0.25f}, {-0.5f, 0}, {1.7f, 1}, {nan, 0}, {1, 1}};
    for (auto [in, want] : cases) {
        slider->SetValue(in);
        EXPECT_EQ(slider->Value(), want) << in;
        EXPECT_EQ(fill->anchorMax.x, want) << in;
        EXPECT_EQ(fill->anchorMin.x, 0) << in;
        // Both handle anchors move together, so the handle keeps its own width and slides along
        // the bar, whereas the fill grows from a fixed left edge.
        EXPECT_EQ(handle->anchorMin.x, want) << in;
        EXPECT_EQ(handle->anchorMax.x, want) << in;
    }
    slider->SetValue(0.5f);  // the fill covers the left half of the bar on screen
    EXPECT_NEAR(engine::LayoutRect(fill->Object(), screen).w, 200, 0.01f);
}

TEST_F(UIWidgetsTest, ButtonListenersRunInOrderAndCanBeRemoved) {
    auto button = MakeButton("b", *canvas, {0, 0}, {100, 100});  // listener 1 records "b"
    // The returned subscription is what Unsubscribe needs later to remove this listener and leave
    // its neighbours in place.
    const engine::Subscription second = button->clickListeners.SubscribeUnowned([&] { clicks.push_back("second"); });
    button->clickListeners.SubscribeUnowned([&] {
        clicks.push_back("third");
        button->clickListeners.Clear();  // during a click: the click still runs everyone
    });
    EXPECT_EQ(button->clickListeners.Count(), 3u);
    button->clickListeners.Unsubscribe(second);
    EXPECT_EQ(button->clickListeners.Count(), 2u);

    // The button covers the bottom-left 100 x 100 pixels, which is y 980 to 1080 measured from the
    // top, so this tap hits its centre.
    Tap(50, 1030);
    EXPECT_EQ(clicks, (Strings{"b", "third"}));
    EXPECT_EQ(button->clickListeners.Count(), 0u);
    // The list was emptied during the first tap, so the second adds nothing.
    Tap(50, 1030);
    EXPECT_EQ(clicks, (Strings{"b", "third"}));

    // A click from code follows the same rules as a tap.
    button->clickListeners.SubscribeUnowned([&] { clicks.push_back("code"); });
    button->Object().SetActive(false);
    // Ignored because the object is inactive. Only the second Click, after reactivation, adds
    // "code".
    button->Click();
    button->Object().SetActive(true);
    button->Click();
    EXPECT_EQ(clicks, (Strings{"b", "third", "code"}));
}

TEST_F(UIWidgetsTest, PressTintNeverChangesTheColourTheGameSees) {
    auto button = MakeButton("b", *canvas, {0, 0}, {100, 100});
    auto image = button->GetComponent<engine::Image>();
    // The button tints its targetImage, so the checks on this image mean something only if the two
    // are the same.
    ASSERT_EQ(button->targetImage, image);
    const engine::Color gold{1, 0.72f, 0.01f, 1};
    image->color = gold;

    Pointer(Phase::Down, 50, 1030);
    Frame();
    EXPECT_EQ(image->tint, button->pressedColor);
    EXPECT_EQ(image->color, gold);
    // The game fades the button out while it is held.
    image->color = {gold.r, gold.g, gold.b, 0};
    Pointer(Phase::Up, 50, 1030);
    Frame();
    EXPECT_EQ(image->tint, engine::Color{});
    // Had the button saved the colour at the press and put it back at the release, alpha would be
    // 1 again here and the game's fade would be lost.
    EXPECT_EQ(image->color, (engine::Color{gold.r, gold.g, gold.b, 0}));
    EXPECT_EQ(image->DrawColor().a, 0);

    button->disabledColor = {0.5f, 0.5f, 0.5f, 1};
    button->interactable = false;
    // No pointer event is involved this time: a frame is enough for the change of interactable to
    // reach the tint.
    Frame();
    EXPECT_EQ(image->tint, button->disabledColor);
}

TEST_F(UIWidgetsTest, ContentBuildsTheWidgetsAndWiresClicks) {
    WriteScene("Menu", R"({"objects": [
      {"name": "door", "id": "door", "components": [{"type": "Door"}]},
      {"name": "ui", "components": [{"type": "Canvas", "sortingOrder": 3}], "children": [
        {"name": "play", "components": [
          {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
           "sizeDelta": [200, 100], "anchoredPosition": [100, 80]},
          {"type": "Image", "color": "#F4A261"},
          {"type": "Door"},
          {"type": "Button", "onClick": [{"target": "#door", "component": "Door", "operation": "Open"},
                                         {"component": "Door", "operation": "Open"},
                                         {"component": "Button", "operation": "Click"}]}]},
        {"name": "title", "components": [
          {"type": "Label", "text": "Уровень 1", "fontSize": 64, "alignment": "UpperLeft", "wrap": false}]},
        {"name": "air", "id": "air", "components": [
          {"type": "UIRect", "sizeDelta": [400, 40]},
          {"type": "Slider", "value": 3, "fillRect": "#fill"}],
         "children": [{"name": "fill", "id": "fill", "components": [{"type": "UIRect"}]}]},
        {"name": "jump", "components": [
          {"type": "UIRect", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [160, 160]},
          {"type": "OnScreenControl", "buttonName": "Jump", "hitPadding": 60}]}
      ]}]})");
    engine->LoadSceneNow("Menu");

    // The roots are in file order, with the door at the front and the canvas at the back. The
    // children are indexed the same way: play, title, air, jump.
    auto ui = engine->AllRootObjects().back();
    auto& kids = ui->Children();
    ASSERT_EQ(kids.size(), 4u);
    EXPECT_EQ(ui->GetComponent<engine::Canvas>()->sortingOrder, 3);
    auto label = kids[1]->GetComponent<engine::Label>();
    EXPECT_EQ(label->text, "Уровень 1");
    EXPECT_EQ(label->alignment, engine::TextAlignment::UpperLeft);
    EXPECT_FALSE(label->wrap);
    auto slider = kids[2]->GetComponent<engine::Slider>();
    EXPECT_EQ(slider->Value(), 1);  // clamped when created
    // The fill already matches the clamped value although nothing called SetValue. The slider
    // names "#fill" before that object appears in the file, so references must also work forwards.
    EXPECT_EQ(kids[2]->Children()[0]->GetComponent<engine::UIRect>()->anchorMax.x, 1);
    auto control = kids[3]->GetComponent<engine::OnScreenControl>();
    EXPECT_EQ(control->buttonName, "Jump");
    EXPECT_EQ(control->hitPadding, 60);

    // The play button: its bindings open the door named by id and the door on its own
    // object; the binding that clicks the button itself does not click it again.
    Tap(150, 950);
    // Exactly one, because the third binding clicks the button from inside its own click. If that
    // started another round, both doors would count higher.
    EXPECT_EQ(engine->AllRootObjects().front()->GetComponent<Door>()->opened, 1);
    // A binding without a target looks for the component on the button's own object.
    EXPECT_EQ(kids[0]->GetComponent<Door>()->opened, 1);
    // Each pair of hex digits is one channel out of 255, and a colour of six digits gets full
    // alpha.
    EXPECT_EQ(kids[0]->GetComponent<engine::Image>()->color, (engine::Color{0xF4 / 255.0f, 0xA2 / 255.0f, 0x61 / 255.0f, 1}));
}

TEST_F(UIWidgetsTest, BrokenClickBindingStopsTheLoadWithOneClearMessage) {
    struct Bad {
        // The second string is a fragment that the error must contain, not the whole message, so
        // the surrounding wording can change freely.
        std::string binding, mentions;
    };
    // Each binding breaks a single rule: an unknown operation, an unknown class, a missing field,
    // an unresolved target and an unexpected field.
    const std::vector<Bad> cases = {
        {R"({"target": "#door", "component": "Door", "operation": "Close"})", "'Door' has no operation 'Close' (its operations: Open)"},
        {R"({"component": "Dor", "operation": "Open"})", "unknown component class 'Dor'"},
        {R"({"target": "#door", "component": "Door"})", "needs \"operation\""},
        {R"({"target": "#nowhere", "component": "Door", "operation": "Open"})", "nowhere"},
        {R"({"component": "Door", "operation": "Open", "when": "now"})", "no \"when\""},
    };
    for (const Bad& c : cases) {
        const std::string what = testsupport::SceneError(
            *engine, R"({"objects": [{"name": "door", "id": "door", "components": [{"type": "Door"}]},
          {"name": "b", "components": [{"type": "Button", "onClick": [)" +
                         c.binding + "]}]}]}");
        EXPECT_NE(what.find(c.mentions), std::string::npos) << c.binding << ": " << what;
        // Whatever the fault, the message must also lead to the place: the file, the object's
        // path, the component and the field.
        EXPECT_NE(what.find("scenes/broken.json: objects/b (Button).onClick"), std::string::npos) << what;
    }
}
