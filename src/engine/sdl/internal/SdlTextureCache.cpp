// SPDX-License-Identifier: MIT
#include "engine/sdl/internal/SdlTextureCache.h"

#include <SDL_image.h>

#include "engine/content/internal/ContentPath.h"
#include "engine/core/ContentError.h"
#include "engine/core/WorkerThreads.h"
#include "engine/sdl/internal/ArgbRows.h"
#include "engine/sdl/internal/BandedSvg.h"
#include "engine/sdl/internal/SvgFrame.h"
#include "engine/sdl/internal/SvgRows.h"
#ifdef __linux__
#include <sys/resource.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

namespace engine {

namespace {

// How much less of the machine a thread making pictures ahead asks for (Linux nice steps,
// per thread there).
[[maybe_unused]] constexpr int kAheadNice = 10;
// Pictures smaller than this many pixels are drawn in one piece: splitting them would cost
// more in draw calls than blending their transparent corners does.
constexpr int kWholeBelowArea = 256 * 256;
// How many pixels a rasterised SVG may come out short of the size asked for.
constexpr int kRoundingSlack = 2;

// Asked for every sprite of every frame: no copy of the path.
bool IsSvg(std::string_view path) {
    if (path.size() < 4) return false;
    const std::string_view ext = path.substr(path.size() - 4);
    return std::equal(ext.begin(), ext.end(), ".svg",
                      [](unsigned char a, char b) { return std::tolower(a) == b; });
}

void SwapRedAndBlue(SDL_Surface& s) {
    for (int y = 0; y < s.h; ++y) {
        std::uint32_t* row = Row(s.pixels, s.pitch, y);
        for (int x = 0; x < s.w; ++x) {
            row[x] = AbgrToArgb(row[x]);
        }
    }
}

}  // namespace

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer, std::filesystem::path contentRoot)
    : renderer_(renderer), root_(std::move(contentRoot)), piecesPay_(PiecesPayOn(renderer)) {}

SDL_Texture* SdlTextureCache::Get(const Sprite& sprite, int width, int height) {
    const Texture* t = Find(sprite, width, height);
    return t ? t->texture.get() : nullptr;
}

SdlTextureCache::KeyView SdlTextureCache::KeyFor(const Sprite& sprite, int width, int height) {
    if (IsSvg(sprite.path)) return {sprite.path, std::clamp(width, 1, kMaximumSide), std::clamp(height, 1, kMaximumSide)};
    return {sprite.path, 0, 0};  // one texture at the image's own size
}

SdlTextureCache::Key SdlTextureCache::Owned(const KeyView& k) {
    return {std::string(std::get<0>(k)), std::get<1>(k), std::get<2>(k)};
}

const SdlTextureCache::Texture* SdlTextureCache::Find(const Sprite& sprite, int width, int height) {
    if (failed_.count(sprite.path)) return nullptr;
    const KeyView key = KeyFor(sprite, width, height);
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = sweep_.Frame();
        return &it->second;
    }
    Texture t;
    if (!Load(sprite, std::get<1>(key), std::get<2>(key), t)) return nullptr;
    t.lastUsed = sweep_.Frame();
    return &(textures_[Owned(key)] = std::move(t));
}

// A picture whose rows are one colour by its making (a sky) is made as its left columns
// only, and kept as the first: a sky is most of what a menu's first frame rasterises.
std::optional<SdlTextureCache::Raster> SdlTextureCache::RasteriseOneColumn(const std::string& svg, int width, int height) {
    constexpr int kColumns = 2;
    if (width < kOneColumnFromWidth) return std::nullopt;
    const std::optional<SvgFrame> frame = SvgFrame::Read(svg);
    if (!frame || !RowsAreOneColourByConstruction(svg, frame->box[0], frame->box[2])) return std::nullopt;
    const SvgFrame::Fit size = frame->FitIn(width, height);
    const std::string cut = frame->LeftColumns(svg, size.scale, kColumns);
    const SdlHandle<SDL_RWops> rw(SDL_RWFromConstMem(cut.data(), int(cut.size())));
    const SdlHandle<SDL_Surface> columns(IMG_LoadSizedSVG_RW(rw.get(), kColumns, height));
    if (!columns || columns->format->format != SDL_PIXELFORMAT_ABGR8888 || columns->h < 1) return std::nullopt;
    Raster r;
    r.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, 1, columns->h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!r.surface) return std::nullopt;
    for (int y = 0; y < columns->h; ++y)
        *Row(r.surface->pixels, r.surface->pitch, y) = AbgrToArgb(*Row(columns->pixels, columns->pitch, y));
    r.width = size.w;
    return r;
}

// Thread-safe: it touches nothing of the cache.
SdlTextureCache::Raster SdlTextureCache::Rasterise(const std::string& svg, int width, int height) {
    if (std::optional<Raster> column = RasteriseOneColumn(svg, width, height)) {
        FitToSize(*column, width, height);
        FindPieces(*column);
        return std::move(*column);
    }
    Raster r;
    // IMG_LoadSizedSVG_RW leaves the stream open: the handle closes it.
    const SdlHandle<SDL_RWops> rw(SDL_RWFromConstMem(svg.data(), int(svg.size())));
    r.surface.reset(IMG_LoadSizedSVG_RW(rw.get(), width, height));
    if (r.surface && r.surface->format->format == SDL_PIXELFORMAT_ABGR8888) {
        // The rasteriser's byte order, turned into ours where the pixels lie: a copy would
        // cost a second picture's memory and the time to fill it.
        SwapRedAndBlue(*r.surface);
        r.pixelsOwner = std::move(r.surface);
        r.surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(r.pixelsOwner->pixels, r.pixelsOwner->w, r.pixelsOwner->h, 32,
                                                           r.pixelsOwner->pitch, SDL_PIXELFORMAT_ARGB8888));
    }
    if (r.surface && r.surface->format->format != SDL_PIXELFORMAT_ARGB8888)
        r.surface.reset(SDL_ConvertSurfaceFormat(r.surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!r.surface) {
        r.error = IMG_GetError();
        return r;
    }
    FitToSize(r, width, height);
    KeepOneColumnIfRowsAreEven(r);
    FindPieces(r);
    return r;
}

// The rasteriser keeps the picture's shape, so a size rounded to whole pixels may come out a
// pixel short: stretched to the size asked for, it is then drawn pixel for pixel (a stretch
// at every drawing costs far more, on a software renderer most).
void SdlTextureCache::FitToSize(Raster& r, int width, int height) {
    if (!r.surface) return;
    if (r.width > 0) width = 1;  // one column of the picture
    const int dw = std::abs(r.surface->w - width), dh = std::abs(r.surface->h - height);
    if ((dw || dh) && dw <= kRoundingSlack && dh <= kRoundingSlack) {
        SdlHandle<SDL_Surface> exact(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        if (exact && SDL_SoftStretchLinear(r.surface.get(), nullptr, exact.get(), nullptr) == 0)
            r.surface = std::move(exact);
    }
}

void SdlTextureCache::FindPieces(Raster& r) {
    SDL_LockSurface(r.surface.get());
    const SDL_Surface& s = *r.surface;
    if (r.width > 0)  // one column, stretched across
        r.pieces = SplitByAlpha(r.width, s.h, kPieceTile, [&](int, int y) { return *Row(s.pixels, s.pitch, y) >> 24; });
    else
        r.pieces = SplitByAlpha(static_cast<const std::uint32_t*>(s.pixels), s.w, s.h, s.pitch / 4, kPieceTile);
    SDL_UnlockSurface(r.surface.get());
}

// A picture whose every row is one colour all across needs one column of it, stretched
// where it is drawn, its fainter last pixel filled: a sky then keeps one pixel a row.
void SdlTextureCache::KeepOneColumnIfRowsAreEven(Raster& r) {
    SDL_Surface* s = r.surface.get();
    if (!s || r.width > 0 || s->w < kOneColumnFromWidth || SDL_MUSTLOCK(s)) return;
    for (int y = 0; y < s->h; ++y)
        if (!RowIsEven(Row(s->pixels, s->pitch, y), s->w)) return;
    SdlHandle<SDL_Surface> column(SDL_CreateRGBSurfaceWithFormat(0, 1, s->h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!column) return;
    for (int y = 0; y < s->h; ++y) *Row(column->pixels, column->pitch, y) = *Row(s->pixels, s->pitch, y);
    r.width = s->w;
    r.surface = std::move(column);
    r.pixelsOwner.reset();
}

void SdlTextureCache::Prepare(const std::vector<Request>& requests) {
    // The very pictures of the last call, none dropped since: those it did not make are made
    // where they are drawn, so an idle screen's frames have nothing to look up here.
    if (requests == lastPrepared_ && dropped_ == droppedBeforeLastPrepare_) return;
    lastPrepared_ = requests;
    droppedBeforeLastPrepare_ = dropped_;
    struct Job {
        Key key;
        const Sprite* sprite;
        const std::string* svg;
    };
    std::vector<Job> jobs;
    for (const Request& q : requests) {
        if (!q.sprite || failed_.count(q.sprite->path) || !IsSvg(q.sprite->path)) continue;
        const KeyView key = KeyFor(*q.sprite, q.width, q.height);
        if (textures_.count(key) ||
            std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return KeyView(j.key) == key; }))
            continue;
        const std::string* svg = q.sprite->svgText ? q.sprite->svgText.get() : SvgText(q.sprite->path);
        if (svg) jobs.push_back({Owned(key), q.sprite, svg});
    }
    if (jobs.size() < 2) return;  // one is made where it is drawn, as before
    // The largest first: the frame waits for the last picture to finish, and a large one
    // started last would finish long after the rest.
    auto area = [](const Job& j) { return std::int64_t(std::get<1>(j.key)) * std::get<2>(j.key); };
    std::stable_sort(jobs.begin(), jobs.end(), [&](const Job& a, const Job& b) { return area(a) > area(b); });

    // A large picture is made in bands by several threads (BandedSvg); a band that does not
    // come out as planned has the whole picture made in one piece instead.
    struct Part {
        size_t job;
        int band;  // -1: the whole picture at once
    };
    const size_t threads = WorkerThreads();
    std::vector<std::unique_ptr<BandedSvg>> banded(jobs.size());
    std::vector<Part> parts;
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (threads > 1) banded[i] = BandedSvg::For(*jobs[i].svg, std::get<1>(jobs[i].key), std::get<2>(jobs[i].key));
        if (!banded[i]) {
            parts.push_back({i, -1});
            continue;
        }
        for (int k = 0; k < banded[i]->BandCount(); ++k) parts.push_back({i, k});
    }

    auto whole = [&](size_t i) { return Rasterise(*jobs[i].svg, std::get<1>(jobs[i].key), std::get<2>(jobs[i].key)); };
    auto band = [&](size_t i, int index) -> std::optional<std::pair<size_t, Raster>> {
        if (!banded[i]->MakeBand(index)) return std::nullopt;  // other bands are still being made
        std::optional<BandedSvg::Picture> picture = banded[i]->Take();
        if (!picture) return std::pair{i, whole(i)};
        Raster r;
        r.surface = std::move(picture->surface);
        r.width = picture->oneColumnWidth;
        FitToSize(r, std::get<1>(jobs[i].key), std::get<2>(jobs[i].key));
        KeepOneColumnIfRowsAreEven(r);
        FindPieces(r);
        return std::pair{i, std::move(r)};
    };
    RasteriseAndUpload(
        parts.size(), jobs.size(), threads,
        [&](size_t p) -> std::optional<std::pair<size_t, Raster>> {
            if (parts[p].band < 0) return std::pair{parts[p].job, whole(parts[p].job)};
            return band(parts[p].job, parts[p].band);
        },
        [&](size_t i, Raster raster) {
            Texture t;
            ++rasterisations_;
            if (!Upload(jobs[i].sprite->path, std::move(raster), t)) return;
            t.lastUsed = sweep_.Frame();
            textures_[jobs[i].key] = std::move(t);
        });
#ifdef __GLIBC__
    // The bands and rasters below the mapping threshold (main.cpp) were made and freed in
    // the heap, in whatever order the workers finished; what lies free between the blocks
    // still in use stays resident unless handed back, and the peak would depend on the
    // order the pictures happened to come in. Once per batch (the first frame, a scene's
    // switch): it costs less than a picture.
    malloc_trim(0);
#endif
}

size_t SdlTextureCache::WorkerThreads() {
    if (!WorkerThreadsAvailable()) return 0;  // the main thread makes them all
    const unsigned cores = std::max(std::thread::hardware_concurrency(), 2u);
    return std::clamp(cores - 1, 1u, 8u);
}

// Workers run the parts; this thread (the renderer's, which alone may make textures)
// uploads each picture as soon as its last part is done, while the others are still being
// made, and lets its pixels go at once: a scene's rasters never sit in memory together.
void SdlTextureCache::RasteriseAndUpload(size_t parts, size_t pictures, size_t threads, const RunPart& run,
                                         const std::function<void(size_t, Raster)>& upload) {
    std::mutex mutex;
    std::condition_variable ready;
    std::vector<std::pair<size_t, Raster>> done;
    std::atomic<size_t> next{0};
    auto runParts = [&] {
        for (size_t p; (p = next.fetch_add(1)) < parts;) {
            std::optional<std::pair<size_t, Raster>> picture = run(p);
            if (!picture) continue;
            const std::lock_guard<std::mutex> lock(mutex);
            done.push_back(std::move(*picture));
            ready.notify_one();
        }
    };
    auto work = [&] {
        runParts();
        // SDL keeps an error text per thread it has seen; this one is not SDL's to clean up.
        SDL_TLSCleanup();
    };
    // Each worker is waited for when the pool goes (a future of std::async joins its thread).
    std::vector<std::future<void>> pool;
    for (size_t i = 0; i < std::min(parts, threads); ++i) pool.push_back(std::async(std::launch::async, work));
    if (threads == 0) runParts();
    for (size_t uploaded = 0; uploaded < pictures;) {
        std::vector<std::pair<size_t, Raster>> batch;
        {
            std::unique_lock<std::mutex> lock(mutex);
            ready.wait(lock, [&] { return !done.empty(); });
            batch.swap(done);
        }
        for (auto& [i, raster] : batch) upload(i, std::move(raster));
        uploaded += batch.size();
    }
}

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
        Key key = Owned(KeyFor(*q.sprite, q.width, q.height));
        if (auto it = textures_.find(key); it != textures_.end()) {
            it->second.lastUsed = sweep_.Frame();  // wanted soon: not to be swept meanwhile
            continue;
        }
        if (InFlightAhead(key) ||
            std::any_of(batch->jobs.begin(), batch->jobs.end(), [&](const auto& j) { return j->key == key; }))
            continue;
        auto job = std::make_unique<AheadJob>();
        job->keep = q.sprite->svgText;
        job->svg = job->keep ? job->keep.get() : SvgText(q.sprite->path);  // the map's texts stay put
        if (!job->svg) continue;
        job->key = std::move(key);
        batch->jobs.push_back(std::move(job));
    }
    if (batch->jobs.empty()) return;
    AheadBatch* b = batch.get();
    if (!WorkerThreadsAvailable()) {
        // Made here and now, then turned into textures over the next frames like the rest.
        RasteriseAhead(*b);
        ahead_.push_back(std::move(batch));
        return;
    }
    // Half the machine at most: the current scene's frames go on meanwhile.
    const size_t threads = std::min<size_t>(batch->jobs.size(),
                                            std::clamp(std::thread::hardware_concurrency() / 2, 1u, 6u));
    for (size_t i = 0; i < threads; ++i)
        b->workers.push_back(std::async(std::launch::async, [b] {
#ifdef __linux__
            // Behind the frames that go on meanwhile, and the GL driver's own threads.
            setpriority(PRIO_PROCESS, 0, kAheadNice);
#endif
            RasteriseAhead(*b);
            SDL_TLSCleanup();  // as above: the thread's error text
        }));
    ahead_.push_back(std::move(batch));
}

void SdlTextureCache::RasteriseAhead(AheadBatch& b) {
    for (size_t k; (k = b.next.fetch_add(1)) < b.jobs.size();) {
        AheadJob& j = *b.jobs[k];
        j.raster = Rasterise(*j.svg, std::get<1>(j.key), std::get<2>(j.key));
        j.done.store(true, std::memory_order_release);
    }
}

bool SdlTextureCache::FinishAhead(std::chrono::microseconds budget) {
    // Made only when nothing was left to make: the frame that makes the last textures is
    // not also the one that first draws with them.
    if (ahead_.empty()) return true;
    const auto start = std::chrono::steady_clock::now();
    bool first = true;
    for (auto& batch : ahead_) {
        for (auto& job : batch->jobs) {
            if (job->made || !job->done.load(std::memory_order_acquire)) continue;
            if (!first && std::chrono::steady_clock::now() - start >= budget) return false;
            first = false;
            job->made = true;
            ++rasterisations_;
            // One drawn meanwhile (a frame that wanted it first) is kept.
            if (textures_.count(job->key)) continue;
            Texture t;
            if (!Upload(std::get<0>(job->key), std::move(job->raster), t)) continue;
            t.lastUsed = sweep_.Frame();
            textures_[job->key] = std::move(t);
        }
    }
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
    out.width = r.width > 0 ? r.width : r.surface->w;
    out.height = r.surface->h;
    out.oneColumn = r.width > 0;
    out.pieces = PiecesFor(piecesPay_, std::move(r.pieces), out.width, out.height);
    SDL_SetTextureBlendMode(out.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(out.texture.get(), SDL_ScaleModeLinear);
    out.scaleMode = SDL_ScaleModeLinear;
    return true;
}

const std::string* SdlTextureCache::SvgText(const std::string& path) {
    if (auto it = svgText_.find(path); it != svgText_.end()) return &it->second;
    std::string text;
    try {
        text = contentpath::ReadFile(root_, root_ / path, path);
    } catch (const ContentError& e) {
        const std::string why = e.what();  // "path: what is wrong"
        Failed(path, why.substr(why.rfind(path + ": ", 0) == 0 ? path.size() + 2 : 0));
        return nullptr;
    }
    return &svgText_.emplace(path, std::move(text)).first->second;
}

void SdlTextureCache::Failed(const std::string& path, const std::string& why) {
    if (failed_.insert(path).second) std::cerr << "splatform: cannot draw sprite '" << path << "': " << why << "\n";
}

void SdlTextureCache::EndFrame() { sweep_.EndFrame(textures_); }

void ForEachPieceAtOwnSize(const SdlTextureCache::Texture& t, int x, int y, SDL_RendererFlip flip,
                           const std::function<void(const SDL_Rect& src, const SDL_Rect& dst, bool opaque)>& each) {
    auto piece = [&](const SDL_Rect& src, bool opaque) {
        // Where the piece lands once the picture is mirrored.
        const int dx = (flip & SDL_FLIP_HORIZONTAL) ? t.width - src.x - src.w : src.x;
        const int dy = (flip & SDL_FLIP_VERTICAL) ? t.height - src.y - src.h : src.y;
        each(src, SDL_Rect{x + dx, y + dy, src.w, src.h}, opaque);
    };
    const bool whole = t.pieces.empty() || t.width * t.height < kWholeBelowArea;
    if (whole) {
        const bool opaque = t.pieces.size() == 1 && t.pieces[0] == ImagePiece{0, 0, t.width, t.height, true};
        piece({0, 0, t.width, t.height}, opaque);
    } else {
        for (const ImagePiece& p : t.pieces) piece({p.x, p.y, p.w, p.h}, p.opaque);
    }
}

void CopyAtOwnSize(SDL_Renderer* renderer, const SdlTextureCache::Texture& t, int x, int y, Uint8 alpha,
                   SDL_RendererFlip flip, const SDL_Rect* clip) {
    SDL_Texture* tex = t.texture.get();
    // Drawn pixel for pixel: filtering would only cost time.
    UseScaleMode(t, SDL_ScaleModeNearest);
    SDL_Rect target;
    if (t.oneColumn && !clip) {
        SDL_RenderGetViewport(renderer, &target);
        target.x = target.y = 0;
        clip = &target;
    }
    ForEachPieceAtOwnSize(t, x, y, flip, [&](const SDL_Rect& src, const SDL_Rect& dst, bool opaque) {
        if (clip && !SDL_HasIntersection(&dst, clip)) return;
        SDL_SetTextureBlendMode(tex, opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (t.oneColumn) {
            // Its one column, stretched across only what is drawn of it: the software
            // renderer stretches a picture that reaches off its target through a scratch
            // copy of the whole of it.
            SDL_Rect part;
            SDL_IntersectRect(&dst, clip, &part);
            const bool upsideDown = flip & SDL_FLIP_VERTICAL;
            const int fromTop = part.y - dst.y;
            const SDL_Rect rows{0, upsideDown ? src.y + src.h - fromTop - part.h : src.y + fromTop, 1, part.h};
            SDL_RenderCopyEx(renderer, tex, &rows, &part, 0, nullptr, upsideDown ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        } else if (flip == SDL_FLIP_NONE) {
            SDL_RenderCopy(renderer, tex, &src, &dst);
        } else {
            SDL_RenderCopyEx(renderer, tex, &src, &dst, 0, nullptr, flip);
        }
    });
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
}

bool PiecesPayOn(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

std::vector<ImagePiece> PiecesFor(bool piecesPay, std::vector<ImagePiece> pieces, int width, int height) {
    if (piecesPay) return pieces;
    const bool opaque = pieces.size() == 1 && pieces[0] == ImagePiece{0, 0, width, height, true};
    if (!opaque) pieces.clear();
    return pieces;
}

void UseScaleMode(const SdlTextureCache::Texture& t, SDL_ScaleMode mode) {
    // A change flushes the renderer's queued draws: only when it is one.
    if (t.scaleMode == mode) return;
    SDL_SetTextureScaleMode(t.texture.get(), mode);
    t.scaleMode = mode;
}

}  // namespace engine
