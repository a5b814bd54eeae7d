// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

// Small components that write every step they get into one shared journal, so a test
// can compare the order of calls with the order the engine promises.
struct Journal {
    std::vector<std::string> lines;
    void Add(std::string s) { lines.push_back(std::move(s)); }
    bool Has(const std::string& s) const {
        for (auto& l : lines)
            if (l == s) return true;
        return false;
    }
    // A line that is absent gives lines.size(), which compares as later than every line present.
    // An EXPECT_LT therefore fails when its left line is missing but not when its right one is;
    // use Has or Count to prove that one.
    size_t IndexOf(const std::string& s) const {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == s) return i;
        return lines.size();
    }
    size_t Count(const std::string& s) const {
        size_t n = 0;
        // The comparison adds 1 for an exact match and 0 otherwise.
        for (auto& l : lines) n += l == s;
        return n;
    }
};

// Not owned. The EngineTest fixture sets it before it makes an engine and clears it after the
// engine is gone, so steps run during teardown can still be written.
inline Journal* g_journal = nullptr;

// A subclass that overrides a step has to call the Recorder version as well, or that step leaves
// no line.
class Recorder : public engine::Component {
public:
    std::string label = "r";
    int value = 0;
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Ping() { Note("Ping"); }
    void Note(const std::string& step) {
        // With no journal set, a step is silently dropped.
        if (g_journal) g_journal->Add(label + "." + step);
    }
};

// Records when each hook of a system runs, as "<name>.<hook>" ("system.Input").
class RecorderSystem : public engine::EngineSystem {
public:
    explicit RecorderSystem(engine::SystemPhase phase = engine::SystemPhase::Simulation, std::string name = "system")
        : EngineSystem(phase), name_(std::move(name)) {}
    // The hooks write through g_journal without a check, so a journal must be set whenever an
    // engine runs them.
    void OnInput(engine::Engine&) override { g_journal->Add(name_ + ".Input"); }
    void OnPhysicsStep(engine::Engine&, float) override { g_journal->Add(name_ + ".PhysicsStep"); }
    void OnRender(engine::Engine&) override { g_journal->Add(name_ + ".Render"); }
    void OnAudio(engine::Engine&) override { g_journal->Add(name_ + ".Audio"); }
    void OnEndOfFrame(engine::Engine&) override { g_journal->Add(name_ + ".EndOfFrame"); }

private:
    std::string name_;
};
