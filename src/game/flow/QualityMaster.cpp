// SPDX-License-Identifier: MIT
#include "game/flow/QualityMaster.h"

#include "engine/content/Registry.h"
#include "engine/render/RenderFieldCodecs.h"
#include "game/GameSession.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/services/Prefs.h"

namespace game {

// Fits rendering to the device when a scene's camera object starts: logs the device, lowers
// quality and resolution on OpenGL ES 2.0, picks the post-processing profile and sets the frame
// rate from the stored settings. The flag lives in the game session, so later scenes skip the
// lowering but still take the low-end profile.
bool& QualityMaster::lowSettings() { return GameSession::Current().lowSettings; }

void QualityMaster::Start() {
    engine::Engine& e = GetEngine();
    engine::GraphicsDevice& device = engine::GraphicsDevice::Of(e);
    e.GetLog().Line(std::string(device.InterfaceName()) + " " + std::to_string(device.QualityLevel()) + " " +
                    device.CurrentResolution().ToString());
    if (!lowSettings() && device.Interface() == engine::GraphicsInterface::OpenGLES2) {
        e.GetLog().Line("Low Settings");
        device.SetQualityLevel(kLowQualityLevel);
        lowSettings() = true;
        // The casts cut to whole pixels: a screen of 1366 by 768 becomes 956 by 537.
        const int w = static_cast<int>(static_cast<float>(device.ScreenWidth()) * kLowResolutionScale);
        const int h = static_cast<int>(static_cast<float>(device.ScreenHeight()) * kLowResolutionScale);
        device.SetResolution(w, h, true);
    }
    // Tested after the block above, so the scene that does the lowering gets the profile too.
    if (lowSettings() || (device.Interface() == engine::GraphicsInterface::Software && !device.StandsInForOpenGL()))
        GetComponent<engine::Camera>()->postProcessProfile = lowEndProfile;
    device.SetTargetFrameRate(GameSettings::Read(e.GetPrefs()).FrameRate());
}

void QualityMaster::Register(engine::Registry& registry) {
    registry.Add<QualityMaster>("QualityMaster")
        .RequiresComponent<engine::Camera>()  // swaps its post-processing profile
        .Field("lowEndProfile", &QualityMaster::lowEndProfile, engine::Required);
}

}  // namespace game
