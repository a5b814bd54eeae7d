// SPDX-License-Identifier: MIT
#include "engine/core/SceneSwitcher.h"

#include <chrono>

#include "engine/core/ContentError.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WorkerThreads.h"

namespace engine {

namespace {
// A worker that was started (not a deferred read that never ran).
bool Started(const std::shared_future<SceneSwitcher::PreparedPtr>& f) {
    return f.valid() && f.wait_for(std::chrono::seconds(0)) != std::future_status::deferred;
}
}  // namespace

void SceneSwitcher::WaitingRoots::Release() {
    for (const auto& root : roots)
        if (root) root->ReleaseUnadopted();
    roots.clear();
}

SceneSwitcher::~SceneSwitcher() {
    for (auto& f : abandoned_) f.wait();
    if (pending_.active && Started(pending_.prepared)) pending_.prepared.wait();
}

void SceneSwitcher::Request(const std::string& name, bool async, std::uint64_t frame) {
    if (pending_.active && Started(pending_.prepared)) abandoned_.push_back(pending_.prepared);
    pending_ = {};
    pending_.active = true;
    pending_.name = name;
    pending_.requestedInFrame = frame;
    SceneContent* content = &content_;
    auto read = [content, name] { return content->Prepare(name); };
    pending_.prepared = (async ? StartWorker(read) : std::async(std::launch::deferred, read)).share();
}

void SceneSwitcher::SwitchIfDue(std::uint64_t frame, const Steps& steps) {
    if (!pending_.active) return;
    const std::string name = pending_.name;  // the switch or the handler may request again
    if (!pending_.built) {
        auto& f = pending_.prepared;
        if (f.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) {
            // Deterministic runs wait for the worker at the first frame after the request,
            // so the switch lands on the same frame on every machine.
            if (!deterministic_ || pending_.requestedInFrame >= frame) return;
        }
        try {
            pending_.roots.roots = steps.build(*f.get());
        } catch (const ContentError& e) {
            pending_ = {};
            if (!loadFailed_) throw;
            loadFailed_(name, e);  // the current scene plays on
            return;
        }
        pending_.built = true;
        pending_.builtInFrame = frame;
    }
    // Every system is asked, so that each starts getting ready at once.
    const bool ready = steps.ready(pending_.roots.roots);
    if (!ready && !deterministic_ && frame - pending_.builtInFrame < kMaximumHeldFrames) return;
    PendingLoad load = std::move(pending_);
    pending_ = {};
    try {
        steps.switchTo(*load.prepared.get(), std::move(load.roots.roots));
        load.roots.roots.clear();
    } catch (const ContentError& e) {
        if (!loadFailed_) throw;
        loadFailed_(name, e);
    }
}

void SceneSwitcher::DropFinishedWorkers() {
    std::erase_if(abandoned_, [](auto& f) { return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
}

}  // namespace engine
