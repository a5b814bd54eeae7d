// SPDX-License-Identifier: MIT
#include "engine/render/SpriteResource.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/content/internal/ContentPath.h"
#include "engine/core/ContentError.h"
#include "engine/render/ImageSize.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Turns a sprite path into a size in pixels, a pivot and a scale. Stamp goes first: it refuses a
// path that is malformed or names no regular file, and records the image, then its sidecar. Read
// takes that stamp, gets the size by file extension from the SVG text or the PNG header, and lets
// the sidecar overwrite the sprite's defaults. Problems found here leave through Fail as a
// ContentError that starts with the file's label.
[[noreturn]] void Fail(const std::string& file, const std::string& what) { throw ContentError(file + ": " + what); }

// A side as authored, short: 1e+40, 2.14748e+09, nan.
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

void ReadSidecar(const fs::path& root, const fs::path& file, const std::string& label, Sprite& s) {
    const std::string text = contentpath::ReadFile(root, file, label);
    // With exceptions off, broken JSON comes back as a discarded value, so it gets the same
    // labelled error as a non-object.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) Fail(label, "expected a JSON object with \"pivot\" and \"pixelsPerUnit\"");
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "pivot") {
            const auto& v = *it;
            if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
                Fail(label, "pivot: expected [x, y], fractions of the image from its bottom left");
            s.pivot = {v[0].get<float>(), v[1].get<float>()};
        } else if (it.key() == "pixelsPerUnit") {
            // Tested as a float: 1e-60 is above 0 as written but rounds to 0, so it is refused.
            if (!it->is_number() || !(it->get<float>() > 0)) Fail(label, "pixelsPerUnit: expected a number above 0");
            s.pixelsPerUnit = it->get<float>();
        } else {
            Fail(label, "unknown key \"" + it.key() + "\" (expected pivot, pixelsPerUnit)");
        }
    }
}

}  // namespace

FileStamp ResourceReader<Sprite>::Stamp(const fs::path& root, const std::string& rel) {
    if (!contentpath::IsPlainResourcePath(rel)) Fail(rel, "expected a sprite path under the content folder");
    const fs::path image = root / rel;
    FileStamp stamp;
    // The checks inside only choose the message. With an error_code they return false instead of
    // throwing, so a path that cannot be examined ends as "not found".
    if (!stamp.Add(image)) {
        std::error_code ec;
        if (fs::is_directory(image, ec)) Fail(rel, "is a folder, not a sprite");
        if (fs::exists(image, ec)) Fail(rel, "is not a regular file (a device, a FIFO or a socket)");
        Fail(rel, "sprite not found");
    }
    // Must be added second, as Read looks it up as files[1]. The result is ignored because a
    // sidecar is optional.
    stamp.Add(fs::path(image).replace_extension(".json"));
    return stamp;
}

SpriteRef ResourceReader<Sprite>::Read(const fs::path& root, const std::string& rel, const FileStamp& stamp) {
    const fs::path image = root / rel;
    if (!contentpath::LiesUnder(root, image)) Fail(rel, "the sprite lies outside the content folder");
    std::string ext = image.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });

    auto s = std::make_shared<Sprite>();
    s->path = rel;
    std::optional<ImageSize> size;
    if (ext == ".svg") {
        auto text = std::make_shared<const std::string>(contentpath::ReadFile(root, image, rel));
        const std::optional<SvgSides> sides = SvgAuthoredSides(*text);
        if (!sides) Fail(rel, "the <svg> element has no width and height or viewBox");
        size = WholeImageSize(sides->width, sides->height);
        if (!size)
            Fail(rel, "the <svg> element's size is " + Number(sides->width) + " x " + Number(sides->height) +
                          " pixels; each side must be a number from 1 to " + std::to_string(kMaxImageSide));
        s->svgText = std::move(text);
    } else if (ext == ".png") {
        // 24 bytes reach to the end of the height: 8 of signature, 8 of chunk length and type, 4
        // each for width and height.
        size = PngImageSize(contentpath::ReadFile(root, image, rel, 24));
        if (!size) Fail(rel, "not a PNG image");
        if (size->width > kMaxImageSide || size->height > kMaxImageSide)
            Fail(rel, "the PNG is " + std::to_string(size->width) + " x " + std::to_string(size->height) +
                          " pixels; the largest side allowed is " + std::to_string(kMaxImageSide));
    } else {
        Fail(rel, "expected an .svg or .png sprite");
    }
    s->widthPx = size->width;
    s->heightPx = size->height;

    const fs::path sidecar = fs::path(image).replace_extension(".json");
    // A sidecar that had bytes when stamped is read even if it has gone since, so its loss does
    // not pass for defaults. An empty one has 0 bytes but exists, and is refused as JSON.
    if (stamp.files[1].bytes > 0 || fs::exists(sidecar))
        ReadSidecar(root, sidecar, fs::path(rel).replace_extension(".json").generic_string(), *s);
    return s;
}

}  // namespace engine
