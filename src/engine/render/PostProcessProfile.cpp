// SPDX-License-Identifier: MIT
#include "engine/render/PostProcessProfile.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/content/internal/ContentPath.h"
#include "engine/core/ContentError.h"
#include "engine/render/ColorJson.h"

namespace engine {

namespace {

// Loads a post-processing profile from its JSON file and checks it strictly, so a mistake in the
// data is reported instead of ignored. Load vets the name, reads and parses the file, refuses
// unknown keys, then overwrites the defaults of a new profile with the values present. Problems
// found here go through Fail, which throws ContentError with the file name in front, so a
// half-filled profile is never returned.
[[noreturn]] void Fail(const std::string& file, const std::string& what) {
    throw ContentError(file + ": " + what);
}

// A plain name: no folders, so the file stays inside content/postprocess/.
bool IsPlainName(std::string_view n) {
    return !n.empty() && n.find_first_of("/\\") == std::string_view::npos && n != "." && n != "..";
}

// An absent key gives the fallback, but a key set to null is present and fails as a non-number.
// The prefix in where makes the message read "vignette.intensity: expected a number from 0 to 1".
float ReadUnit(const nlohmann::json& obj, const char* key, float fallback, const std::string& file,
               const std::string& where) {
    if (!obj.contains(key)) return fallback;
    const auto& v = obj[key];
    if (!v.is_number() || v.get<float>() < 0 || v.get<float>() > 1)
        Fail(file, where + key + ": expected a number from 0 to 1");
    return v.get<float>();
}

Color ReadColor(const nlohmann::json& obj, const char* key, Color fallback, const std::string& file,
                const std::string& where) {
    if (!obj.contains(key)) return fallback;
    auto c = ColorFromJson(obj[key]);
    if (!c) Fail(file, where + key + ": expected a colour, [r, g, b, a] from 0 to 1 or \"#RRGGBB\"");
    return *c;
}

}  // namespace

std::shared_ptr<const PostProcessProfile> PostProcessProfile::Load(const std::filesystem::path& contentRoot,
                                                                   std::string_view name) {
    const std::string file = "postprocess/" + std::string(name) + ".json";
    // Must come before the disk is touched, since the name becomes part of the path.
    if (!IsPlainName(name)) Fail(file, "expected a profile name without folders");
    std::error_code ec;
    // With ec given, a failed lookup does not throw but returns false, and is reported as not
    // found.
    if (!std::filesystem::exists(contentRoot / file, ec)) Fail(file, "post-processing profile not found");
    const std::string text = contentpath::ReadFile(contentRoot, contentRoot / file, file);
    // The false argument turns off parse exceptions, so bad JSON comes back as a discarded value
    // and can be reported with the file name.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) Fail(file, "not valid JSON");
    if (!j.is_object()) Fail(file, "expected an object with \"vignette\" and \"tint\"");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "vignette" && it.key() != "tint") Fail(file, "unknown key \"" + it.key() + "\"");

    auto p = std::make_shared<PostProcessProfile>();
    p->name = std::string(name);
    if (j.contains("vignette")) {
        const auto& v = j["vignette"];
        if (!v.is_object()) Fail(file, "vignette: expected an object with intensity, smoothness, color");
        for (auto it = v.begin(); it != v.end(); ++it)
            if (it.key() != "intensity" && it.key() != "smoothness" && it.key() != "color")
                Fail(file, "vignette: unknown key \"" + it.key() + "\"");
        // A vignette object without an intensity gets 0, so HasVignette stays false whatever its
        // other keys say.
        p->vignetteIntensity = ReadUnit(v, "intensity", 0, file, "vignette.");
        p->vignetteSmoothness = ReadUnit(v, "smoothness", p->vignetteSmoothness, file, "vignette.");
        p->vignetteColor = ReadColor(v, "color", p->vignetteColor, file, "vignette.");
    }
    p->tint = ReadColor(j, "tint", p->tint, file, "");
    return p;
}

}  // namespace engine
