// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

class Registry;

// The audio component classes for content files: "AudioSource" with its settings clip
// (a path under the content root), volume, loop and playOnAwake, and its operations Play
// and Stop for delayed calls.
void RegisterAudio(Registry& registry);

}  // namespace engine
