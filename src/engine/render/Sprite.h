// SPDX-License-Identifier: MIT
#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

// An image from content/ (SVG or PNG), with where its pivot sits and how many of its
// pixels make one world unit. Pixel data lives in the renderer's texture cache; this is
// what the game and the headless runs need to know about it.
struct Sprite {
    std::string path;          // under the content root, e.g. "sprites/player/idle.svg"
    Vec2 pivot{0.5f, 0.5f};    // 0..1 of the image, from its bottom left
    float pixelsPerUnit = 128;
    int widthPx = 0;           // the image's authored size
    int heightPx = 0;
    // An SVG's text, read once when the sprite is loaded and kept for rasterising it.
    std::shared_ptr<const std::string> svgText;
    Vec2 SizeInUnits() const {
        return {static_cast<float>(widthPx) / pixelsPerUnit, static_cast<float>(heightPx) / pixelsPerUnit};
    }
};
using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine
