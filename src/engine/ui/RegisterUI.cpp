// SPDX-License-Identifier: MIT
#include "engine/ui/RegisterUI.h"

#include "engine/render/RenderFieldCodecs.h"
#include "engine/ui/UIFieldCodecs.h"
// The codecs come first: they must be seen before the fields use them.
#include "engine/content/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/OnScreenControl.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIRect.h"

namespace engine {

// Ties the names used in content to the members and operations of the UI components. Each Add
// names a class, and the chained calls give it its settings; members left out here, such as a
// button's listeners, are set from code only.
void RegisterUI(Registry& registry) {
    registry.Add<Canvas>("Canvas")
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("referenceHeight", &Canvas::referenceHeight)
        .Field("minReferenceWidth", &Canvas::minReferenceWidth);
    registry.Add<UIRect>("UIRect")
        .Field("anchorMin", &UIRect::anchorMin)
        .Field("anchorMax", &UIRect::anchorMax)
        .Field("pivot", &UIRect::pivot)
        .Field("sizeDelta", &UIRect::sizeDelta)
        .Field("anchoredPosition", &UIRect::anchoredPosition);
    // The tint is left out on purpose of its role: it belongs to the button's state, and content
    // sets only the colour it multiplies.
    registry.Add<Image>("Image")
        .Field("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Field("raycastTarget", &Image::raycastTarget)
        .Field("preserveAspect", &Image::preserveAspect);
    registry.Add<Label>("Label")
        .Field("text", &Label::text)
        .Field("fontSize", &Label::fontSize)
        .Field("color", &Label::color)
        .Field("alignment", &Label::alignment)
        .Field("wrap", &Label::wrap)
        .Field("raycastTarget", &Label::raycastTarget);
    // Naming Click as an operation lets a click binding on one button press another, with the same
    // checks as a tap. The onClick field needs the ClickBinding codec included above.
    registry.Add<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("targetImage", &Button::targetImage)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Field("onClick", &Button::onClick)
        .Operation("Click", &Button::Click);
    // The private value_ is reachable because Slider makes this function a friend. It is written
    // directly, without SetValue, so the range check and the fill and handle placement wait for
    // Slider::Awake.
    registry.Add<Slider>("Slider")
        .Field("value", &Slider::value_)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect);
    registry.Add<OnScreenControl>("OnScreenControl")
        .Field("buttonName", &OnScreenControl::buttonName)
        .Field("hitPadding", &OnScreenControl::hitPadding);
}

}  // namespace engine
