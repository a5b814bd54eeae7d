#include "app/Runner.h"

#include <cmath>
#include <filesystem>
#include <iostream>

#include "engine/content/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/headless/InputRecorder.h"
#include "engine/headless/Replay.h"
#include "engine/headless/ReplayInput.h"
#include "engine/services/DeviceLanguage.h"
#include "engine/services/FileAnalytics.h"
#include "engine/services/FilePrefs.h"
#include "engine/services/LocalAds.h"
#include "engine/setup/EngineSetup.h"
#include "app/DataDir.h"
#include "app/Demo.h"
#include "app/WindowRunner.h"
#include "engine/sdl/SdlMixer.h"
#include "game/Register.h"

namespace app {

namespace {

// The content folder: --data-dir, else found from where the binary is (see DataDir.h).
std::filesystem::path FindDataDir(const Options& o) {
    if (!o.dataDir.empty()) return o.dataDir;
    return app::FindDataDir(ExecutableDir());
}

}  // namespace

std::unique_ptr<engine::Engine> CreateEngine(const Options& o) {
    const std::filesystem::path dataDir = FindDataDir(o);
    if (!std::filesystem::is_directory(dataDir))
        throw UsageError("data directory '" + dataDir.string() + "' does not exist");
    auto e = std::make_unique<engine::Engine>(dataDir);
    e->GetRandom().Seed(o.seed);
    if (!o.logFile.empty()) e->GetLog().SetFile(o.logFile);

    const std::filesystem::path userDir =
        o.userDir.empty() ? engine::FilePrefs::DefaultUserDir() : std::filesystem::path(o.userDir);
    e->SetPrefs(std::make_unique<engine::FilePrefs>(userDir));
    e->SetAnalytics(std::make_unique<engine::FileAnalytics>(
        o.analyticsFile.empty() ? userDir / "analytics.jsonl" : std::filesystem::path(o.analyticsFile)));
    std::optional<float> adsTimeout;
    if (o.adsTimeout) adsTimeout = static_cast<float>(*o.adsTimeout);
    e->SetAds(std::make_unique<engine::LocalAds>(
        o.ads == "never" ? engine::LocalAds::Mode::Never : engine::LocalAds::Mode::Ready, adsTimeout));
    if (!o.language.empty()) e->GetDeviceLanguage().SetOverride(o.language);
    engine::RegisterEngineComponents(e->GetRegistry());
    game::Register(*e);
    game::BeginAtScene(o.scene.empty() ? game::kFirstScene : o.scene);
    return e;
}

int RunHeadless(const Options& o) {
    if (o.demo) return RunDemo(o);
    std::vector<engine::ReplayEvent> events;
    if (!o.replay.empty()) events = engine::LoadReplayFile(o.replay);

    std::unique_ptr<engine::Engine> e = CreateEngine(o);
    e->SetDeterministicLoads(true);
    auto& replay = e->AdoptSystem(std::make_unique<engine::ReplayInput>(std::move(events)));
    engine::InstallHeadlessSystems(*e);

    const std::string scene = o.scene.empty() ? game::kFirstScene : o.scene;
    e->LoadSceneNow(scene);

    long long frames = 300;
    if (o.frames) frames = *o.frames;
    else if (o.seconds) frames = static_cast<long long>(std::ceil(*o.seconds / o.dt - 1e-9));
    else if (!o.replay.empty()) frames = static_cast<long long>(std::ceil((replay.EndTime() + 3.0) / o.dt));
    for (long long i = 0; i < frames && !e->QuitRequested(); ++i) e->RunFrame(static_cast<float>(o.dt));
    return 0;
}

int Main(const std::vector<std::string>& args) {
    try {
        const Options o = Options::Parse(args);
        if (o.help) {
            std::cout << Options::HelpText();
            return 0;
        }
        if (o.version) {
            std::cout << "splatform " << SPLATFORM_VERSION << "\n";
            return 0;
        }
        if (o.headless) {
            if (!o.screenshot.empty() || !o.record.empty() || !o.renderer.empty() || o.fullscreen)
                throw UsageError("--screenshot, --record, --renderer and --fullscreen need a window (drop --headless)");
            return RunHeadless(o);
        }
        std::vector<engine::ReplayEvent> events;
        if (!o.replay.empty()) events = engine::LoadReplayFile(o.replay);
        return RunWindowed(o, [&](engine::Engine& e, engine::SdlPlatform&) {
            e.SetLoadFailedHandler([](const std::string& scene, const std::exception& error) {
                std::cerr << "splatform: scene '" << scene << "' cannot be loaded: " << error.what() << "\n";
            });
            // The recorder writes what every input source fed, a replay's events included,
            // so a replayed start can be finished by hand into one solution file.
            if (!o.record.empty()) e.AdoptSystem(std::make_unique<engine::InputRecorder>(o.record));
            if (!events.empty()) e.AdoptSystem(std::make_unique<engine::ReplayInput>(std::move(events)));
            engine::InstallRunSystems(e, std::make_unique<engine::SdlMixer>());
        });
    } catch (const UsageError& err) {
        std::cerr << "splatform: " << err.what() << " (see --help)\n";
        return 2;
    } catch (const engine::ReplayError& err) {
        std::cerr << "splatform: " << err.what() << "\n";
        return 2;
    } catch (const engine::ContentError& err) {
        std::cerr << "splatform: " << err.what() << "\n";
        return 1;
    } catch (const std::exception& err) {
        std::cerr << "splatform: " << err.what() << "\n";
        return 1;
    }
}

}  // namespace app
