/*
 * Turns sprite files into renderer textures and keeps them, keyed by path and size, until they go
 * unused for long enough. SVG text is rasterised on the CPU, which worker threads may do, and the
 * result then becomes a texture in Upload on the renderer's thread. A picture gets there in three
 * ways: Find makes one on demand, Prepare makes a group and waits for it, and MakeAhead starts a
 * batch that later FinishAhead calls collect. All three share the texture map, the SVG texts and
 * the set of failed paths. EndFrame advances the clock by which unused textures are swept, and the
 * free functions at the end draw a cached texture unscaled, piece by piece.
 */
#include "engine/sdl/SdlTextureCache.h"

#include <SDL_image.h>
#ifdef __linux__
#include <sys/resource.h>
#endif

#include <algorithm>
#include <atomic>
#include <fstream>
#include <thread>
#include <iostream>
#include <iterator>

namespace engine {

namespace {

// Counted in EndFrame calls, not in time. The test is strictly greater, so a texture exactly 600
// frames old stays.
constexpr std::uint64_t kKeepUnusedFrames = 600;
// How much less of the machine a thread making pictures ahead asks for (Linux nice steps,
// per thread there).
[[maybe_unused]] constexpr int kAheadNice = 10;
// With sweeps on multiples of 60, a texture goes 601 to 660 frames after its last use: one last
// used at frame 59 goes at 660 (age 601), one last used at 60 is then exactly 600 old and stays
// until 720.
constexpr std::uint64_t kSweepEveryFrames = 60;
// Pictures smaller than this many pixels are drawn in one piece: splitting them would cost
// more in draw calls than blending their transparent corners does.
constexpr int kWholeBelowArea = 256 * 256;

// The length test comes first because substr would throw when the subtraction wraps round on a
// shorter path. Case is ignored, so "a.SVG" counts; tolower gets an unsigned char because a
// negative value is undefined there.
bool IsSvg(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

}  // namespace

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer, std::filesystem::path contentRoot)
    : renderer_(renderer), root_(std::move(contentRoot)) {}

// Null when the sprite cannot be made. The cache keeps ownership of the texture.
SDL_Texture* SdlTextureCache::Get(const Sprite& sprite, int width, int height) {
    const Texture* t = Find(sprite, width, height);
    return t ? t->texture.get() : nullptr;
}

// An SVG has one entry per size, with each side held to at least 1: a request of 0 x 50 becomes 1
// x 50. That leaves width 0 free to mean an image drawn from its own pixels, which is how Load
// tells the two apart.
SdlTextureCache::Key SdlTextureCache::KeyFor(const Sprite& sprite, int width, int height) {
    if (IsSvg(sprite.path)) return {sprite.path, std::clamp(width, 1, kMaximumSide), std::clamp(height, 1, kMaximumSide)};
    return {sprite.path, 0, 0};  // one texture at the image's own size
}

// A hit is stamped with the current frame, which is what keeps it from the sweep. The pointer
// refers to the cache's own entry, so don't hold it across EndFrame, which may erase that entry. A
// path that failed once is refused at every size without another try.
const SdlTextureCache::Texture* SdlTextureCache::Find(const Sprite& sprite, int width, int height) {
    if (failed_.count(sprite.path)) return nullptr;
    const Key key = KeyFor(sprite, width, height);
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    Texture t;
    if (!Load(sprite, std::get<1>(key), std::get<2>(key), t)) return nullptr;
    t.lastUsed = frame_;
    return &(textures_[key] = std::move(t));
}

// Thread-safe: it touches nothing of the cache.
SdlTextureCache::Raster SdlTextureCache::Rasterise(const std::string& svg, int width, int height) {
    Raster r;
    // IMG_LoadSizedSVG_RW leaves the stream open: the handle closes it.
    const SdlHandle<SDL_RWops> rw(SDL_RWFromConstMem(svg.data(), int(svg.size())));
    r.surface.reset(IMG_LoadSizedSVG_RW(rw.get(), width, height));
    // SplitByAlpha reads the pixels as 32-bit ARGB, so other layouts are converted first. The
    // conversion runs before reset frees the old surface; if it yields null, the check below
    // reports it.
    if (r.surface && r.surface->format->format != SDL_PIXELFORMAT_ARGB8888)
        r.surface.reset(SDL_ConvertSurfaceFormat(r.surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!r.surface) {
        // SDL keeps its error text per thread, so it is copied here, on the thread that failed,
        // and travels with the raster to Upload.
        r.error = IMG_GetError();
        return r;
    }
    SDL_LockSurface(r.surface.get());
    // The pitch is in bytes and the split wants pixels per row, hence the division by 4.
    r.pieces = SplitByAlpha(static_cast<const std::uint32_t*>(r.surface->pixels), r.surface->w, r.surface->h,
                            r.surface->pitch / 4, kPieceTile);
    SDL_UnlockSurface(r.surface.get());
    return r;
}

// Blocks until the rasters are done, so the sprites and texts behind the requests need to live
// only for this call. Work already under way in MakeAhead is not looked at: such a picture may be
// made twice, and FinishAhead then keeps the one stored here.
void SdlTextureCache::Prepare(const std::vector<Request>& requests) {
    struct Job {
        Key key;
        const Sprite* sprite;
        const std::string* svg;
    };
    std::vector<Job> jobs;
    for (const Request& q : requests) {
        if (!q.sprite || failed_.count(q.sprite->path) || !IsSvg(q.sprite->path)) continue;
        Key key = KeyFor(*q.sprite, q.width, q.height);
        if (textures_.count(key) ||
            std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.key == key; }))
            continue;
        const std::string* svg = q.sprite->svgText ? q.sprite->svgText.get() : SvgText(q.sprite->path);
        if (svg) jobs.push_back({std::move(key), q.sprite, svg});
    }
    if (jobs.size() < 2) return;  // one is made where it is drawn, as before
    std::vector<Raster> rasters(jobs.size());
    // Threads draw job numbers from this counter, so no two get the same one, and each writes just
    // its own slot in rasters. That is why no lock is needed; the joins make the results visible
    // here.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < jobs.size();)
            rasters[i] = Rasterise(*jobs[i].svg, std::get<1>(jobs[i].key), std::get<2>(jobs[i].key));
    };
    // hardware_concurrency may return 0, which the clamp turns into 1. Three jobs on a 16-core
    // machine give 3 threads: two started here, plus the caller.
    const size_t threads = std::min<size_t>(jobs.size(), std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    std::vector<std::thread> pool;
    for (size_t i = 1; i < threads; ++i) pool.emplace_back(work);
    work();  // this thread helps
    for (std::thread& t : pool) t.join();
    // Textures belong to the renderer's thread.
    for (size_t i = 0; i < jobs.size(); ++i) {
        Texture t;
        ++rasterisations_;
        if (!Upload(jobs[i].sprite->path, std::move(rasters[i]), t)) continue;
        t.lastUsed = frame_;
        textures_[jobs[i].key] = std::move(t);
    }
}

// A job that is finished but not yet uploaded still counts; one already handled by FinishAhead
// does not, even while its batch is still listed.
bool SdlTextureCache::InFlightAhead(const Key& key) const {
    for (const auto& batch : ahead_)
        for (const auto& job : batch->jobs)
            if (!job->made && job->key == key) return true;
    return false;
}

void SdlTextureCache::MakeAhead(const std::vector<Request>& requests) {
    auto batch = std::make_unique<AheadBatch>();
    for (const Request& q : requests) {
        if (!q.sprite || failed_.count(q.sprite->path) || !IsSvg(q.sprite->path)) continue;
        Key key = KeyFor(*q.sprite, q.width, q.height);
        if (auto it = textures_.find(key); it != textures_.end()) {
            it->second.lastUsed = frame_;  // wanted soon: not to be swept meanwhile
            continue;
        }
        if (InFlightAhead(key) ||
            std::any_of(batch->jobs.begin(), batch->jobs.end(), [&](const auto& j) { return j->key == key; }))
            continue;
        auto job = std::make_unique<AheadJob>();
        // Workers read the text after this call has returned, so the job holds on to the sprite's
        // own text instead of relying on the sprite staying alive.
        job->keep = q.sprite->svgText;
        job->svg = job->keep ? job->keep.get() : SvgText(q.sprite->path);  // the map's texts stay put
        if (!job->svg) continue;
        job->key = std::move(key);
        batch->jobs.push_back(std::move(job));
    }
    if (batch->jobs.empty()) return;
    // Half the machine at most: the current scene's frames go on meanwhile.
    const size_t threads =
        std::min<size_t>(batch->jobs.size(), std::clamp(std::thread::hardware_concurrency() / 2, 1u, 6u));
    // Workers keep this raw pointer. Moving the unique_ptr into ahead_ leaves the batch at the
    // same address, and its job list must not change once they run.
    AheadBatch* b = batch.get();
    for (size_t i = 0; i < threads; ++i)
        b->workers.push_back(std::async(std::launch::async, [b] {
#ifdef __linux__
            // Behind the frames that go on meanwhile, and the GL driver's own threads.
            setpriority(PRIO_PROCESS, 0, kAheadNice);
#endif
            for (size_t k; (k = b->next.fetch_add(1)) < b->jobs.size();) {
                AheadJob& j = *b->jobs[k];
                j.raster = Rasterise(*j.svg, std::get<1>(j.key), std::get<2>(j.key));
                // Pairs with the acquire load in FinishAhead: whoever sees done as true also sees
                // the finished raster.
                j.done.store(true, std::memory_order_release);
            }
        }));
    ahead_.push_back(std::move(batch));
}

// Call on the renderer's thread until it returns true. Unfinished jobs are passed over, not waited
// for.
bool SdlTextureCache::FinishAhead(std::chrono::microseconds budget) {
    // Made only when nothing was left to make: the frame that makes the last textures is
    // not also the one that first draws with them.
    if (ahead_.empty()) return true;
    const auto start = std::chrono::steady_clock::now();
    bool first = true;
    for (auto& batch : ahead_) {
        for (auto& job : batch->jobs) {
            if (job->made || !job->done.load(std::memory_order_acquire)) continue;
            // The first finished picture is taken whatever the budget, so even a budget of 0 makes
            // progress. The clock is read between pictures, so the last one may overrun.
            if (!first && std::chrono::steady_clock::now() - start >= budget) return false;
            first = false;
            // Set before the upload is tried, so a picture that fails is not taken up again and
            // does not keep its batch alive.
            job->made = true;
            ++rasterisations_;
            // One drawn meanwhile (a frame that wanted it first) is kept.
            if (textures_.count(job->key)) continue;
            Texture t;
            if (!Upload(std::get<0>(job->key), std::move(job->raster), t)) continue;
            t.lastUsed = frame_;
            textures_[job->key] = std::move(t);
        }
    }
    // Destroying a future from std::async waits for its task. By now every raster in the batch is
    // done, so the workers have no drawing left.
    std::erase_if(ahead_, [](const auto& batch) {
        return std::all_of(batch->jobs.begin(), batch->jobs.end(), [](const auto& j) { return j->made; });
    });
    return false;
}

bool SdlTextureCache::Load(const Sprite& sprite, int width, int height, Texture& out) {
    Raster r;
    if (width > 0) {
        const std::string* text = sprite.svgText ? sprite.svgText.get() : SvgText(sprite.path);
        if (!text) return false;
        r = Rasterise(*text, width, height);
        ++rasterisations_;
    } else {
        // The header first: a PNG claiming a huge size is refused before it is decoded.
        const std::filesystem::path file = root_ / sprite.path;
        // 24 bytes reach just past the height in a PNG: 8 of signature, 8 of chunk length and
        // type, then 4 each for width and height. A shorter file leaves just the bytes that were
        // read.
        std::string head(24, '\0');
        std::ifstream in(file, std::ios::binary);
        in.read(head.data(), std::streamsize(head.size()));
        head.resize(size_t(in.gcount()));
        if (auto size = PngImageSize(head); size && (size->width > kMaximumSide || size->height > kMaximumSide)) {
            Failed(sprite.path, "the PNG is " + std::to_string(size->width) + " x " + std::to_string(size->height) +
                                    " pixels, larger than " + std::to_string(kMaximumSide) + " on a side");
            return false;
        }
        r.surface.reset(IMG_Load(file.string().c_str()));
        if (!r.surface) r.error = IMG_GetError();
    }
    return Upload(sprite.path, std::move(r), out);
}

// Must run on the renderer's thread. Failed rasters come here too, so that their error is reported
// in one place. Images loaded by IMG_Load arrive with no pieces, which CopyAtOwnSize draws whole.
bool SdlTextureCache::Upload(const std::string& path, Raster r, Texture& out) {
    if (!r.surface) {
        Failed(path, r.error);
        return false;
    }
    out.texture.reset(SDL_CreateTextureFromSurface(renderer_, r.surface.get()));
    if (!out.texture) {
        Failed(path, SDL_GetError());
        return false;
    }
    out.width = r.surface->w;
    out.height = r.surface->h;
    out.pieces = std::move(r.pieces);
    SDL_SetTextureBlendMode(out.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(out.texture.get(), SDL_ScaleModeLinear);
    // Mirrors the mode just set on the texture; UseScaleMode compares against this copy.
    out.scaleMode = SDL_ScaleModeLinear;
    return true;
}

// Each text is read from disk once and then kept, since nothing here erases it; batches in
// progress point straight into this map.
const std::string* SdlTextureCache::SvgText(const std::string& path) {
    if (auto it = svgText_.find(path); it != svgText_.end()) return &it->second;
    std::ifstream in(root_ / path, std::ios::binary);
    if (!in) {
        Failed(path, "cannot read the file");
        return nullptr;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return &svgText_.emplace(path, std::move(text)).first->second;
}

// Marks the path as failed for good and prints only the first time, so a sprite wanted in every
// frame doesn't flood stderr.
void SdlTextureCache::Failed(const std::string& path, const std::string& why) {
    if (failed_.insert(path).second) std::cerr << "splatform: cannot draw sprite '" << path << "': " << why << "\n";
}

void SdlTextureCache::EndFrame() {
    ++frame_;
    if (frame_ % kSweepEveryFrames != 0) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kKeepUnusedFrames) {
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// The alpha argument only decides whether opaque pieces may skip blending; the caller sets the
// texture's alpha mod itself. Areas that no piece covers are not drawn, unless the picture goes
// out whole.
void CopyAtOwnSize(SDL_Renderer* renderer, const SdlTextureCache::Texture& t, int x, int y, Uint8 alpha,
                   SDL_RendererFlip flip) {
    SDL_Texture* tex = t.texture.get();
    // Drawn pixel for pixel: filtering would only cost time.
    UseScaleMode(t, SDL_ScaleModeNearest);
    auto copy = [&](const SDL_Rect& src, bool opaque) {
        SDL_SetTextureBlendMode(tex, opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        // Where the piece lands once the picture is mirrored.
        const int dx = (flip & SDL_FLIP_HORIZONTAL) ? t.width - src.x - src.w : src.x;
        // Flipping each piece in place is not enough; it must also move to the mirrored spot. In a
        // picture 300 high, a piece at y 0 with height 64 lands at 236.
        const int dy = (flip & SDL_FLIP_VERTICAL) ? t.height - src.y - src.h : src.y;
        const SDL_Rect dst{x + dx, y + dy, src.w, src.h};
        if (flip == SDL_FLIP_NONE)
            SDL_RenderCopy(renderer, tex, &src, &dst);
        else
            SDL_RenderCopyEx(renderer, tex, &src, &dst, 0, nullptr, flip);
    };
    // 255 x 256 is drawn whole, 256 x 256 is the first square size to be split.
    const bool whole = t.pieces.empty() || t.width * t.height < kWholeBelowArea;
    if (whole) {
        const bool opaque = t.pieces.size() == 1 && t.pieces[0] == ImagePiece{0, 0, t.width, t.height, true};
        copy({0, 0, t.width, t.height}, opaque);
    } else {
        for (const ImagePiece& p : t.pieces) copy({p.x, p.y, p.w, p.h}, p.opaque);
    }
    // The last piece may have switched blending off, so the mode that Upload set is put back for
    // other users of the texture.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
}

// Change the filter through this function: a direct SDL call would leave the remembered mode
// stale, and a later change could be skipped.
void UseScaleMode(const SdlTextureCache::Texture& t, SDL_ScaleMode mode) {
    // A change flushes the renderer's queued draws: only when it is one.
    if (t.scaleMode == mode) return;
    SDL_SetTextureScaleMode(t.texture.get(), mode);
    t.scaleMode = mode;
}

}  // namespace engine
