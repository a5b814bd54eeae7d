#pragma once
#include <SDL.h>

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

private:
    struct Item {
        int sortingOrder;
        float z;
        const SpriteRenderer* sprite;
        const ParticleEffect* particles;
    };
    void Collect(const SceneObject& o, std::vector<Item>& out) const;
    bool DrawSprite(const SpriteRenderer& r, const Camera& camera, Vec2 screen);
    int DrawParticles(const ParticleEffect& p, const Camera& camera, Vec2 screen, int stride);
    SDL_Texture* Dot();

    SDL_Renderer* renderer_;
    SdlTextureCache& textures_;
    SdlHandle<SDL_Texture> dot_;
    std::vector<Item> items_;
};

}  // namespace engine
