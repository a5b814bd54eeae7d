// SPDX-License-Identifier: MIT
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Engine;
class Prefs;
}  // namespace engine

namespace game {

// The player's settings: music and effects volume, full screen and smooth motion, kept in
// the preferences under keys of their own. A stored value that is missing or out of range
// reads as its default, so a damaged store never silences the game or fails the start.
struct GameSettings {
    static inline const std::string MUSIC_VOLUME_PROP = "MUSIC_VOLUME";  // 0..100
    static inline const std::string SFX_VOLUME_PROP = "SFX_VOLUME";      // 0..100
    static inline const std::string FULLSCREEN_PROP = "FULLSCREEN";      // 0 or 1
    static inline const std::string SMOOTH_MOTION_PROP = "SMOOTH_MOTION";  // 0 or 1
    static constexpr int kDefaultVolume = 100;
    static constexpr int kMaxVolume = 100;
    // The frame rate the game runs at by default (a phone's battery lasts), and the one
    // smooth motion asks for on a desktop.
    static constexpr int kDefaultFrameRate = 30;
    static constexpr int kSmoothFrameRate = 60;

    int musicVolume = kDefaultVolume;
    int effectsVolume = kDefaultVolume;
    bool fullScreen = false;
    bool smoothMotion = false;

    int FrameRate() const { return smoothMotion ? kSmoothFrameRate : kDefaultFrameRate; }

    static GameSettings Read(const engine::Prefs& prefs);
    void Store(engine::Prefs& prefs) const;

    // The volumes to the mixer's buses, heard at once. Without an audio system: nothing.
    void ApplyAudio(engine::Engine& engine) const;
    // Asks the window for full screen or a window. Without a graphics device: nothing.
    void ApplyFullScreen(engine::Engine& engine) const;
    // The frame rate to the graphics device, paced from the next frame on. Without one: nothing.
    void ApplyFrameRate(engine::Engine& engine) const;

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
    void Awake() override;

private:
    void OnFullScreenChanged(bool on);
};

}  // namespace game
