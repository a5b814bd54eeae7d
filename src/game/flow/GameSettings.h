// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InputBindings.h"

namespace engine {
class Engine;
class Prefs;
class Registry;
}  // namespace engine

namespace game {

// The player's settings: music and effects volume, full screen, smooth motion, the
// on-screen timer, the accessibility settings and the keys and pad buttons of the game's
// actions, kept in the preferences under keys of their own. A stored value that is missing
// or out of range reads as its default, so a damaged store never silences the game or fails
// the start.
struct GameSettings {
    static inline const std::string MUSIC_VOLUME_PROP = "MUSIC_VOLUME";  // 0..100
    static inline const std::string SFX_VOLUME_PROP = "SFX_VOLUME";      // 0..100
    static inline const std::string FULLSCREEN_PROP = "FULLSCREEN";      // 0 or 1
    static inline const std::string SMOOTH_MOTION_PROP = "SMOOTH_MOTION";  // 0 or 1
    static inline const std::string REDUCED_MOTION_PROP = "REDUCED_MOTION";  // 0 or 1
    static inline const std::string CAPTIONS_PROP = "CAPTIONS";              // 0 or 1
    static inline const std::string GAME_SPEED_PROP = "GAME_SPEED";          // 100, 75 or 50
    static inline const std::string HOLD_TO_TOGGLE_PROP = "HOLD_TO_TOGGLE";  // 0 or 1
    static inline const std::string LARGE_TOUCH_PROP = "LARGE_TOUCH";        // 0 or 1
    static inline const std::string SHOW_TIMER_PROP = "SHOW_TIMER";          // 0 or 1
    // KEYS_<ACTION> and PAD_<ACTION> (KEYS_JUMP): the action's keys or pad buttons, packed
    // (InputBindings::Packed); missing while the player never bound one.
    static std::string BindingProp(const std::string& action, engine::InputBindings::Device device);
    static constexpr int kDefaultVolume = 100;
    static constexpr int kGameSpeeds[] = {100, 75, 50};
    static constexpr int kMaxVolume = 100;
    // The frame rate the game runs at by default (a phone's battery lasts), and the one
    // smooth motion asks for on a desktop.
    static constexpr int kDefaultFrameRate = 30;
    static constexpr int kSmoothFrameRate = 60;

    int musicVolume = kDefaultVolume;
    int effectsVolume = kDefaultVolume;
    bool fullScreen = false;
    bool smoothMotion = false;
    bool reducedMotion = false;  // stills what moves for show only
    bool captions = false;       // words for the sounds that tell something
    int gameSpeed = 100;         // percent of the normal game time
    bool holdToToggle = false;   // a tap on an on-screen hold holds it until the next tap
    bool largeTouchControls = false;
    bool showTimer = false;  // the attempt's time on screen, for players who race

    int FrameRate() const { return smoothMotion ? kSmoothFrameRate : kDefaultFrameRate; }
    // The next of the game speeds, round and round (100, 75, 50, 100).
    static int NextGameSpeed(int speed);

    // The settings the game's parts read while they run, from the current engine's store
    // (without an engine: the defaults).
    static bool ReducedMotion();
    static bool Captions();
    static bool HoldToToggle();
    static bool LargeTouchControls();

    static GameSettings Read(const engine::Prefs& prefs);
    void Store(engine::Prefs& prefs) const;

    // The volumes to the mixer's buses, heard at once. Without an audio system: nothing.
    void ApplyAudio(engine::Engine& engine) const;
    // Asks the window for full screen or a window. Without a graphics device: nothing.
    void ApplyFullScreen(engine::Engine& engine) const;
    // The frame rate to the graphics device, paced from the next frame on. Without one: nothing.
    void ApplyFrameRate(engine::Engine& engine) const;
    // The game speed to the engine's clock, from the next frame on.
    void ApplyGameSpeed(engine::Engine& engine) const;

    // The stored bindings to the engine's input; a stored binding that is damaged or takes a
    // key another action holds leaves its action on its defaults. Returns those actions.
    static std::vector<std::string> ApplyStoredBindings(engine::Engine& engine);
    // The engine's bindings, every action, into the store.
    static void StoreBindings(engine::Engine& engine);
    // Back to the default keys and buttons, in the store and on the input.
    static void ResetBindings(engine::Engine& engine);

    // At the start of the run: the stored volumes, and the stored full-screen choice when
    // the player ever made one (else the window stays as the command line opened it). The
    // volumes are applied at every call (a scene may bring its own audio system); the
    // window only once per run.
    static void ApplyStored(engine::Engine& engine);

private:
    static bool& windowApplied();
};

// Applies the stored settings as its scene starts (the menu, every level and the credits
// carry one, so a run started at any scene hears the player's volumes), and stores full
// screen whenever the window changes it by itself (F11, Alt+Enter).
class SettingsLoader : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    void Awake() override;

private:
    void OnFullScreenChanged(bool on);
};

}  // namespace game
