// SPDX-License-Identifier: MIT
#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/FrameHash.h"
#include "engine/sdl/internal/SdlHandle.h"
#include "engine/sdl/internal/SdlTextureCache.h"

namespace engine {

class Engine;
class Camera;
class SceneObject;
class SpriteRenderer;
class ParticleEffect;

// Draws the world through a camera: every enabled sprite renderer and particle effect of
// an active object, sorted by sortingOrder, then z (farther first), then creation order
// in the hierarchy. Sprites off the screen are skipped before anything is rasterised.
class SdlWorldPainter {
public:
    SdlWorldPainter(SDL_Renderer* renderer, SdlTextureCache& textures);
    SdlWorldPainter(const SdlWorldPainter&) = delete;
    SdlWorldPainter& operator=(const SdlWorldPainter&) = delete;

    struct Counts {
        int sprites = 0;    // drawn (after culling)
        int particles = 0;
    };
    // Drawing is in three steps. Lay finds what is drawn where and gives the pictures that
    // takes, which the caller makes (SdlTextureCache::Prepare, with the UI's, so that a
    // scene's first frame rasterises them all side by side); Plan then adds each thing it
    // will draw to `things` (FrameDamage); Paint draws the plan's things that touch `clip`
    // (the caller has clipped the target to it). Nothing may change in between (the camera
    // must outlive the plan). `particleStride` 2 draws every other particle (low quality).
    const std::vector<SdlTextureCache::Request>& Lay(const Engine& engine, const Camera& camera, Vec2 screen,
                                                     int particleStride);
    void Plan(std::vector<DrawnThing>& things);
    Counts Paint(const PixelRect& clip);
    // Adds to `stamp` all that Plan would make of what Lay found: equal stamps, equal plans.
    // False when that cannot be told without planning (particles are alive).
    bool Fingerprint(FrameHash& stamp) const;

private:
    // Where a sprite lands on the screen this frame.
    struct Placement {
        bool visible = false;  // on the screen and big enough to see
        bool upright = true;   // not turned: whole pixels, drawn at the picture's own size
        SDL_FRect dst{};
        // Upright: the part of `dst` drawn, up to where the picture's true right and bottom
        // edges round to (dst is its size rounded up, a pixel over its neighbour's start).
        SDL_Rect kept{};
        float angle = 0;
        SDL_FPoint centre{};
        int flip = SDL_FLIP_NONE;
    };
    struct Item {
        int sortingOrder;
        float z;
        const SpriteRenderer* sprite;
        const ParticleEffect* particles;
        Placement placed;
        const SdlTextureCache::Texture* texture = nullptr;  // a sprite's, found when planned
        PixelRect bounds;                                   // a sprite's pixels
    };
    // One particle as drawn.
    struct Dab {
        SDL_FRect dst;
        Color color;
    };
    void Collect(const SceneObject& o, std::vector<Item>& out) const;
    static Placement Place(const SpriteRenderer& r, const Camera& camera, Vec2 screen);
    // The pixels a sprite drawn at `at` can touch (a turned or scaled one a little beyond).
    static PixelRect Bounds(const Placement& at, const SdlTextureCache::Texture& t);
    // Upright at the picture's own size: copied pixel for pixel, piece by piece.
    static bool DrawnAtOwnSize(const Placement& at, const SdlTextureCache::Texture& t);
    void DrawSprite(const Item& it, const PixelRect& clip);
    // Calls `each` for every particle of `e` that is drawn.
    template <typename F>
    void ForEachDab(const ParticleEffect& e, F&& each) const;
    SDL_Texture* ParticleTexture(const ParticleEffect& e);
    SDL_Texture* Dot();

    SDL_Renderer* renderer_;
    SdlTextureCache& textures_;
    SdlHandle<SDL_Texture> dot_;
    std::vector<Item> items_;
    std::vector<SdlTextureCache::Request> requests_;
    struct Planned {
        const Camera* camera = nullptr;
        Vec2 screen;
        int particleStride = 1;
    } planned_;
};

}  // namespace engine
