// SPDX-License-Identifier: MIT
#include "engine/render/RegisterRender.h"

#include "engine/content/Registry.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderFieldCodecs.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

// Registers four render components under the names and settings that the registry will know them
// by. Each Add is followed by a chain of Field calls that pair a string with a pointer to a
// member, so a member can be renamed in C++ while its string stays the same; changing the string
// changes the registered name.
void RegisterRender(Registry& registry) {
    registry.Add<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("minHalfWidth", &Camera::minHalfWidth)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("postProcessProfile", &Camera::postProcessProfile);
    // The enabled switch belongs to Component and is not registered here.
    registry.Add<SpriteRenderer>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
    // Only the settings are registered; the live particles, the emission debt and the generator
    // are private running state. Play and Stop are added as operations and act on the same flag as
    // the emitting field.
    registry.Add<ParticleEffect>("ParticleEffect")
        .Field("emitting", &ParticleEffect::emitting)
        .Field("rate", &ParticleEffect::rate)
        .Field("lifetime", &ParticleEffect::lifetime)
        .Field("speed", &ParticleEffect::speed)
        .Field("direction", &ParticleEffect::direction)
        .Field("spread", &ParticleEffect::spread)
        .Field("gravity", &ParticleEffect::gravity)
        .Field("startSize", &ParticleEffect::startSize)
        .Field("endSize", &ParticleEffect::endSize)
        .Field("startColor", &ParticleEffect::startColor)
        .Field("endColor", &ParticleEffect::endColor)
        .Field("maxParticles", &ParticleEffect::maxParticles)
        .Field("sortingOrder", &ParticleEffect::sortingOrder)
        .Field("sprite", &ParticleEffect::sprite)
        .Operation("Play", &ParticleEffect::Play)
        .Operation("Stop", &ParticleEffect::Stop);
    registry.Add<Animator>("Animator")
        .Field("states", &Animator::states)
        .Field("target", &Animator::target);
}

}  // namespace engine
