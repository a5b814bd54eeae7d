// SPDX-License-Identifier: MIT
#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Registry;
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

// The game's one music and sound-effect player. It lives in the menu scene, survives
// every later scene load, and every other component reaches it through `instance`.
// Later copies (the menu scene loaded again) remove themselves while being created.
class AudioMaster : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    static engine::Ref<AudioMaster>& instance();

    // --- per-object settings -----------------------------------------------------
    engine::AudioClipRef menuClip;
    engine::AudioClipRef clickClip;
    engine::AudioClipRef moveClip;
    engine::AudioClipRef jumpClip;
    engine::AudioClipRef splatClip;
    engine::AudioClipRef buttonClip;
    engine::AudioClipRef platformClip;
    engine::AudioClipRef marioClip;
    engine::AudioClipRef shootClip;
    engine::AudioClipRef breathClip;
    // Background music for every scene but the menu.
    std::vector<engine::AudioClipRef> clips;

    // --- sound effects -------------------------------------------------------------
    // Restarts the click, so quick taps never pile up.
    void PlayClick();
    // The rest play from the start unless their sound is still playing.
    void PlayMove();
    void PlayBreath();
    void PlayMario();
    void PlayShoot();
    void PlayButtonSwitch();
    void PlayJump();
    void PlayPlatform();
    void PlaySplat();

    // Gives every button under `obj` (itself and inactive ones included) the click sound,
    // except the on-screen game controls. For windows created after the scene loaded.
    void AddClickToButtons(engine::SceneObject& obj);
    // Fades the music out over half a second; once it is silent the next frame starts the
    // next clip (drawn as after a clip's end), at volume 1.
    void StopMusic();

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::AudioSource> audioSource();
    void PlayMenuClip();
    void PlayRandomClip();
    void AddClickToButtons();
    engine::Routine FadeMusic();
    void OnSceneLoaded(engine::Scene& scene);
    // Creates the effect's source on first use; `volume` below 0 keeps the engine's default.
    engine::Ref<engine::AudioSource>& EffectSource(engine::Ref<engine::AudioSource>& source,
                                                   const engine::AudioClipRef& clip,
                                                   float volume = -1);
    void PlayUnlessPlaying(engine::Ref<engine::AudioSource>& source,
                           const engine::AudioClipRef& clip, float volume = -1);

    engine::Ref<engine::AudioSource> clickAS;
    engine::Ref<engine::AudioSource> moveAS;
    engine::Ref<engine::AudioSource> jumpAS;
    engine::Ref<engine::AudioSource> splatAS;
    engine::Ref<engine::AudioSource> buttonAS;
    engine::Ref<engine::AudioSource> platformAS;
    engine::Ref<engine::AudioSource> marioAS;
    engine::Ref<engine::AudioSource> shootAS;
    engine::Ref<engine::AudioSource> breathAS;
    engine::Ref<engine::AudioSource> aSource;
    bool fadedOut = false;  // a fade brought the music to silence; cleared by the next clip
};

}  // namespace game
