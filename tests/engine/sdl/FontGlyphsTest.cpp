// SPDX-License-Identifier: MIT
// Every character the game may show, English or Russian, is one the game's font can draw:
// a missing glyph would show as a box.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/sdl/internal/FontLocator.h"
#include "support/ContentTexts.h"

namespace {

const std::filesystem::path kContent = SPLATFORM_SOURCE_DIR "/content";
// The family the text cache draws every label in.
constexpr const char* kGameFont = "DejaVu Sans";

// The code points of a UTF-8 text; an invalid byte comes out as U+FFFD.
std::vector<char32_t> CodePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t c = len == 1 ? b : b & (0x7F >> len);
        for (int k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += len;
    }
    return out;
}

class FontGlyphs : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        const std::string file = engine::FontLocator::Find(kGameFont);
        ASSERT_FALSE(file.empty()) << "fontconfig finds no " << kGameFont;
        font = TTF_OpenFont(file.c_str(), 24);
        ASSERT_NE(font, nullptr) << TTF_GetError();
    }
    void TearDown() override {
        if (font) TTF_CloseFont(font);
        TTF_Quit();
    }
    // The characters of `text` the font lacks, as "U+0411 'Б'"; line breaks need none.
    std::string Missing(const std::string& text) const {
        std::string missing;
        for (char32_t c : CodePoints(text)) {
            if (c == '\n' || c == '\r' || c == '\t') continue;
            if (c != 0xFFFD && TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) continue;
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            missing += std::string(missing.empty() ? "" : ", ") + code;
        }
        return missing;
    }
    TTF_Font* font = nullptr;
};

TEST_F(FontGlyphs, EveryTextOfTheContentAndTheTableCanBeDrawn) {
    std::vector<contenttexts::ContentText> texts = contenttexts::EnglishTexts(kContent);
    std::string error;
    for (const auto& f : contenttexts::ReadTableFields(kContent / "translates.xml", &error)) {
        for (const auto& t : f.eng) texts.push_back({t, "translates.xml field " + std::to_string(f.index)});
        for (const auto& t : f.ru) texts.push_back({t, "translates.xml field " + std::to_string(f.index)});
    }
    ASSERT_TRUE(error.empty()) << error;
    for (const auto& [text, where] : texts) {
        const std::string missing = Missing(text);
        EXPECT_TRUE(missing.empty()) << where << ": " << kGameFont << " cannot draw " << missing << " in\n\"" << text
                                     << "\"";
    }
}

// The check itself: a letter DejaVu Sans has, and characters no Latin or Cyrillic font does.
TEST_F(FontGlyphs, TellsADrawableTextFromOneWithoutGlyphs) {
    EXPECT_EQ(Missing("Играть, ёжик! Ну ж!\n"), "");
    EXPECT_EQ(Missing("日本"), "U+65E5, U+672C");
    EXPECT_EQ(Missing("\xFF"), "U+FFFD");
}

}  // namespace
