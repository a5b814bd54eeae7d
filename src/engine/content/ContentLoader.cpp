// SPDX-License-Identifier: MIT
#include "engine/content/ContentLoader.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/content/internal/ContentPath.h"
#include "engine/content/internal/ObjectReader.h"
#include "engine/content/internal/PrepareContext.h"
#include "engine/core/ContentError.h"

namespace engine {

namespace {

// Turns scene and template JSON, from files under the content root or from given text, into
// prepared objects, and reports broken input as a ContentError naming the file. Both kinds take
// the same path: parse, let an ObjectReader build the objects within a PrepareContext, resolve
// ids, then check requirements. Templates loaded by name are also cached under a mutex, and each
// nested load carries the chain of template names in progress so that a cycle is caught. Scenes
// are built anew on each call.
const char* const kNameRule =
    "a name holds only letters, digits, '_' and '-', with '/' between subfolders, and stays inside the content "
    "folder";

std::string LineColumn(std::string_view text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The parser quotes what it last read, bytes as they were: invalid UTF-8 and control
// characters are written as \xNN, so that a broken file cannot garble the terminal.
std::string Printable(std::string_view text) {
    std::string out;
    auto escape = [&](unsigned char c) {
        static const char* kHex = "0123456789ABCDEF";
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 15];
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7F) escape(c);
            else out += char(c);
            ++i;
            continue;
        }
        // A well-formed sequence is kept whole (no overlong forms, no surrogates).
        const std::size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        bool ok = n > 0 && i + n <= text.size();
        for (std::size_t k = 1; ok && k < n; ++k) ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        // The lead byte narrows the range of the second: E0 needs at least A0 and F0 at least 90
        // (less would be overlong), ED must stay below A0 (surrogates), F4 below 90 (past
        // U+10FFFF).
        if (ok && n >= 3) {
            const auto d = static_cast<unsigned char>(text[i + 1]);
            ok = !(c == 0xE0 && d < 0xA0) && !(c == 0xED && d >= 0xA0) && !(c == 0xF0 && d < 0x90) &&
                 !(c == 0xF4 && d >= 0x90);
        }
        if (!ok) {
            // Just this one byte is escaped and the scan goes on at the next, so a good character
            // after a stray byte survives: the bytes C3 41 come out as \xC3A.
            escape(c);
            ++i;
            continue;
        }
        out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

// nlohmann says "[json.exception.parse_error.101] parse error at line 3, column 7: ...";
// keep the part from the position on.
std::string ParseErrorDetail(const nlohmann::json::parse_error& e, std::string_view text) {
    const std::string what = e.what();
    // Skips "at " because ParseJson writes its own "at" before the detail.
    if (auto at = what.find("at line "); at != std::string::npos) return what.substr(at + 3);
    const auto colon = what.find(": ");
    // The parser's byte count starts at 1, hence the minus one; 0 is kept as it is, since
    // subtracting would wrap around. The rest of the message is taken from its colon on, which
    // joins it to the position.
    return LineColumn(text, e.byte == 0 ? 0 : e.byte - 1) + (colon == std::string::npos ? "" : what.substr(colon));
}

// A number too big for any C++ type ("6e666") comes as out_of_range.406 "number overflow
// parsing '6e666'", without a position: find the number in the text.
std::string OverflowDetail(const nlohmann::json::out_of_range& e, std::string_view text) {
    std::string what = e.what();
    // Drops the bracketed exception name and the space after it.
    what = what.substr(what.find(']') + 2);
    const auto open = what.find('\'');
    const auto close = what.rfind('\'');
    // The end of the text is the fallback position. It also holds when the quoted number is not
    // found, because the min below turns npos into the text size.
    std::size_t offset = text.size();
    if (open != std::string::npos && close > open)
        offset = std::min(offset, text.find(std::string_view(what).substr(open + 1, close - open - 1)));
    return LineColumn(text, offset) + ": " + what;
}

nlohmann::json ParseJson(std::string_view text, const std::string& label) {
    try {
        // Comments are allowed: level files are written and reviewed by hand.
        return nlohmann::json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(label + ": broken JSON at " + Printable(ParseErrorDetail(e, text)));
    } catch (const nlohmann::json::out_of_range& e) {
        throw ContentError(label + ": broken JSON at " + Printable(OverflowDetail(e, text)));
    }
}

// With an error_code these queries do not throw; a path that cannot be examined counts as no file,
// and the caller reports it as not found.
bool IsFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec) && !std::filesystem::is_directory(path, ec);
}

std::string Stem(const std::string& label) { return std::filesystem::path(label).stem().string(); }

}  // namespace

ContentLoader::ContentLoader(const Registry& registry, const Layers& layers, std::filesystem::path contentRoot)
    : registry_(registry), layers_(layers), root_(std::move(contentRoot)) {}

std::shared_ptr<const PreparedScene> ContentLoader::PrepareScene(const std::string& name) {
    // Checked before the name becomes part of a path, so a name that breaks the rule never reaches
    // the file system.
    if (!contentpath::IsPlainName(name)) throw ContentError("scene '" + name + "': " + kNameRule);
    const std::string label = Label("scenes", name);
    const std::filesystem::path path = FilePath("scenes", name);
    if (!IsFile(path)) throw ContentError(label + ": scene file not found");
    return PrepareSceneFrom(contentpath::ReadFile(root_, path, label), name, label);
}

std::shared_ptr<const PreparedScene> ContentLoader::PrepareSceneText(std::string_view json,
                                                                     const std::string& fileLabel) {
    return PrepareSceneFrom(json, Stem(fileLabel), fileLabel);
}

std::shared_ptr<const PreparedScene> ContentLoader::PrepareSceneFrom(std::string_view json, std::string name,
                                                                     const std::string& fileLabel) {
    const nlohmann::json doc = ParseJson(json, fileLabel);
    // The chain starts empty: a scene is no template, so none is in progress yet.
    PrepareContext ctx(*this, fileLabel, {});
    auto scene = std::make_shared<PreparedScene>();
    scene->name = std::move(name);
    scene->file = fileLabel;
    ObjectReader reader(ctx);
    scene->roots = reader.ReadScene(doc);
    ctx.ResolveIds(scene->roots);
    reader.CheckRequirements(scene->roots);
    return scene;
}

TemplateRef ContentLoader::LoadTemplate(const std::string& name) {
    if (!contentpath::IsPlainName(name)) throw ContentError("template '" + name + "': " + kNameRule);
    TemplateRef t = Cached(name);
    if (!t) {
        const std::string label = Label("templates", name);
        const std::filesystem::path path = FilePath("templates", name);
        if (!IsFile(path)) throw ContentError(label + ": template file not found");
        t = Remember(name, PrepareTemplateFrom(contentpath::ReadFile(root_, path, label), name, label, {name}));
    }
    // Tested on cached templates too, so a template with unmet requirements fails each direct
    // load, not just the first. LoadTemplateFor returns such a template without this error.
    if (!t->unmet.empty()) throw ContentError(t->unmet);
    return t;
}

TemplateRef ContentLoader::LoadTemplateFor(const std::string& name, const PrepareContext& user) {
    if (!contentpath::IsPlainName(name)) user.Fail("template '" + name + "': " + kNameRule);
    const std::vector<std::string>& chain = user.TemplateChain();
    // This must come before the load: a template enters the cache only once it is complete, so the
    // cache cannot stop a cycle and the loads would recurse without end. With the chain a, b, a
    // request for a reports "a -> b -> a".
    if (std::find(chain.begin(), chain.end(), name) != chain.end()) {
        std::string cycle;
        for (const std::string& t : chain) cycle += t + " -> ";
        user.Fail("template cycle: " + cycle + name);
    }
    if (TemplateRef t = Cached(name)) return t;
    const std::string label = Label("templates", name);
    const std::filesystem::path path = FilePath("templates", name);
    if (!IsFile(path)) user.Fail("template '" + name + "' not found: " + label);
    std::vector<std::string> longer = chain;
    longer.push_back(name);
    try {
        return Remember(name, PrepareTemplateFrom(contentpath::ReadFile(root_, path, label), name, label, std::move(longer)));
    } catch (const ContentError& e) {
        // Each level of nesting adds its own bracket as the error passes up, so the message reads
        // from the innermost fault out to the first user.
        throw ContentError(std::string(e.what()) + " [template '" + name + "' used at " + user.Where() + "]");
    }
}

TemplateRef ContentLoader::PrepareTemplateText(std::string_view json, const std::string& name,
                                               const std::string& fileLabel) {
    // The result is not put in the cache, so text given under a name does not replace the template
    // loaded from that name's file.
    TemplateRef t = PrepareTemplateFrom(json, name, fileLabel, {name});
    if (!t->unmet.empty()) throw ContentError(t->unmet);
    return t;
}

TemplateRef ContentLoader::PrepareTemplateFrom(std::string_view json, const std::string& name,
                                               const std::string& fileLabel, std::vector<std::string> chain) {
    const nlohmann::json doc = ParseJson(json, fileLabel);
    PrepareContext ctx(*this, fileLabel, std::move(chain));
    auto t = std::make_shared<Template>();
    t->name = name;
    ObjectReader reader(ctx);
    t->root = reader.ReadTemplate(doc, name);
    ctx.ResolveIds(t->root);
    // Kept, not thrown: an instance may give what the template leaves out.
    try {
        reader.CheckRequirements(t->root);
    } catch (const ContentError& e) {
        t->unmet = e.what();
    }
    return t;
}

TemplateRef ContentLoader::Cached(const std::string& name) {
    // The lock covers just the lookup. Files are read and parsed outside it, so two threads may
    // prepare the same template at once; Remember settles which one is kept.
    std::lock_guard lock(cacheMutex_);
    auto it = cache_.find(name);
    return it == cache_.end() ? nullptr : it->second;
}

TemplateRef ContentLoader::Remember(const std::string& name, TemplateRef t) {
    std::lock_guard lock(cacheMutex_);
    // If the name was stored in the meantime, try_emplace keeps the earlier template and that one
    // is returned, so callers share a single object per name.
    return cache_.try_emplace(name, std::move(t)).first->second;
}

// For messages only; FilePath builds the path that is opened. Both must use the same folder and
// extension, or errors would name the wrong file.
std::string ContentLoader::Label(const char* folder, const std::string& name) const {
    return contentpath::RootLabel(root_) + "/" + folder + "/" + name + ".json";
}

std::filesystem::path ContentLoader::FilePath(const char* folder, const std::string& name) const {
    return root_ / folder / (name + ".json");
}

}  // namespace engine
