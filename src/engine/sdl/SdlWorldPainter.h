#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/sdl/SdlHandle.h"
#include "engine/sdl/SdlTextureCache.h"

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
    // `particleStride` 2 draws every other particle (low quality).
    Counts Draw(const Engine& engine, const Camera& camera, Vec2 screen, int particleStride);
    // Draw in two steps: Plan finds what is drawn where, makes the textures still missing,
    // and returns the frame's fingerprint (FrameHash); Paint draws that plan. Nothing may
    // change in between (the camera must outlive the plan).
    std::uint64_t Plan(const Engine& engine, const Camera& camera, Vec2 screen, int particleStride);
    Counts Paint();

private:
    // Where a sprite lands on the screen this frame.
    struct Placement {
        bool visible = false;  // on the screen and big enough to see
        bool upright = true;   // not turned: whole pixels, drawn at the picture's own size
        SDL_FRect dst{};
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
    };
    void Collect(const SceneObject& o, std::vector<Item>& out) const;
    static Placement Place(const SpriteRenderer& r, const Camera& camera, Vec2 screen);
    bool DrawSprite(const SpriteRenderer& r, const Placement& at);
    int DrawParticles(const ParticleEffect& p, const Camera& camera, Vec2 screen, int stride);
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
