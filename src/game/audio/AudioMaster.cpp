// SPDX-License-Identifier: MIT
#include "game/audio/AudioMaster.h"

#include "engine/audio/AudioFieldCodecs.h"
#include "engine/content/Registry.h"
#include "game/GameSession.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/audio/CaptionBoard.h"
#include "game/flow/StepWait.h"

namespace game {

engine::Ref<AudioMaster>& AudioMaster::instance() { return GameSession::Current().audioMaster; }

namespace {
constexpr float kFadeInterval = 0.02f;
constexpr float kFadeStep = 0.04f;
constexpr float kJumpVolume = 0.7f;
constexpr float kPlatformVolume = 0.6f;
constexpr const char* kMenuScene = "Menu";
// The on-screen game controls are pressed constantly; a click on each would be noise.
constexpr const char* kSilentButtonTag = "UIControls";
}  // namespace

void AudioMaster::Awake() {
    engine::Engine& engine = GetEngine();
    if (instance()) {
        // The menu scene was loaded again: the registered manager carries on alone.
        engine.DestroyImmediate(Object());
        return;
    }
    instance() = SelfRef<AudioMaster>();
    engine.KeepAcrossScenes(Object());
    PlayMenuClip();
    AddClickToButtons();
    // Ends with this manager; a copy that gave way never subscribed.
    engine.SceneLoaded().Subscribe(*this, &AudioMaster::OnSceneLoaded);
}

void AudioMaster::Update() {
    // Keeps the music going after a clip has ended, or has been faded out: a faded clip
    // left to play on silently would leave the 1.5 s before the next level (and the last
    // level's end card, for good) without music.
    if (!audioSource()->IsPlaying() || fadedOut) PlayRandomClip();
}

engine::Ref<engine::AudioSource> AudioMaster::audioSource() {
    if (aSource) return aSource;
    aSource = GetComponent<engine::AudioSource>();
    if (!aSource) aSource = Object().AddComponent<engine::AudioSource>();
    aSource->bus = engine::AudioBus::Music;  // follows the player's music volume
    return aSource;
}

void AudioMaster::PlayMenuClip() {
    engine::Ref<engine::AudioSource> source = audioSource();
    source->clip = menuClip;
    source->volume = 1;
    source->Play();
    fadedOut = false;
}

void AudioMaster::PlayRandomClip() {
    // With no background music configured the current clip is simply left as it is.
    if (clips.empty()) return;
    const int index = GetEngine().GetRandom().Range(0, static_cast<int>(clips.size()));
    engine::Ref<engine::AudioSource> source = audioSource();
    source->clip = clips[static_cast<size_t>(index)];
    source->volume = 1;
    source->Play();
    fadedOut = false;
}

void AudioMaster::OnSceneLoaded(engine::Scene& scene) {
    AddClickToButtons();
    if (scene.Name() == kMenuScene)
        PlayMenuClip();
    else
        PlayRandomClip();
}

void AudioMaster::AddClickToButtons() {
    engine::Scene* scene = GetEngine().ActiveScene();
    if (!scene) return;
    // A copy: a listener added below cannot change the roots, but the list is the scene's.
    const auto roots = scene->RootObjects();
    for (const auto& root : roots)
        if (root->IsAlive() && root->GetComponent<engine::Canvas>()) AddClickToButtons(*root);
}

void AudioMaster::AddClickToButtons(engine::SceneObject& obj) {
    for (const engine::Ref<engine::Button>& button : obj.GetComponentsInChildren<engine::Button>(true)) {
        if (button->Object().CompareTag(kSilentButtonTag)) continue;
        button->clickListeners.Subscribe(*this, &AudioMaster::PlayClick);
    }
}

void AudioMaster::StopMusic() { StartRoutine(FadeMusic()); }

engine::Routine AudioMaster::FadeMusic() {
    bool lowered = false;
    while (audioSource()->volume > 0) {
        co_await StepWait(GetEngine(), kFadeInterval);
        engine::Ref<engine::AudioSource> source = audioSource();
        source->volume = std::max(0.0f, source->volume - kFadeStep);
        lowered = true;
    }
    // Silent now: the next frame's check starts the next clip, at volume 1.
    if (lowered) fadedOut = true;
}

engine::Ref<engine::AudioSource>& AudioMaster::EffectSource(engine::Ref<engine::AudioSource>& source,
                                                            const engine::AudioClipRef& clip, float volume) {
    if (!source) {
        source = Object().AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        if (volume >= 0) source->volume = volume;
        source->clip = clip;
        source->loop = false;
    }
    return source;
}

void AudioMaster::PlayUnlessPlaying(engine::Ref<engine::AudioSource>& source, const engine::AudioClipRef& clip,
                                    float volume) {
    engine::Ref<engine::AudioSource>& s = EffectSource(source, clip, volume);
    if (!s->IsPlaying()) s->Play();
}

void AudioMaster::PlayClick() {
    engine::Ref<engine::AudioSource>& s = EffectSource(clickAS, clickClip);
    // Restarted rather than skipped: a quick second tap must still be heard.
    if (s->IsPlaying()) s->Stop();
    s->Play();
}

void AudioMaster::PlayMove() { PlayUnlessPlaying(moveAS, moveClip); }
void AudioMaster::PlayBreath() {
    PlayUnlessPlaying(breathAS, breathClip);
    CaptionBoard::Say(Caption::Bubble);
}
void AudioMaster::PlayShoot() {
    PlayUnlessPlaying(shootAS, shootClip);
    CaptionBoard::Say(Caption::Rifle);
}
void AudioMaster::PlayButtonSwitch() {
    PlayUnlessPlaying(buttonAS, buttonClip);
    CaptionBoard::Say(Caption::Button);
}
void AudioMaster::PlayJump() { PlayUnlessPlaying(jumpAS, jumpClip, kJumpVolume); }
void AudioMaster::PlayPlatform() {
    PlayUnlessPlaying(platformAS, platformClip, kPlatformVolume);
    CaptionBoard::Say(Caption::Door);
}
void AudioMaster::PlaySplat() {
    PlayUnlessPlaying(splatAS, splatClip);
    CaptionBoard::Say(Caption::Splat);
}

void AudioMaster::PlayMario() {
    GetEngine().GetLog().Line("PlayMario");
    PlayUnlessPlaying(marioAS, marioClip);
}

void AudioMaster::Register(engine::Registry& registry) {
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
}

}  // namespace game
