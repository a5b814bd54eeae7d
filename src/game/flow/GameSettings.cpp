// SPDX-License-Identifier: MIT
#include "game/flow/GameSettings.h"

#include "game/GameSession.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/services/Prefs.h"

namespace game {

bool& GameSettings::windowApplied() { return GameSession::Current().windowApplied; }

namespace {
int VolumeOrDefault(const engine::Prefs& prefs, const std::string& key) {
    const int v = prefs.GetInt(key, GameSettings::kDefaultVolume);
    return v >= 0 && v <= GameSettings::kMaxVolume ? v : GameSettings::kDefaultVolume;
}
}  // namespace

GameSettings GameSettings::Read(const engine::Prefs& prefs) {
    GameSettings s;
    s.musicVolume = VolumeOrDefault(prefs, MUSIC_VOLUME_PROP);
    s.effectsVolume = VolumeOrDefault(prefs, SFX_VOLUME_PROP);
    s.fullScreen = prefs.GetInt(FULLSCREEN_PROP, 0) == 1;
    s.smoothMotion = prefs.GetInt(SMOOTH_MOTION_PROP, 0) == 1;
    return s;
}

void GameSettings::Store(engine::Prefs& prefs) const {
    prefs.SetInt(MUSIC_VOLUME_PROP, musicVolume);
    prefs.SetInt(SFX_VOLUME_PROP, effectsVolume);
    prefs.SetInt(FULLSCREEN_PROP, fullScreen ? 1 : 0);
    prefs.SetInt(SMOOTH_MOTION_PROP, smoothMotion ? 1 : 0);
}

void GameSettings::ApplyAudio(engine::Engine& engine) const {
    if (auto* audio = engine.FindSystem<engine::AudioSystem>()) {
        audio->SetBusVolume(engine::AudioBus::Music, float(musicVolume) / kMaxVolume);
        audio->SetBusVolume(engine::AudioBus::Effects, float(effectsVolume) / kMaxVolume);
    }
}

void GameSettings::ApplyFullScreen(engine::Engine& engine) const {
    auto* device = engine.FindSystem<engine::GraphicsDevice>();
    if (!device || device->FullScreen() == fullScreen) return;
    device->SetResolution(device->ScreenWidth(), device->ScreenHeight(), fullScreen);
}

void GameSettings::ApplyFrameRate(engine::Engine& engine) const {
    if (auto* device = engine.FindSystem<engine::GraphicsDevice>()) device->SetTargetFrameRate(FrameRate());
}

void GameSettings::ApplyStored(engine::Engine& engine) {
    const engine::Prefs& prefs = engine.GetPrefs();
    const GameSettings s = Read(prefs);
    s.ApplyAudio(engine);
    if (windowApplied()) return;
    windowApplied() = true;
    if (prefs.HasKey(FULLSCREEN_PROP)) s.ApplyFullScreen(engine);
}

void SettingsLoader::Awake() {
    engine::Engine& engine = GetEngine();
    GameSettings::ApplyStored(engine);
    if (auto* device = engine.FindSystem<engine::GraphicsDevice>())
        device->fullScreenChanged.Subscribe(*this, &SettingsLoader::OnFullScreenChanged);
}

void SettingsLoader::OnFullScreenChanged(bool on) {
    GetEngine().GetPrefs().SetInt(GameSettings::FULLSCREEN_PROP, on ? 1 : 0);
}

}  // namespace game
