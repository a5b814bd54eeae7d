// SPDX-License-Identifier: MIT
#include "engine/audio/ClipResource.h"

#include "engine/audio/ClipFileReader.h"
#include "engine/content/internal/ContentPath.h"
#include "engine/core/ContentError.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Turns a content-relative sound path into a shared AudioClip in two steps: Stamp checks the path
// and stamps the file, Read takes in its headers. Both build the absolute, normalized file name
// with the same helper, and the faults they find leave as a ContentError that starts with the
// relative path. Read does not repeat the path checks, so Stamp has to accept the path first.
[[noreturn]] void Fail(const std::string& file, const std::string& what) { throw ContentError(file + ": " + what); }

fs::path FileOf(const fs::path& root, const std::string& rel) { return fs::absolute(root / rel).lexically_normal(); }

}  // namespace

FileStamp ResourceReader<AudioClip>::Stamp(const fs::path& root, const std::string& rel) {
    if (!contentpath::IsPlainResourcePath(rel)) Fail(rel, "expected a sound path under the content folder");
    const fs::path file = FileOf(root, rel);
    FileStamp stamp;
    std::error_code ec;
    if (!stamp.Add(file) || !fs::is_regular_file(file, ec)) Fail(rel, "sound clip not found");
    if (!contentpath::LiesUnder(root, file)) Fail(rel, "the sound clip lies outside the content folder");
    return stamp;
}

AudioClipRef ResourceReader<AudioClip>::Read(const fs::path& root, const std::string& rel, const FileStamp&) {
    try {
        auto clip = std::make_shared<AudioClip>(ClipFileReader::Read(FileOf(root, rel)));
        // The reader leaves path unset, so it is filled in before the clip is handed out.
        clip->path = rel;
        return clip;
    } catch (const ClipFileReader::Error& e) {
        Fail(rel, e.what());
    }
}

}  // namespace engine
