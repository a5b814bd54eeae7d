// SPDX-License-Identifier: MIT
#include "game/flow/GameSettings.h"

#include "engine/content/Registry.h"
#include "game/GameSession.h"

#include <algorithm>
#include <iterator>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/services/Prefs.h"

namespace game {

// Turns the stored preferences into a GameSettings value and pushes it into the engine's mixer,
// clock, window, frame rate and input bindings. Read checks the numbers on their way in, while
// Store writes the fields as they stand. Settings asked for during play bypass the struct: the
// static getters look in the store at each call. SettingsLoader runs ApplyStored when its scene
// wakes; the flag that limits the window step to one run belongs to the game session, so it
// outlasts the loader.
bool& GameSettings::windowApplied() { return GameSession::Current().windowApplied; }

namespace {
// An out-of-range volume is replaced, not clamped: 150 and -1 both read as 100, while 0 is valid
// and stays silent.
int VolumeOrDefault(const engine::Prefs& prefs, const std::string& key) {
    const int v = prefs.GetInt(key, GameSettings::kDefaultVolume);
    return v >= 0 && v <= GameSettings::kMaxVolume ? v : GameSettings::kDefaultVolume;
}

// Only the listed speeds pass: a stored 60 or 0 reads as 100, so a damaged value can't stop the
// clock.
int GameSpeedOrDefault(const engine::Prefs& prefs) {
    const int v = prefs.GetInt(GameSettings::GAME_SPEED_PROP, 100);
    for (int speed : GameSettings::kGameSpeeds)
        if (v == speed) return v;
    return 100;
}

// Read afresh at each call, so a newly stored value counts from the next call on; without a
// current engine the answer is false.
bool Flag(const std::string& key) {
    return engine::Engine::HasCurrent() && engine::Engine::Current().GetPrefs().GetInt(key, 0) == 1;
}
}  // namespace

GameSettings GameSettings::Read(const engine::Prefs& prefs) {
    GameSettings s;
    s.musicVolume = VolumeOrDefault(prefs, MUSIC_VOLUME_PROP);
    s.effectsVolume = VolumeOrDefault(prefs, SFX_VOLUME_PROP);
    // For the switches only exactly 1 means on; a missing key or any other number reads as off.
    s.fullScreen = prefs.GetInt(FULLSCREEN_PROP, 0) == 1;
    s.smoothMotion = prefs.GetInt(SMOOTH_MOTION_PROP, 0) == 1;
    s.reducedMotion = prefs.GetInt(REDUCED_MOTION_PROP, 0) == 1;
    s.captions = prefs.GetInt(CAPTIONS_PROP, 0) == 1;
    s.gameSpeed = GameSpeedOrDefault(prefs);
    s.holdToToggle = prefs.GetInt(HOLD_TO_TOGGLE_PROP, 0) == 1;
    s.largeTouchControls = prefs.GetInt(LARGE_TOUCH_PROP, 0) == 1;
    s.showTimer = prefs.GetInt(SHOW_TIMER_PROP, 0) == 1;
    return s;
}

// Writes every setting, changed or not. Afterwards FULLSCREEN exists, which ApplyStored takes as a
// choice made by the player.
void GameSettings::Store(engine::Prefs& prefs) const {
    prefs.SetInt(MUSIC_VOLUME_PROP, musicVolume);
    prefs.SetInt(SFX_VOLUME_PROP, effectsVolume);
    prefs.SetInt(FULLSCREEN_PROP, fullScreen ? 1 : 0);
    prefs.SetInt(SMOOTH_MOTION_PROP, smoothMotion ? 1 : 0);
    prefs.SetInt(REDUCED_MOTION_PROP, reducedMotion ? 1 : 0);
    prefs.SetInt(CAPTIONS_PROP, captions ? 1 : 0);
    prefs.SetInt(GAME_SPEED_PROP, gameSpeed);
    prefs.SetInt(HOLD_TO_TOGGLE_PROP, holdToToggle ? 1 : 0);
    prefs.SetInt(LARGE_TOUCH_PROP, largeTouchControls ? 1 : 0);
    prefs.SetInt(SHOW_TIMER_PROP, showTimer ? 1 : 0);
}

// The remainder wraps the last entry to the first: 50 is at index 2, (2 + 1) % 3 is 0, giving 100.
// A speed not in the list also gives 100.
int GameSettings::NextGameSpeed(int speed) {
    const int n = int(std::size(kGameSpeeds));
    for (int i = 0; i < n; ++i)
        if (kGameSpeeds[i] == speed) return kGameSpeeds[(i + 1) % n];
    return kGameSpeeds[0];
}

bool GameSettings::ReducedMotion() { return Flag(REDUCED_MOTION_PROP); }
bool GameSettings::Captions() { return Flag(CAPTIONS_PROP); }
bool GameSettings::HoldToToggle() { return Flag(HOLD_TO_TOGGLE_PROP); }
bool GameSettings::LargeTouchControls() { return Flag(LARGE_TOUCH_PROP); }

// The cast comes before the division: 75 gives 0.75, where whole-number division would give 0 and
// halt game time.
void GameSettings::ApplyGameSpeed(engine::Engine& engine) const { engine.SetTimeScale(float(gameSpeed) / 100); }

// Upper-cases a to z by hand, so the key doesn't depend on the locale; other characters pass
// unchanged.
std::string GameSettings::BindingProp(const std::string& action, engine::InputBindings::Device device) {
    std::string upper;
    for (char c : action) upper += char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return (device == engine::InputBindings::Device::Keyboard ? "KEYS_" : "PAD_") + upper;
}

namespace {
constexpr engine::InputBindings::Device kDevices[] = {engine::InputBindings::Device::Keyboard,
                                                      engine::InputBindings::Device::Pad};
}  // namespace

// Loads each device separately and merges the refusals, so an action refused on both keyboard and
// pad is returned once.
std::vector<std::string> GameSettings::ApplyStoredBindings(engine::Engine& engine) {
    const engine::Prefs& prefs = engine.GetPrefs();
    engine::InputBindings& bindings = engine.GetInput().Bindings();
    std::vector<std::string> refused;
    for (auto device : kDevices) {
        std::vector<std::pair<std::string, int>> stored;
        for (const auto& a : engine::InputBindings::Defaults()) {
            const std::string key = BindingProp(a.name, device);
            // Actions without a key are left out rather than passed with a made-up value.
            if (prefs.HasKey(key)) stored.emplace_back(a.name, prefs.GetInt(key));
        }
        for (std::string& name : bindings.Load(device, stored))
            if (std::find(refused.begin(), refused.end(), name) == refused.end()) refused.push_back(std::move(name));
    }
    return refused;
}

void GameSettings::StoreBindings(engine::Engine& engine) {
    engine::Prefs& prefs = engine.GetPrefs();
    const engine::InputBindings& bindings = engine.GetInput().Bindings();
    for (auto device : kDevices)
        for (const auto& a : bindings.Actions())
            if (auto packed = bindings.Packed(a.name, device)) prefs.SetInt(BindingProp(a.name, device), *packed);
}

// Deletes the keys instead of storing the defaults, so ApplyStoredBindings finds nothing to load
// for these actions.
void GameSettings::ResetBindings(engine::Engine& engine) {
    engine.GetInput().Bindings().ResetToDefaults();
    for (auto device : kDevices)
        for (const auto& a : engine::InputBindings::Defaults())
            engine.GetPrefs().DeleteKey(BindingProp(a.name, device));
}

void GameSettings::ApplyAudio(engine::Engine& engine) const {
    if (auto* audio = engine.FindSystem<engine::AudioSystem>()) {
        audio->SetBusVolume(engine::AudioBus::Music, float(musicVolume) / kMaxVolume);
        audio->SetBusVolume(engine::AudioBus::Effects, float(effectsVolume) / kMaxVolume);
    }
}

void GameSettings::ApplyFullScreen(engine::Engine& engine) const {
    auto* device = engine.FindSystem<engine::GraphicsDevice>();
    // Skips the resolution call when the window is already in the wanted mode; otherwise the
    // current size is kept.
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
    s.ApplyGameSpeed(engine);
    ApplyStoredBindings(engine);
    if (windowApplied()) return;
    // Set before the key is looked up, so the first call settles the matter even when no choice is
    // stored.
    windowApplied() = true;
    if (prefs.HasKey(FULLSCREEN_PROP)) s.ApplyFullScreen(engine);
}

void SettingsLoader::Awake() {
    engine::Engine& engine = GetEngine();
    GameSettings::ApplyStored(engine);
    if (auto* device = engine.FindSystem<engine::GraphicsDevice>())
        device->fullScreenChanged.Subscribe(*this, &SettingsLoader::OnFullScreenChanged);
}

// Stores only this one key, leaving the other settings as they are; the next run then finds a
// choice to apply.
void SettingsLoader::OnFullScreenChanged(bool on) {
    GetEngine().GetPrefs().SetInt(GameSettings::FULLSCREEN_PROP, on ? 1 : 0);
}

void SettingsLoader::Register(engine::Registry& registry) { registry.Add<SettingsLoader>("SettingsLoader"); }

}  // namespace game
