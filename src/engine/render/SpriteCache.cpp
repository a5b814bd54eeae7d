/*
 * Serves sprite metadata from a process-wide map, reading a file again when its stamp has changed.
 * Get checks the path, stamps the image and its sidecar, and compares the stamps with the stored
 * entry under the mutex; on a mismatch Load reads the size and the sidecar into a new Sprite. A
 * replaced Sprite lives on, with its old values, for as long as someone holds its SpriteRef.
 */
#include "engine/render/SpriteCache.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"
#include "engine/content/internal/ContentPath.h"
#include "engine/render/ImageSize.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& file, const std::string& what) { throw ContentError(file + ": " + what); }

// Returns at most `limit` bytes: the buffer is cut to what was really read, so a short file gives
// a short string and one that cannot be opened an empty one.
std::string ReadBytes(const fs::path& p, size_t limit) {
    std::ifstream in(p, std::ios::binary);
    std::string bytes;
    if (!in) return bytes;
    bytes.resize(limit);
    in.read(bytes.data(), static_cast<std::streamsize>(limit));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

// A missing file gets size 0 and an empty time, so two stamps of a missing sidecar compare equal,
// and adding or deleting one shows up as a change.
bool Stamp(const fs::path& p, std::uintmax_t& bytes, fs::file_time_type& time) {
    std::error_code ec;
    bytes = fs::file_size(p, ec);
    if (ec) {
        bytes = 0;
        time = {};
        return false;
    }
    time = fs::last_write_time(p, ec);
    return !ec;
}

// Overwrites the values the file names and leaves the Sprite's defaults for the rest. `label` is
// the relative path used in messages. A file that cannot be read yields empty text and fails as
// invalid JSON.
void ReadSidecar(const fs::path& file, const std::string& label, Sprite& s) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) Fail(label, "expected a JSON object with \"pivot\" and \"pixelsPerUnit\"");
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "pivot") {
            const auto& v = *it;
            if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
                Fail(label, "pivot: expected [x, y], fractions of the image from its bottom left");
            s.pivot = {v[0].get<float>(), v[1].get<float>()};
        } else if (it.key() == "pixelsPerUnit") {
            // Must be above 0 because SizeInUnits() divides by it.
            if (!it->is_number() || !(it->get<float>() > 0)) Fail(label, "pixelsPerUnit: expected a number above 0");
            s.pixelsPerUnit = it->get<float>();
        } else {
            Fail(label, "unknown key \"" + it.key() + "\" (expected pivot, pixelsPerUnit)");
        }
    }
}

}  // namespace

SpriteCache& SpriteCache::Shared() {
    static SpriteCache cache;
    return cache;
}

SpriteRef SpriteCache::Get(const fs::path& contentRoot, std::string_view relative) {
    const std::string rel(relative);
    if (!contentpath::IsPlainResourcePath(rel)) Fail(rel, "expected a sprite path under the content folder");
    const fs::path image = contentRoot / rel;
    const fs::path sidecar = fs::path(image).replace_extension(".json");
    Entry now;
    if (!Stamp(image, now.imageBytes, now.imageTime)) Fail(rel, "sprite not found");
    // The result is ignored because the sidecar is optional.
    Stamp(sidecar, now.sidecarBytes, now.sidecarTime);
    // Made absolute and normalised, so different spellings of the content root lead to the same
    // entry.
    const std::string key = fs::absolute(image).lexically_normal().string();

    // Held through Load as well, so two threads asking for the same new sprite read it once;
    // requests for other sprites wait meanwhile.
    std::lock_guard lock(mutex_);
    if (auto it = entries_.find(key); it != entries_.end()) {
        const Entry& e = it->second;
        if (e.imageBytes == now.imageBytes && e.imageTime == now.imageTime && e.sidecarBytes == now.sidecarBytes &&
            e.sidecarTime == now.sidecarTime)
            return e.sprite;
    }
    // The stamp was taken before this read, so an edit made in between leaves an outdated stamp
    // and the next Get reads again. If Load throws, the map is left as it was.
    now.sprite = Load(contentRoot, rel, now);
    entries_[key] = now;
    return now.sprite;
}

SpriteRef SpriteCache::Load(const fs::path& root, const std::string& rel, Entry& stamp) const {
    const fs::path image = root / rel;
    if (!contentpath::LiesUnder(root, image)) Fail(rel, "the sprite lies outside the content folder");
    std::string ext = image.extension().string();
    // Lets ".SVG" and ".Png" through; the unsigned char parameter matters because std::tolower is
    // undefined for negative values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });

    auto s = std::make_shared<Sprite>();
    s->path = rel;
    std::optional<ImageSize> size;
    if (ext == ".svg") {
        size = SvgImageSize(ReadBytes(image, static_cast<size_t>(stamp.imageBytes)));
        if (!size) Fail(rel, "the <svg> element has no width and height or viewBox");
    } else if (ext == ".png") {
        // The opening bytes are enough to get the size, so the rest of the PNG is not read.
        size = PngImageSize(ReadBytes(image, 24));
        if (!size) Fail(rel, "not a PNG image");
    } else {
        Fail(rel, "expected an .svg or .png sprite");
    }
    s->widthPx = size->width;
    s->heightPx = size->height;

    // The existence test catches an empty sidecar: its size is 0, just like a missing one, but it
    // should fail as invalid JSON instead of being ignored.
    if (stamp.sidecarBytes > 0 || fs::exists(fs::path(image).replace_extension(".json"))) {
        const fs::path sidecar = fs::path(image).replace_extension(".json");
        ReadSidecar(sidecar, fs::path(rel).replace_extension(".json").generic_string(), *s);
    }
    return s;
}

size_t SpriteCache::Size() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

}  // namespace engine
