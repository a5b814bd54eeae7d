// SPDX-License-Identifier: MIT
#pragma once
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/sdl/internal/SdlTextureCache.h"

namespace engine {

class GraphicsDevice;
class SceneObject;

// Makes a scene's pictures before its first frame: while a built scene waits to be switched
// in (EngineSystem::ReadyFor), its SVGs are rasterised on worker threads and their textures
// made a few at a time, and only then is it ready. So the first frame of a level draws from
// textures that exist instead of rasterising dozens of pictures at once (a frame many times
// longer than the others), and the current scene plays on smoothly meanwhile.
//
// The pictures are those the new scene shows when it starts: the sprites of its active
// objects on (or just beyond) the screen through its main camera, and the images of its
// canvases, each at the whole-pixel size the painters will draw it at from where it stands,
// and a sprite also at the width it takes when it drifts sideways by a fraction of a
// pixel (the parallax's scenery does from the first frame on: 56.5 px wide is 56 or 57 px
// drawn). The threads that rasterise run at a lower priority than the frames.
// What a component changes as it starts (a floor tile picking its look, the character made
// from its template) is made in the first frame, as before: a few small pictures.
class SdlNextScenePictures : public EngineSystem {
public:
    SdlNextScenePictures(SdlTextureCache& textures, GraphicsDevice& device);

    bool ReadyFor(Engine& engine, const std::vector<std::shared_ptr<SceneObject>>& roots) override;

    // The pictures of these roots, as the renderer will ask for them, at a drawing size of
    // `screen` pixels, a sprite also a pixel wider or narrower.
    static std::vector<SdlTextureCache::Request> PicturesOf(const std::vector<std::shared_ptr<SceneObject>>& roots,
                                                            Vec2 screen);

    // Time for making textures in one frame: the current scene's frame still has to fit.
    static constexpr std::chrono::microseconds kTextureTimePerFrame{6000};

private:
    SdlTextureCache& textures_;
    GraphicsDevice& device_;
    std::weak_ptr<SceneObject> asked_;  // the first root of the scene last asked for
    Vec2 askedScreen_;
};

}  // namespace engine
