// SPDX-License-Identifier: MIT
#include "engine/services/PrefsText.h"

#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using nlohmann::json;

// Reads a preferences text in two stages, so that a bad value costs one key. Run walks the text
// once with the cursor i_, using String and Value to cut out each key and value as views into it,
// and hands the pair to Take. Take lets the JSON library judge the pieces and files the key under
// values, or through Drop under dropped with a reason. A break in the structure goes to Unusable,
// which discards what was gathered.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A value as a message shows it: its JSON where it is JSON, a word that is not quoted so
// that odd bytes cannot garble the line; shortened when long.
std::string Shown(std::string text, const char* kind) {
    if (text.size() > 24) return std::string("a long ") + kind;
    return text;
}

std::string Word(std::string_view token) {
    // Dumping as a JSON string escapes control characters and replaces invalid UTF-8; the quotes
    // this adds are cut off again, so NaN shows as NaN.
    const std::string quoted = json(std::string(token)).dump(-1, ' ', false, json::error_handler_t::replace);
    return quoted.substr(1, quoted.size() - 2);
}

// Holds only a view, so the text must outlive it, and i_ is not rewound, so one object serves one
// Run.
class Splitter {
public:
    explicit Splitter(std::string_view t) : t_(t) {}

    PrefsText Run() {
        PrefsText out;
        SkipSpace();
        if (AtEnd() || t_[i_] != '{') {
            out.problem = NotAnObject();
            return out;
        }
        ++i_;
        SkipSpace();
        // The empty object is settled before the loop, because the loop demands a key after each
        // comma: {} is usable, {"a":1,} is not.
        if (Peek('}')) {
            ++i_;
        } else {
            while (true) {
                std::optional<std::string_view> key = String();
                SkipSpace();
                if (!key || !Peek(':')) return Unusable(out);
                ++i_;
                SkipSpace();
                std::optional<std::string_view> value = Value();
                if (!value) return Unusable(out);
                Take(out, *key, *value);
                SkipSpace();
                if (Peek(',')) {
                    ++i_;
                    SkipSpace();
                    continue;
                }
                if (!Peek('}')) return Unusable(out);
                ++i_;
                break;
            }
        }
        SkipSpace();
        // Anything but white space after the closing brace makes the whole text unusable, even
        // though its members were read.
        if (!AtEnd()) return Unusable(out);
        return out;
    }

private:
    bool AtEnd() const { return i_ >= t_.size(); }
    bool Peek(char c) const { return !AtEnd() && t_[i_] == c; }
    void SkipSpace() {
        while (!AtEnd() && IsSpace(t_[i_])) ++i_;
    }

    PrefsText& Unusable(PrefsText& out) {
        // Members already taken are cleared too, so a text with a problem never comes with half
        // its values.
        out = {};
        out.problem = "it is not valid JSON";
        return out;
    }

    std::string NotAnObject() const {
        if (AtEnd()) return "it is not valid JSON";
        if (t_[i_] == '[') return "it is a JSON array, not an object";
        // The library checks the whole text here, so a first letter such as t or n is named as a
        // boolean or null only when the text really is one; past the tests below, only a number is
        // left.
        if (!json::accept(t_)) return "it is not valid JSON";
        const char c = t_[i_];
        if (c == '"') return "it is a JSON string, not an object";
        if (c == 't' || c == 'f') return "it is a JSON boolean, not an object";
        if (c == 'n') return "it is a JSON null, not an object";
        return "it is a JSON number, not an object";
    }

    // A quoted string with its quotes; nullopt when it is not closed on the line of text.
    std::optional<std::string_view> String() {
        if (!Peek('"')) return std::nullopt;
        const size_t start = i_++;
        while (!AtEnd()) {
            const char c = t_[i_++];
            // The character after a backslash is skipped unseen, so the escaped quote in "a\"b"
            // does not end the string.
            if (c == '\\') {
                if (AtEnd()) return std::nullopt;
                ++i_;
            } else if (c == '"') {
                return t_.substr(start, i_ - start);
            }
        }
        return std::nullopt;
    }

    // A value's text: a string, a bracketed value with everything up to its matching
    // bracket, or a bare word up to what ends a member. nullopt when its end is not found.
    std::optional<std::string_view> Value() {
        if (AtEnd()) return std::nullopt;
        const size_t start = i_;
        const char c = t_[i_];
        if (c == '"') return String();
        if (c == '[' || c == '{') {
            std::string open;  // the brackets not closed yet
            while (!AtEnd()) {
                const char d = t_[i_];
                // A string inside the brackets is skipped whole, so that a bracket in quotes is
                // not counted.
                if (d == '"') {
                    if (!String()) return std::nullopt;
                    continue;
                }
                ++i_;
                if (d == '[' || d == '{') open.push_back(d);
                if (d == ']' || d == '}') {
                    // The stack is never empty here: the first character pushed a bracket, and the
                    // function returns as soon as the last one is popped. For [{}] it grows to two
                    // and shrinks to none; [} fails on this line.
                    if (open.back() != (d == ']' ? '[' : '{')) return std::nullopt;
                    open.pop_back();
                    if (open.empty()) return t_.substr(start, i_ - start);
                }
            }
            return std::nullopt;
        }
        while (!AtEnd() && !IsSpace(t_[i_]) && t_[i_] != ',' && t_[i_] != '}' && t_[i_] != ']' && t_[i_] != ':' &&
               t_[i_] != '{' && t_[i_] != '[' && t_[i_] != '"')
            ++i_;
        // An empty word means the value is absent, as in {"a":}.
        if (i_ == start) return std::nullopt;
        return t_.substr(start, i_ - start);
    }

    static void Take(PrefsText& out, std::string_view keyText, std::string_view value) {
        std::string key;
        try {
            // Parsing resolves escapes, so two spellings of the same key meet as one entry.
            key = json::parse(keyText).get<std::string>();
        } catch (const json::exception&) {
            key = std::string(keyText.substr(1, keyText.size() - 2));  // named as it stands
            Drop(out, key, "a key that is not valid JSON text");
            return;
        }
        // Brackets are turned down by their first character and never parsed, so their depth and
        // content do not matter.
        if (value.front() == '[') return Drop(out, key, "an array, not an integer");
        if (value.front() == '{') return Drop(out, key, "an object, not an integer");
        json v;
        try {
            // A number too large for a double, such as 1e400, throws out_of_range, which must be
            // caught before the general exception.
            v = json::parse(value);
        } catch (const json::out_of_range&) {
            return Drop(out, key, Shown(std::string(value), "number") + ", beyond any number");
        } catch (const json::exception&) {
            if (value.front() == '"') return Drop(out, key, "a string that is not valid JSON text");
            return Drop(out, key, Shown(Word(value), "word") + ", not JSON");
        }
        if (v.is_number_integer()) {
            // The library stores non-negative integers as unsigned, so each sign has its own
            // comparison: 3000000000 is compared as unsigned with 2147483647 and dropped, while -5
            // takes the signed branch and fits.
            const bool fits = v.is_number_unsigned()
                                  ? v.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max())
                                  : v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                        v.get<std::int64_t>() <= std::numeric_limits<int>::max();
            if (!fits) return Drop(out, key, "out of 32-bit range");
            out.values[key] = static_cast<int>(v.get<std::int64_t>());
            // A good value clears an earlier complaint about the same key: {"a":"x","a":1} ends
            // with a = 1 and nothing dropped.
            std::erase_if(out.dropped, [&](const auto& d) { return d.first == key; });
            return;
        }
        const char* kind = v.is_string() ? "string" : v.is_number() ? "number" : v.is_boolean() ? "boolean" : "null";
        const std::string shown = v.is_string() ? v.dump(-1, ' ', false, json::error_handler_t::replace) : std::string(value);
        Drop(out, key, Shown(shown, kind) + ", not an integer");
    }

    static void Drop(PrefsText& out, const std::string& key, std::string why) {
        // The reverse also holds: {"a":1,"a":"x"} must not keep the earlier 1, and the key is
        // listed once, with its latest reason.
        out.values.erase(key);
        std::erase_if(out.dropped, [&](const auto& d) { return d.first == key; });
        out.dropped.emplace_back(key, std::move(why));
    }

    std::string_view t_;
    size_t i_ = 0;
};

}  // namespace

PrefsText PrefsText::Read(std::string_view text) { return Splitter(text).Run(); }

}  // namespace engine
