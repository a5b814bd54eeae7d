// SPDX-License-Identifier: MIT
#include "game/audio/RegisterGameAudio.h"

#include "engine/audio/AudioFieldCodecs.h"
// The clip codec comes first: the fields below need it.
#include "engine/content/Registry.h"
#include "engine/ui/Label.h"
#include "game/audio/AudioMaster.h"
#include "game/audio/CaptionBoard.h"

namespace game {

void RegisterGameAudio(engine::Registry& registry) {
    registry.Add<AudioMaster>("AudioMaster")
        .Field("menuClip", &AudioMaster::menuClip)
        .Field("clickClip", &AudioMaster::clickClip)
        .Field("moveClip", &AudioMaster::moveClip)
        .Field("jumpClip", &AudioMaster::jumpClip)
        .Field("splatClip", &AudioMaster::splatClip)
        .Field("buttonClip", &AudioMaster::buttonClip)
        .Field("platformClip", &AudioMaster::platformClip)
        .Field("marioClip", &AudioMaster::marioClip)
        .Field("shootClip", &AudioMaster::shootClip)
        .Field("breathClip", &AudioMaster::breathClip)
        .Field("clips", &AudioMaster::clips);
    registry.Add<CaptionBoard>("CaptionBoard")
        .Field("panel", &CaptionBoard::panel, engine::Required)
        .Field("label", &CaptionBoard::label, engine::Required)
        .Field("showFor", &CaptionBoard::showFor)
        .Field("lineHeight", &CaptionBoard::lineHeight)
        .Field("doorText", &CaptionBoard::doorText)
        .Field("buttonText", &CaptionBoard::buttonText)
        .Field("bubbleText", &CaptionBoard::bubbleText)
        .Field("airLowText", &CaptionBoard::airLowText)
        .Field("rifleText", &CaptionBoard::rifleText)
        .Field("splatText", &CaptionBoard::splatText);
}

}  // namespace game
