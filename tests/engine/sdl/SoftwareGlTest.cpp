// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "engine/sdl/internal/SoftwareGl.h"
#include "support/TempDir.h"

namespace {

// Pins down two ways of telling that OpenGL would draw in software. One judges a renderer's name
// once there is one; the other judges beforehand, from environment variables and device files.
// Both run on tables of cases, and the second takes its variable lookup and device directory as
// arguments, so neither depends on the machine running the tests.
TEST(SoftwareGl, TellsSoftwareRasterisersByName) {
    const std::pair<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},  // LLVM, but a GPU
        {"", false},
    };
    for (const auto& [name, software] : cases) EXPECT_EQ(engine::NamesSoftwareRasteriser(name), software) << name;
}

// Known before OpenGL is loaded: Mesa told to draw in software, or no device a graphics
// driver could open.
TEST(SoftwareGl, IsForeseenFromTheEnvironmentAndTheDevices) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
        std::vector<std::string> devices;  // files under the stand-in /dev
        bool software;
    };
    // A variable can outweigh the devices: with renderD128 present, LIBGL_ALWAYS_SOFTWARE set to 1
    // gives true but 0 gives false, so its value counts and not its mere presence. A dri directory
    // holding only by-path is no graphics device.
    const std::vector<Case> cases = {
        {"a render node", {}, {"dri/renderD128"}, false},
        {"a card node alone", {}, {"dri/card0"}, false},
        {"NVIDIA's own driver", {}, {"nvidia0", "nvidiactl"}, false},
        {"no graphics device", {}, {"null", "dri/by-path"}, true},
        {"Mesa told so", {{"LIBGL_ALWAYS_SOFTWARE", "1"}}, {"dri/renderD128"}, true},
        {"told so, and then not", {{"LIBGL_ALWAYS_SOFTWARE", "0"}}, {"dri/renderD128"}, false},
        {"a software Gallium driver", {{"GALLIUM_DRIVER", "llvmpipe"}}, {"dri/renderD128"}, true},
        {"a hardware Gallium driver", {{"GALLIUM_DRIVER", "radeonsi"}}, {"dri/renderD128"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case; a shared directory would still hold the first row's renderD128
        // when "no graphics device" is checked.
        testsupport::TempDir dev;
        dev.Write("null", "");
        for (const std::string& d : c.devices) dev.Write(d, "");
        // Answers nullptr for an unset name, as the C getenv does; the returned pointer stays
        // valid because c.env outlives the call.
        const auto getenv = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(engine::SoftwareGlForeseen(getenv, dev.Path()), c.software);
    }
    // Not a /dev to judge by: OpenGL itself is asked, once loaded.
    EXPECT_FALSE(engine::SoftwareGlForeseen([](const char*) { return nullptr; }, "/nonexistent/dev"));
}

}  // namespace
