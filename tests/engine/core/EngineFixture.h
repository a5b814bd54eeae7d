// SPDX-License-Identifier: MIT
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "RecorderComponents.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Registry.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/setup/DefaultServices.h"
#include "support/TempDir.h"

// An engine on a content folder of its own, with the Recorder component registered.
class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    EngineTest() {
        g_journal = &journal;
        ResetEngine();
    }
    // A fresh engine on the same content folder.
    void ResetEngine() {
        engine.reset();
        engine = std::make_unique<engine::Engine>(engine::DefaultServices(dir.Path()));
        engine::Registry::Of(*engine)
            .Add<Recorder>("Recorder")
            .Field("label", &Recorder::label)
            .Field("value", &Recorder::value)
            .Operation("Ping", &Recorder::Ping);
    }
    ~EngineTest() override {
        engine.reset();
        g_journal = nullptr;
    }

    void WriteScene(const std::string& name, const std::string& json) { dir.Write("scenes/" + name + ".json", json); }
    void WriteTemplate(const std::string& name, const std::string& json) { dir.Write("templates/" + name + ".json", json); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame(kFrame);
    }
    // A root object in the active scene carrying a Recorder labelled `label`.
    engine::Ref<Recorder> AddRecorder(const std::string& label, engine::SceneObject* parent = nullptr) {
        auto obj = engine->CreateObject(label, parent);
        auto r = std::make_shared<Recorder>();
        r->label = label;
        obj->AttachComponent(r);
        return engine::Ref<Recorder>(r);
    }

    testsupport::TempDir dir;
    Journal journal;
    std::unique_ptr<engine::Engine> engine;
};
