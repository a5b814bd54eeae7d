// SPDX-License-Identifier: MIT
#pragma once
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/render/ImagePieces.h"
#include "engine/render/ImageSize.h"
#include "engine/render/Sprite.h"
#include "engine/sdl/internal/SdlHandle.h"
#include "engine/sdl/internal/UnusedSweep.h"

namespace engine {

// GPU textures of sprites. An SVG is rasterised at the size it is drawn at, so that it is
// sharp at any window size and zoom; each size is kept while it is used (a resize or zoom
// makes new ones, and the old ones go after a while unused). A PNG is loaded once at its
// own size and scaled smoothly.
//
// A rasterised SVG also knows which parts of it are transparent, opaque or neither
// (ImagePieces), so that on the software renderer a large one drawn at its own size blends
// only where it has to.
class SdlTextureCache {
public:
    struct Texture {
        SdlHandle<SDL_Texture> texture;
        int width = 0, height = 0;
        // Every row is one colour: the texture is one pixel wide, stretched across `width`.
        bool oneColumn = false;
        // The parts worth drawing; empty for a PNG, or where pieces do not pay (drawn whole,
        // blended).
        std::vector<ImagePiece> pieces;
        std::uint64_t lastUsed = 0;
        mutable SDL_ScaleMode scaleMode = SDL_ScaleModeLinear;
    };

    SdlTextureCache(SDL_Renderer* renderer, std::filesystem::path contentRoot);
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // The texture to draw `sprite` at `width` x `height` pixels; null when its file will
    // not load (said once on stderr, then skipped).
    SDL_Texture* Get(const Sprite& sprite, int width, int height);
    const Texture* Find(const Sprite& sprite, int width, int height);

    // Makes the textures of a frame's sprites that are not made yet, rasterising the SVGs
    // side by side on worker threads (a scene's first frame has dozens), so that Find then
    // finds them. What is already made, or failed before, is skipped.
    struct Request {
        const Sprite* sprite = nullptr;
        int width = 0, height = 0;
        bool operator==(const Request&) const = default;
    };
    void Prepare(const std::vector<Request>& requests);
    // Pictures wanted soon (the next scene's), made ahead of their first use without
    // holding up the frames meanwhile: MakeAhead starts rasterising those not made yet on
    // worker threads and returns at once. FinishAhead, on the renderer's thread, makes the
    // textures of the rasters done so far, for about `budget` of time (at least one), and
    // says whether every picture asked for ahead was made before this call (so the frame
    // that makes the last ones is not also the one that first draws with them).
    void MakeAhead(const std::vector<Request>& requests);
    bool FinishAhead(std::chrono::microseconds budget);
    // Drops textures unused for a while; call once per drawn frame.
    void EndFrame();
    size_t Count() const { return textures_.size(); }
    std::uint64_t Rasterisations() const { return rasterisations_; }

    static constexpr int kMaximumSide = kMaxImageSide;
    // Side of the squares a rasterised picture is sorted into (ImagePieces).
    static constexpr int kPieceTile = 32;

private:
    using Key = std::tuple<std::string, int, int>;
    // A key to look one up with, without copying the path (every sprite, every frame).
    using KeyView = std::tuple<std::string_view, int, int>;
    struct Raster {
        SdlHandle<SDL_Surface> pixelsOwner;  // the rasteriser's surface, when `surface` only views its pixels
        SdlHandle<SDL_Surface> surface;  // ARGB8888; null on failure
        int width = 0;  // the picture's, when `surface` is the one column of it; else 0
        std::vector<ImagePiece> pieces;
        std::string error;
    };
    static KeyView KeyFor(const Sprite& sprite, int width, int height);
    static Key Owned(const KeyView& key);
    static Raster Rasterise(const std::string& svg, int width, int height);
    static std::optional<Raster> RasteriseOneColumn(const std::string& svg, int width, int height);
    bool Load(const Sprite& sprite, int width, int height, Texture& out);
    bool Upload(const std::string& path, Raster raster, Texture& out);
    static void FitToSize(Raster& r, int width, int height);
    static void FindPieces(Raster& r);
    static void KeepOneColumnIfRowsAreEven(Raster& r);
    static size_t WorkerThreads();
    // A part is a whole picture or a band of one; it gives the picture (its index and
    // raster) when it completes one.
    using RunPart = std::function<std::optional<std::pair<size_t, Raster>>(size_t part)>;
    static void RasteriseAndUpload(size_t parts, size_t pictures, size_t threads, const RunPart& run,
                                   const std::function<void(size_t, Raster)>& upload);
    const std::string* SvgText(const std::string& path);
    void Failed(const std::string& path, const std::string& why);

    SDL_Renderer* renderer_;
    std::filesystem::path root_;
    bool piecesPay_;  // PiecesPayOn(renderer_): the renderer does not change
    // Orders keys and key views alike, so that a view finds its key.
    struct KeyLess {
        using is_transparent = void;
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            return KeyView(a) < KeyView(b);
        }
    };
    std::map<Key, Texture, KeyLess> textures_;
    std::map<std::string, std::string> svgText_;
    std::set<std::string> failed_;
    // What the last Prepare was asked for, and the textures dropped until then: the same
    // request with none dropped since has nothing to make.
    std::vector<Request> lastPrepared_;
    std::uint64_t dropped_ = 0, droppedBeforeLastPrepare_ = 0;
    // Twenty seconds at 30 frames a second.
    UnusedSweep sweep_{600};
    std::uint64_t rasterisations_ = 0;

    struct AheadJob {
        Key key;
        const std::string* svg = nullptr;  // the sprite's text, kept alive by `keep`
        std::shared_ptr<const std::string> keep;
        Raster raster;
        std::atomic<bool> done{false};
        bool made = false;  // its texture is made (or it failed)
    };
    struct AheadBatch {
        std::vector<std::unique_ptr<AheadJob>> jobs;
        std::atomic<size_t> next{0};
        std::vector<std::future<void>> workers;  // waited for when the batch goes
    };
    bool InFlightAhead(const Key& key) const;
    static void RasteriseAhead(AheadBatch& batch);
    // Last: the workers still rasterising are waited for before anything else goes.
    std::vector<std::unique_ptr<AheadBatch>> ahead_;
};

// Draws `t` at its own size with its top left at (x, y): a small picture whole, a large one
// piece by piece where it has pieces (its transparent parts skipped, its opaque parts
// without blending, when `alpha` is 255), only the pieces that touch `clip` where one is
// given. Colour and alpha modulation are the caller's, set on the texture.
void CopyAtOwnSize(SDL_Renderer* renderer, const SdlTextureCache::Texture& t, int x, int y, Uint8 alpha,
                   SDL_RendererFlip flip = SDL_FLIP_NONE, const SDL_Rect* clip = nullptr);
// The parts CopyAtOwnSize draws, and where: `src` in the picture, `dst` on the screen.
void ForEachPieceAtOwnSize(const SdlTextureCache::Texture& t, int x, int y, SDL_RendererFlip flip,
                           const std::function<void(const SDL_Rect& src, const SDL_Rect& dst, bool opaque)>& each);
// Sets the texture's filtering, unless it has it already.
void UseScaleMode(const SdlTextureCache::Texture& t, SDL_ScaleMode mode);
// Whether a large picture is worth drawing piece by piece on `renderer`: on the software
// renderer, where SDL blends pixel by pixel and skipping transparent parts saves that work.
// Elsewhere each piece is a draw of its own, and a GL driver keeps memory for every draw of
// a frame until it is shown, more the more draws a frame has; a picture drawn whole costs
// one draw.
bool PiecesPayOn(SDL_Renderer* renderer);
// The pieces kept for drawing: all of them where pieces pay, else only the one that says a
// picture of `width` x `height` is opaque all over (drawn whole without blending).
std::vector<ImagePiece> PiecesFor(bool piecesPay, std::vector<ImagePiece> pieces, int width, int height);

}  // namespace engine
