// SPDX-License-Identifier: MIT
#include "app/Runner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <streambuf>

#include "app/DataDir.h"
#include "app/Demo.h"
#include "app/KeptAnalytics.h"
#include "app/KeptPrefs.h"
#include "app/UserStorage.h"
#include "app/WindowRunner.h"
#include "engine/content/Registry.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/headless/InputRecorder.h"
#include "engine/headless/Replay.h"
#include "engine/headless/ReplayInput.h"
#include "engine/sdl/SdlMixer.h"
#include "engine/services/DeviceLanguage.h"
#include "engine/services/FileAnalytics.h"
#include "engine/services/FilePrefs.h"
#include "engine/services/LocalAds.h"
#include "engine/services/MemoryAnalytics.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/services/UserDirLock.h"
#include "engine/setup/DefaultServices.h"
#include "engine/setup/EngineSetup.h"
#include "game/Register.h"
#include "game/flow/NoticeBoard.h"

namespace app {

namespace {

// The content folder: --data-dir, else found from where the binary is (see DataDir.h).
std::filesystem::path FindDataDir(const Options& o) {
    if (!o.dataDir.empty()) return o.dataDir;
    // The app:: is needed: the function of the same name in this unnamed namespace would otherwise
    // hide the one from DataDir.h.
    return app::FindDataDir(ExecutableDir());
}

std::filesystem::path UserDir(const Options& o) {
    return o.userDir.empty() ? engine::FilePrefs::DefaultUserDir() : std::filesystem::path(o.userDir);
}

// Whether two names are one file: the same device and inode when both exist (a link or
// another spelling of the path counts), else the same path once made absolute.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    struct stat sa {}, sb {};
    if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    // A file that does not exist yet, such as a new recording, has no inode, so the resolved paths
    // are compared. A path that cannot be resolved counts as a different file.
    std::error_code ea, eb;
    const auto ca = std::filesystem::weakly_canonical(a, ea), cb = std::filesystem::weakly_canonical(b, eb);
    return !ea && !eb && ca == cb;
}

// Why the user folder can hold no file at all, in words that follow its name; empty when
// it is a folder (made here when missing, with the folders above it).
std::string UnusableUserDir(const std::filesystem::path& dir) {
    std::error_code ec;
    const auto link = std::filesystem::symlink_status(dir, ec);
    if (std::filesystem::is_symlink(link) && !std::filesystem::exists(dir, ec))
        return "is a symbolic link to '" + std::filesystem::read_symlink(dir, ec).string() + "', which does not exist";
    if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec)) return "is a file, not a folder";
    std::filesystem::create_directories(dir, ec);
    if (ec) return "cannot be made (" + ec.message() + ")";
    return "";
}

// Files the options name that would destroy one another.
void CheckFileOptions(const Options& o) {
    const std::filesystem::path prefs = UserDir(o) / "prefs.json";
    if (!o.analyticsFile.empty() && (SameFile(o.analyticsFile, prefs) || SameFile(o.analyticsFile, prefs.string() + ".bak")))
        throw UsageError("option --analytics: '" + o.analyticsFile + "' is the preferences file; events would be written into it");
    if (!o.record.empty() && !o.replay.empty() && SameFile(o.record, o.replay))
        throw UsageError("option --record: '" + o.record + "' is the file given to --replay; recording would erase it");
}

// A scene given on the command line must be one of the content folder's scenes.
void CheckScene(const Options& o, const std::filesystem::path& dataDir) {
    if (o.scene.empty()) return;
    // The name becomes part of a path, so "../x" would lead out of scenes/. front() needs a
    // non-empty name, which the early return ensures.
    const bool plain = o.scene.find_first_of("/\\") == std::string::npos && o.scene.front() != '.';
    std::error_code ec;
    if (!plain || !std::filesystem::is_regular_file(dataDir / "scenes" / (o.scene + ".json"), ec))
        throw UsageError("option --scene: '" + o.scene + "' is not a scene of " + (dataDir / "scenes").string());
}

// The --log file holds the game's own log lines only (the engine's Log writes them); what
// goes wrong around the game (a missing sound device, a bad replay) is said on standard
// error alone. The file is tried here, so that a path that cannot work is refused as the
// option it is, before anything starts.
void CheckLogFile(const std::string& path) {
    if (path.empty()) return;
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) throw UsageError("option --log: cannot open '" + path + "' (" + std::strerror(errno) + ")");
    ::close(fd);
}

}  // namespace

std::unique_ptr<engine::Engine> CreateEngine(const Options& o) {
    const std::filesystem::path dataDir = FindDataDir(o);
    if (!std::filesystem::is_directory(dataDir))
        throw UsageError("data directory '" + dataDir.string() + "' does not exist");
    CheckScene(o, dataDir);
    const std::filesystem::path userDir = UserDir(o);
    // A user folder that can hold no file is said once, and the run keeps everything in
    // memory; a read-only one is found out by the first save that fails.
    const std::string refused = UserStorageRefused();
    const std::string unusable = refused.empty() ? UnusableUserDir(userDir) : "is not kept (" + refused + ")";
    if (!unusable.empty())
        std::cerr << "splatform: the user folder '" << userDir.string() << "' " << unusable
                  << "; settings and progress last only for this run\n";
    auto e = std::make_unique<engine::Engine>(engine::DefaultServices(dataDir));
    e->GetRandom().Seed(o.seed);
    if (!o.logFile.empty()) e->GetLog().SetFile(o.logFile);

    if (unusable.empty()) {
        // One copy of the game per user folder, held until the process ends (taken once: a
        // second lock of the same file in this process would be refused like another copy).
        static std::map<std::filesystem::path, std::unique_ptr<engine::UserDirLock>> locks;
        auto& lock = locks[std::filesystem::absolute(userDir)];
        if (!lock) lock = std::make_unique<engine::UserDirLock>(userDir);
        auto prefs = std::make_unique<engine::FilePrefs>(userDir);
        if (lock->Held()) prefs->RemoveLeftovers();
        e->SetPrefs(std::make_unique<KeptPrefs>(std::move(prefs)));
    } else {
        e->SetPrefs(std::make_unique<engine::MemoryPrefs>(true));
    }
    if (!o.analyticsFile.empty())
        e->SetAnalytics(std::make_unique<engine::FileAnalytics>(std::filesystem::path(o.analyticsFile)));
    else if (unusable.empty())
        e->SetAnalytics(
            std::make_unique<KeptAnalytics>(std::make_unique<engine::FileAnalytics>(userDir / "analytics.jsonl")));
    else
        e->SetAnalytics(std::make_unique<engine::MemoryAnalytics>());
    std::optional<float> adsTimeout;
    if (o.adsTimeout) adsTimeout = static_cast<float>(*o.adsTimeout);
    e->SetAds(std::make_unique<engine::LocalAds>(
        o.ads == "never" ? engine::LocalAds::Mode::Never : engine::LocalAds::Mode::Ready, adsTimeout));
    if (!o.language.empty()) e->GetDeviceLanguage().SetOverride(o.language);
    engine::RegisterEngineComponents(engine::Registry::Of(*e));
    game::Register(*e);
    game::BeginAtScene(o.scene.empty() ? game::kFirstScene : o.scene);
    return e;
}

void TellLoadFailures(engine::Engine& e) {
    e.SetLoadFailedHandler([&e](const std::string& scene, const std::exception& error) {
        std::cerr << "splatform: scene '" << scene << "' cannot be loaded: " << error.what() << "\n";
        game::NoticeBoard::SceneCannotBeLoaded(e, scene);
    });
}

int RunHeadless(const Options& o) {
    // --frames, --seconds and --replay play no part in a demo, which decides its own length and
    // input.
    if (o.demo) return RunDemo(o);
    std::vector<engine::ReplayEvent> events;
    // Loaded before CreateEngine, so a bad replay is reported before the user folder is locked.
    if (!o.replay.empty()) events = engine::LoadReplayFile(o.replay);

    std::unique_ptr<engine::Engine> e = CreateEngine(o);
    e->SetDeterministicLoads(true);
    auto& replay = e->AdoptSystem(std::make_unique<engine::ReplayInput>(std::move(events)));
    engine::InstallHeadlessSystems(*e);

    // Must match the choice CreateEngine hands to BeginAtScene, so that the scene loaded is the
    // one the game was told of.
    const std::string scene = o.scene.empty() ? game::kFirstScene : o.scene;
    e->LoadSceneNow(scene);

    long long frames = 300;
    // Without options the 300 frames are 10 s at the default 1/30. --seconds rounds up: 1 s at dt
    // 0.03 is 33.3, so 34 frames; the 1e-9 keeps a quotient just above 30 through rounding from
    // becoming 31. A replay runs 3 s past its last event: one ending at 2 s with dt 0.1 gets 50
    // frames.
    if (o.frames) frames = *o.frames;
    else if (o.seconds) frames = static_cast<long long>(std::ceil(*o.seconds / o.dt - 1e-9));
    else if (!o.replay.empty()) frames = static_cast<long long>(std::ceil((replay.EndTime() + 3.0) / o.dt));
    for (long long i = 0; i < frames && !e->QuitRequested(); ++i) e->RunFrame(static_cast<float>(o.dt));
    return 0;
}

int Main(const std::vector<std::string>& args) {
    try {
        const Options o = Options::Parse(args);
        CheckLogFile(o.logFile);
        if (o.help) {
            std::cout << Options::HelpText();
            return 0;
        }
        if (o.version) {
            std::cout << "splatform " << SPLATFORM_VERSION << "\n";
            return 0;
        }
        CheckFileOptions(o);
        if (o.headless) {
            if (!o.screenshot.empty() || !o.record.empty() || !o.renderer.empty() || o.fullscreen)
                throw UsageError("--screenshot, --record, --renderer and --fullscreen need a window (drop --headless)");
            return RunHeadless(o);
        }
        std::vector<engine::ReplayEvent> events;
        if (!o.replay.empty()) events = engine::LoadReplayFile(o.replay);
        return RunWindowed(o, [&](engine::Engine& e, engine::SdlPlatform&) {
            TellLoadFailures(e);
            // The recorder writes what every input source fed, a replay's events included,
            // so a replayed start can be finished by hand into one solution file.
            if (!o.record.empty()) e.AdoptSystem(std::make_unique<engine::InputRecorder>(o.record));
            if (!events.empty()) e.AdoptSystem(std::make_unique<engine::ReplayInput>(std::move(events)));
            engine::InstallRunSystems(e, std::make_unique<engine::SdlMixer>());
        });
    } catch (const engine::UserDirLock::Refused& err) {
        std::cerr << "splatform: " << err.what() << "\n";
        return 1;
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
