#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/ArtDef.h"
#include "platform/DebugLog.h"
#include "platform/DisplayObject.h"
#include "platform/Stage.h"
#include "platform/native/FontFiles.h"

namespace corvana {
namespace {

// The pixel size a picture is rasterised at: its size on the screen.
int pixels(double size) {
    return std::max(1, static_cast<int>(std::lround(size)));
}

// One axis of a stretched copy: `count` source pixels from `first` spread
// over `size` output pixels from `at`.
struct Span {
    double at, size;
    int first, count;
};

// The parts of a stretched copy's axis that land within 0..limit: the source
// pixels that reach the output, and where a single source pixel is wider
// than the output (a picture millions of pixels large), each such pixel on
// its own, cut to the output. A copy so never spans much more than the
// output (SDL's software renderer makes a surface of its size).
std::vector<Span> visibleSpans(Span s, int limit) {
    const double pixel = s.size / s.count, n = s.count;
    const int skip = static_cast<int>(std::clamp(std::floor(-s.at / pixel), 0.0, n));
    const int end = static_cast<int>(std::clamp(std::ceil((limit - s.at) / pixel), 0.0, n));
    if (end <= skip) return {};
    if (pixel <= limit)
        return {{s.at + skip * pixel, (end - skip) * pixel, s.first + skip, end - skip}};
    std::vector<Span> out;
    for (int i = skip; i < end; ++i) {
        const double from = std::max(s.at + i * pixel, -1.0);
        const double to = std::min(s.at + (i + 1) * pixel, limit + 1.0);
        out.push_back({from, to - from, s.first + i, 1});
    }
    return out;
}

// The raster of a picture drawn w x h pixels large: its size on the screen,
// but no side longer than `longest`. A larger picture shows only a part of
// itself and is stretched from the smaller raster; its full size (a child
// scaled by 1000 in a scaled parent) could ask for gigabytes.
std::pair<int, int> rasterPixels(double w, double h, double longest) {
    const double shrink = std::min(1.0, longest / std::max(w, h));
    return {pixels(w * shrink), pixels(h * shrink)};
}

}  // namespace

namespace {

std::string rendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
    return info.name;
}

// The OpenGL renderer string of the context SDL's GL renderers make current,
// or "" for a renderer of another kind.
std::string openGlRenderer(const std::string& sdlName) {
    if (sdlName.rfind("opengl", 0) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

bool SdlRenderer::isSoftwareOpenGl(const std::string& glRenderer) {
    std::string lower = glRenderer;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "lavapipe", "software"})
        if (lower.find(cpu) != std::string::npos) return true;
    return false;
}

SdlRenderer::SdlRenderer(SDL_Window* window, const ArtLibrary& library, RendererChoice choice,
                         const std::optional<std::string>& probedOpenGl)
    : window_(window), library_(library) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    create(choice, probedOpenGl);
    if (!renderer_) {
        debug::line(std::string("SdlRenderer: cannot create a renderer: ") + SDL_GetError());
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_.get(), &info);
    if (info.num_texture_formats > 0) opaqueFormat_ = info.texture_formats[0];
    if (name_ == "software") {
        if (SDL_Surface* target = SDL_GetWindowSurface(window))
            opaqueFormat_ = target->format->format;
        // It draws straight into the window's surface, which nothing else writes.
        keepsOutput_ = true;
    } else {
        // An accelerated renderer's back buffer is undefined after presenting:
        // the frame is kept in a texture of its own.
        createFrameTexture();
        keepsOutput_ = frame_ != nullptr;
    }
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    ttfReady_ = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ttfReady_) debug::line(std::string("SdlRenderer: no text: ") + TTF_GetError());
}

void SdlRenderer::create(RendererChoice choice, const std::optional<std::string>& probedOpenGl) {
    auto software = [&](const std::string& why) {
        // Into the window's own surface; without this SDL may put a second,
        // GL-backed renderer behind that surface.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_.reset(SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE));
        name_ = renderer_ ? rendererName(renderer_.get()) : "";
        description_ = "software renderer (" + why + ")";
    };
    const char* hinted = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (choice == RendererChoice::Software) return software("asked for");
    if (choice == RendererChoice::Automatic && hinted && *hinted) {
        renderer_.reset(SDL_CreateRenderer(window_, -1, 0));
        if (renderer_) {
            name_ = rendererName(renderer_.get());
            description_ = name_ + " renderer (" + SDL_HINT_RENDER_DRIVER + "=" + hinted + ")";
            return;
        }
    }
    const bool automatic = choice == RendererChoice::Automatic;
    if (automatic && probedOpenGl && isSoftwareOpenGl(*probedOpenGl))
        return software("OpenGL here is " + *probedOpenGl + ", software only");
    renderer_.reset(SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED));
    if (!renderer_) return software(std::string("no accelerated one: ") + SDL_GetError());
    name_ = rendererName(renderer_.get());
    const std::string gl = openGlRenderer(name_);
    const std::string on = gl.empty() ? std::string() : " on " + gl;
    if (automatic && isSoftwareOpenGl(gl)) {
        renderer_.reset();
        return software("OpenGL here is " + gl + ", software only");
    }
    description_ = name_ + " renderer" + on;
}

void SdlRenderer::createFrameTexture() {
    frame_.reset();
    frameW_ = frameH_ = 0;
    int w = 0, h = 0;
    if (!SDL_RenderTargetSupported(renderer_.get()) ||
        SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0)
        return;
    const Uint32 format = opaqueFormat_ != 0 ? opaqueFormat_ : Uint32{SDL_PIXELFORMAT_ARGB8888};
    frame_.reset(SDL_CreateTexture(renderer_.get(), format, SDL_TEXTUREACCESS_TARGET,
                                   std::max(1, w), std::max(1, h)));
    if (!frame_) {
        debug::line(std::string("SdlRenderer: no texture to keep the frame in, every frame is "
                                "repainted whole: ") +
                    SDL_GetError());
        return;
    }
    SDL_SetTextureBlendMode(frame_.get(), SDL_BLENDMODE_NONE);
    frameW_ = w, frameH_ = h;
}

// The textures (caches, kept frame) go before the renderer that made them
// (members go in reverse).
SdlRenderer::~SdlRenderer() = default;

bool SdlRenderer::drawIfChanged(const Stage& stage) {
    if (!renderer_) return false;
    if (!dirty_ && DisplayObject::revision() == lastRevision_) {
        pixelsRepainted_ = 0;
        if (!presentPending_) return false;
        present();  // the kept frame, unchanged
        return true;
    }
    draw(stage);
    return true;
}

void SdlRenderer::exposed() {
    if (keepsOutput_ && outputKept_)
        presentPending_ = true;
    else
        dirty_ = true;
}

void SdlRenderer::draw(const Stage& stage) {
    if (!renderer_) return;
    render(stage);
    present();
}

void SdlRenderer::present() {
    presentPending_ = false;
    if (frame_) {
        SDL_SetRenderTarget(renderer_.get(), nullptr);
        SDL_RenderCopy(renderer_.get(), frame_.get(), nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_.get());
    ++framesDrawn_;
}

void SdlRenderer::render(const Stage& stage) {
    lastRevision_ = DisplayObject::revision();
    bool whole = dirty_ || !outputKept_ || !keepsOutput_;
    dirty_ = false;
    ++frameStamp_;
    const int oldW = outputW_, oldH = outputH_;
    SDL_GetRendererOutputSize(renderer_.get(), &outputW_, &outputH_);
    whole |= outputW_ != oldW || outputH_ != oldH;
    if (keepsOutput_ && name_ != "software") {
        if (!frame_ || frameW_ != outputW_ || frameH_ != outputH_) {
            createFrameTexture();
            whole = true;
        }
        if (frame_ && SDL_SetRenderTarget(renderer_.get(), frame_.get()) != 0) {
            debug::line(std::string("SdlRenderer: cannot draw into the kept frame, every frame "
                                    "is repainted whole: ") +
                        SDL_GetError());
            frame_.reset();
        }
        if (!frame_) {
            keepsOutput_ = false;
            whole = true;
        }
    }
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    // Stage units are logical window pixels; the drawable may be denser.
    const double density = windowW > 0 ? static_cast<double>(outputW_) / windowW : 1.0;
    density_ = density;
    const double outputPixels = static_cast<double>(outputW_) * outputH_;
    rasterScale_ = outputPixels > kMaxRasterOutputPixels
                       ? std::sqrt(kMaxRasterOutputPixels / outputPixels)
                       : 1.0;
    rasteriseAhead(stage);
    for (const auto& child : stage.children())
        if (child->shown())
            drawElement(*child, child->x() * density, child->y() * density,
                        child->scale() * density, nullptr);
    flush(whole);
}

void SdlRenderer::queue(const Tile& tile, const SDL_Rect& exact, const SDL_FRect* stretched,
                        const SDL_Rect* part) {
    DrawOp op;
    op.source = tile.id;
    if (stretched) {
        op.stretched = true;
        if (part) op.part = {part->x, part->y, part->w, part->h};
        op.fx = stretched->x, op.fy = stretched->y, op.fw = stretched->w, op.fh = stretched->h;
        op.dest = {static_cast<int>(std::floor(stretched->x)),
                   static_cast<int>(std::floor(stretched->y)),
                   static_cast<int>(std::ceil(stretched->w)) + 1,
                   static_cast<int>(std::ceil(stretched->h)) + 1};
    } else {
        op.dest = {exact.x, exact.y, exact.w, exact.h};
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(tile.texture.get(), &mode);
        op.opaque = mode == SDL_BLENDMODE_NONE;
    }
    if (!op.dest.intersects({0, 0, outputW_, outputH_})) return;
    ops_.push_back(op);
    opTextures_.push_back(tile.texture.get());
}

void SdlRenderer::flush(bool whole) {
    const PixelRect output{0, 0, outputW_, outputH_};
    culler_.cull(ops_, outputW_, outputH_, pieces_);
    std::vector<PixelRect> areas;
    if (whole)
        areas = {output};
    else
        areas =
            DirtyRegion::between(shownOps_, ops_, outputW_, outputH_,
                                 name_ == "software" ? DirtyRegion::ClippedStretch::Resamples
                                                     : DirtyRegion::ClippedStretch::SamplesAlike);
    pixelsRepainted_ = 0;
    for (const PixelRect& area : areas) {
        // The whole output needs no clip, and so no second look at each copy.
        paint(area, !(area == output));
        pixelsRepainted_ += area.area();
    }
    if (!areas.empty() && !(areas.front() == output))
        SDL_RenderSetClipRect(renderer_.get(), nullptr);
    shownOps_.swap(ops_);
    outputKept_ = true;
    ops_.clear();
    opTextures_.clear();
}

void SdlRenderer::paint(const PixelRect& area, bool clip) {
    if (clip) {
        const SDL_Rect r{area.x, area.y, area.w, area.h};
        SDL_RenderSetClipRect(renderer_.get(), &r);
    }
    // Black only shows where no opaque copy lands.
    if (!culler_.covers(area)) {
        SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
        if (clip) {
            const SDL_Rect r{area.x, area.y, area.w, area.h};
            SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(renderer_.get(), &r);
            SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
        } else {
            SDL_RenderClear(renderer_.get());
        }
    }
    for (const OcclusionCuller::Piece& piece : pieces_) {
        if (clip && !piece.rect.intersects(area)) continue;
        const DrawOp& op = ops_[piece.op];
        SDL_Texture* texture = opTextures_[piece.op];
        if (op.stretched) {
            const SDL_FRect at{op.fx, op.fy, op.fw, op.fh};
            const SDL_Rect part{op.part.x, op.part.y, op.part.w, op.part.h};
            SDL_RenderCopyF(renderer_.get(), texture, op.part.empty() ? nullptr : &part, &at);
            continue;
        }
        // Pixel for pixel: the piece's own part of the texture.
        const SDL_Rect from{piece.rect.x - op.dest.x, piece.rect.y - op.dest.y, piece.rect.w,
                            piece.rect.h};
        const SDL_Rect to{piece.rect.x, piece.rect.y, piece.rect.w, piece.rect.h};
        SDL_RenderCopy(renderer_.get(), texture, &from, &to);
    }
}

void SdlRenderer::rasteriseAhead(const Stage& stage) {
    std::vector<Wanted> wanted;
    for (const auto& child : stage.children())
        if (child->shown())
            drawElement(*child, child->x() * density_, child->y() * density_,
                        child->scale() * density_, &wanted);
    // In batches bounded in bytes: a large window's page would otherwise
    // hold all its pictures at once, several times over, before any of them
    // became a texture.
    std::size_t first = 0;
    while (first < wanted.size()) {
        std::size_t end = first;
        std::size_t bytes = 0;
        do {
            bytes += static_cast<std::size_t>(wanted[end].width) *
                     static_cast<std::size_t>(wanted[end].height) * 4;
            ++end;
        } while (end < wanted.size() && bytes < kRasterBatchBytes);
        rasteriseBatch(wanted, first, end);
        first = end;
    }
}

void SdlRenderer::rasteriseBatch(std::vector<Wanted>& wanted, std::size_t first, std::size_t end) {
    // Threads only rasterise into surfaces; textures are made here, on the
    // renderer's thread.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t threads = std::min<std::size_t>({end - first, cores, 8});
    std::atomic<std::size_t> next{first};
    auto work = [&] {
        for (std::size_t i = next++; i < end; i = next++) {
            wanted[i].surface = rasterise(wanted[i].svgKey, wanted[i].width, wanted[i].height);
            // SDL keeps its error per thread: it is read where it was set.
            if (!wanted[i].surface) wanted[i].error = SDL_GetError();
        }
    };
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    for (std::size_t i = first; i < end; ++i) {
        Wanted& w = wanted[i];
        if (!w.surface) {
            badPicture_[w.svgKey] = true;
            debug::line("SdlRenderer: cannot rasterise \"" + w.svgKey + "\" at " +
                        std::to_string(w.width) + "x" + std::to_string(w.height) + ": " + w.error);
            continue;
        }
        keepPicture(pictureKey(w.svgKey, w.width, w.height), std::move(w.surface));
    }
}

void SdlRenderer::drawElement(const DisplayObject& element, double ox, double oy, double scale,
                              std::vector<Wanted>* wanted) {
    if (scale <= 0) return;
    if (const ClassDef* def = element.classDef(); def && !def->frames.empty()) {
        const int index =
            std::clamp(element.currentFrame(), 1, static_cast<int>(def->frames.size())) - 1;
        const FrameDef& frame = def->frames[static_cast<std::size_t>(index)];
        for (const PictureDef& pic : frame.pictures) {
            const double w = (pic.width > 0 ? pic.width : def->width) * scale;
            const double h = (pic.height > 0 ? pic.height : def->height) * scale;
            SDL_FRect dest{static_cast<float>(ox + pic.x * scale),
                           static_cast<float>(oy + pic.y * scale), static_cast<float>(w),
                           static_cast<float>(h)};
            // Off-screen pictures cost nothing.
            if (!std::isfinite(w) || !std::isfinite(h) || w < 0.5 || h < 0.5 ||
                dest.x >= outputW_ || dest.y >= outputH_ || dest.x + dest.w <= 0 ||
                dest.y + dest.h <= 0)
                continue;
            // Beyond the largest raster output, pictures are stretched to their boxes.
            const auto [pw, ph] = rasterPixels(w * rasterScale_, h * rasterScale_, longestRaster());
            if (std::max(w, h) > longestRaster() && cappedReported_.insert(pic.svgKey).second)
                debug::line("SdlRenderer: picture \"" + pic.svgKey + "\" drawn " +
                            std::to_string(std::lround(w)) + "x" + std::to_string(std::lround(h)) +
                            " px large is rasterised at " + std::to_string(pw) + "x" +
                            std::to_string(ph));
            if (wanted) {
                if (pictures_.entries.count(pictureKey(pic.svgKey, pw, ph)) ||
                    badPicture_.count(pic.svgKey) || !library_.svgs.count(pic.svgKey))
                    continue;
                const bool listed = std::any_of(
                    wanted->begin(), wanted->end(), [&, pw = pw, ph = ph](const Wanted& x) {
                        return x.width == pw && x.height == ph && x.svgKey == pic.svgKey;
                    });
                if (!listed) wanted->push_back({pic.svgKey, pw, ph, nullptr, {}});
            } else if (Cached* tex = picture(pic.svgKey, pw, ph)) {
                blit(*tex, dest);
            }
        }
        if (!wanted)
            for (const StaticTextDef& t : frame.texts)
                drawText(t.text, t.style, t.x, t.y, ox, oy, scale);
    }
    if (element.isTextField() && !wanted)
        drawText(element.text(), *element.textStyle(), 0, 0, ox, oy, scale);
    for (const auto& child : element.children()) {
        if (!child->shown()) continue;
        drawElement(*child, ox + child->x() * scale, oy + child->y() * scale,
                    scale * child->scale(), wanted);
    }
}

void SdlRenderer::blit(const Cached& tex, const SDL_FRect& dest) {
    // A picture rasterised at its screen size is copied pixel for pixel; one
    // whose shape differs from its box is stretched to it.
    if (std::abs(tex.width - dest.w) <= 1.0f && std::abs(tex.height - dest.h) <= 1.0f) {
        const int x = static_cast<int>(std::lround(dest.x));
        const int y = static_cast<int>(std::lround(dest.y));
        for (const Tile& t : tex.tiles) {
            const SDL_Rect at{x + t.x, y + t.y, t.w, t.h};
            queue(t, at, nullptr);
        }
        return;
    }
    const double sx = dest.w / static_cast<double>(tex.width);
    const double sy = dest.h / static_cast<double>(tex.height);
    // Each tile's edges are rounded to whole pixels from the picture's own
    // scale, so neighbouring tiles share an edge: rounded one by one, their
    // sizes left a column or row of what lies below showing between them.
    auto edge = [](double origin, int offset, double scale) {
        return static_cast<double>(std::lround(origin + offset * scale));
    };
    for (const Tile& t : tex.tiles) {
        const double x0 = edge(dest.x, t.x, sx), x1 = edge(dest.x, t.x + t.w, sx);
        const double y0 = edge(dest.y, t.y, sy), y1 = edge(dest.y, t.y + t.h, sy);
        if (x1 <= x0 || y1 <= y0) continue;
        // Only the rows and columns of the tile that reach the output are
        // copied: a picture many times the screen's size stretches a few
        // source pixels, not a rectangle of millions of pixels.
        const auto columns = visibleSpans({x0, x1 - x0, 0, t.w}, outputW_);
        for (const Span& r : visibleSpans({y0, y1 - y0, 0, t.h}, outputH_))
            for (const Span& c : columns) {
                const SDL_FRect at{static_cast<float>(c.at), static_cast<float>(r.at),
                                   static_cast<float>(c.size), static_cast<float>(r.size)};
                const SDL_Rect part{c.first, r.first, c.count, r.count};
                const bool whole = part.w == t.w && part.h == t.h;
                queue(t, {}, &at, whole ? nullptr : &part);
            }
    }
}

SdlRenderer::Cached* SdlRenderer::lookUp(Cache& cache, const std::string& key) {
    const auto it = cache.entries.find(key);
    if (it == cache.entries.end()) return nullptr;
    cache.order.splice(cache.order.begin(), cache.order, it->second.lru);
    it->second.usedInFrame = frameStamp_;
    return &it->second;
}

SdlRenderer::Cached* SdlRenderer::remember(Cache& cache, const std::string& key,
                                           std::vector<Tile> tiles, int w, int h) {
    cache.order.push_front(key);
    Cached c;
    c.width = w;
    c.height = h;
    for (const Tile& t : tiles)
        c.bytes += static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h) * 4;
    c.tiles = std::move(tiles);
    c.usedInFrame = frameStamp_;
    c.lru = cache.order.begin();
    return &(cache.entries[key] = std::move(c));
}

void SdlRenderer::trim(Cache& cache, std::size_t& bytes, std::size_t maxBytes) {
    // Least recently used first; never what the frame being drawn uses.
    while (bytes > maxBytes && !cache.order.empty()) {
        const std::string key = cache.order.back();
        auto it = cache.entries.find(key);
        if (it->second.usedInFrame == frameStamp_) break;
        bytes -= it->second.bytes;
        cache.entries.erase(it);
        cache.order.pop_back();
    }
}

std::string SdlRenderer::pictureKey(const std::string& svgKey, int width, int height) {
    return svgKey + '@' + std::to_string(width) + 'x' + std::to_string(height);
}

SdlSurfacePtr SdlRenderer::rasterise(const std::string& svgKey, int width, int height) const {
    const auto doc = library_.svgs.find(svgKey);
    if (doc == library_.svgs.end()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(doc->second.data(), static_cast<int>(doc->second.size()));
    if (!rw) return nullptr;
    SdlSurfacePtr surface(IMG_LoadSizedSVG_RW(rw, width, height));
    SDL_RWclose(rw);
    return surface;
}

namespace {

// What a block of an ARGB surface holds.
struct BlockAlpha {
    bool anyVisible = false;
    bool allOpaque = true;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // bound of the visible pixels
};

BlockAlpha scanBlock(const SDL_Surface* s, int bx, int by, int bw, int bh) {
    BlockAlpha b;
    b.x0 = bx + bw, b.y0 = by + bh, b.x1 = bx, b.y1 = by;
    for (int y = by; y < by + bh; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        int first = -1, last = -1;
        for (int x = bx; x < bx + bw; ++x) {
            const Uint32 a = row[x] >> 24;
            b.allOpaque &= a == 255;
            if (a != 0) {
                if (first < 0) first = x;
                last = x;
            }
        }
        if (first < 0) continue;
        b.anyVisible = true;
        b.x0 = std::min(b.x0, first), b.x1 = std::max(b.x1, last + 1);
        b.y0 = std::min(b.y0, y), b.y1 = y + 1;
    }
    return b;
}

}  // namespace

std::vector<SdlRenderer::Tile> SdlRenderer::makeTiles(SDL_Surface* rasterised) {
    std::vector<Tile> tiles;
    const SdlSurfacePtr converted(
        SDL_ConvertSurfaceFormat(rasterised, SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_Surface* s = converted.get();
    if (!s) return tiles;
    for (int ty = 0; ty < s->h; ty += kTileSize)
        for (int tx = 0; tx < s->w; tx += kTileSize)
            addTiles(s, tx, ty, std::min(kTileSize, s->w - tx), std::min(kTileSize, s->h - ty),
                     tiles);
    return tiles;
}

void SdlRenderer::addTiles(SDL_Surface* s, int bx, int by, int bw, int bh,
                           std::vector<Tile>& tiles) {
    // The software renderer still reads every transparent pixel it is given
    // and blends pixel by pixel, so a block is split where a part of it
    // needs no blending (nothing there, or all opaque), and a blended block
    // keeps only the bound of its visible pixels.
    const BlockAlpha all = scanBlock(s, bx, by, bw, bh);
    if (!all.anyVisible) return;
    if (all.allOpaque) {
        addTile(s, bx, by, bw, bh, true, tiles);
        return;
    }
    const bool splitX = bw >= 2 * kMinTile, splitY = bh >= 2 * kMinTile;
    if (splitX || splitY) {
        const int hw = splitX ? bw / 2 : bw, hh = splitY ? bh / 2 : bh;
        const SDL_Rect parts[4] = {{bx, by, hw, hh},
                                   {bx + hw, by, bw - hw, hh},
                                   {bx, by + hh, hw, bh - hh},
                                   {bx + hw, by + hh, bw - hw, bh - hh}};
        bool worth = false;
        for (const SDL_Rect& p : parts) {
            if (p.w <= 0 || p.h <= 0) continue;
            const BlockAlpha part = scanBlock(s, p.x, p.y, p.w, p.h);
            worth |= !part.anyVisible || part.allOpaque;
        }
        if (worth) {
            for (const SDL_Rect& p : parts)
                if (p.w > 0 && p.h > 0) addTiles(s, p.x, p.y, p.w, p.h, tiles);
            return;
        }
    }
    addTile(s, all.x0, all.y0, all.x1 - all.x0, all.y1 - all.y0, false, tiles);
}

void SdlRenderer::addTile(SDL_Surface* s, int tx, int ty, int tw, int th, bool opaque,
                          std::vector<Tile>& tiles) {
    const void* first = static_cast<const Uint8*>(s->pixels) + ty * s->pitch + tx * 4;
    SdlTexturePtr texture;
    if (opaque && opaqueFormat_ != 0 && opaqueFormat_ != SDL_PIXELFORMAT_ARGB8888) {
        // Convert once here rather than on every frame.
        std::vector<Uint32> converted(static_cast<std::size_t>(tw) * th);
        if (SDL_ConvertPixels(tw, th, SDL_PIXELFORMAT_ARGB8888, first, s->pitch, opaqueFormat_,
                              converted.data(), tw * 4) == 0) {
            texture.reset(SDL_CreateTexture(renderer_.get(), opaqueFormat_,
                                            SDL_TEXTUREACCESS_STATIC, tw, th));
            if (texture) SDL_UpdateTexture(texture.get(), nullptr, converted.data(), tw * 4);
        }
    }
    if (!texture) {
        texture.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STATIC, tw, th));
        if (texture) SDL_UpdateTexture(texture.get(), nullptr, first, s->pitch);
    }
    if (!texture) return;
    SDL_SetTextureBlendMode(texture.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    tiles.push_back({std::move(texture), newTextureId(), tx, ty, tw, th});
}

void SdlRenderer::keepPicture(const std::string& key, SdlSurfacePtr surface) {
    const int w = surface->w, h = surface->h;
    std::vector<Tile> tiles = makeTiles(surface.get());
    surface.reset();
    ++rastersMade_;
    Cached* c = remember(pictures_, key, std::move(tiles), w, h);
    pictureBytes_ += c->bytes;
    trim(pictures_, pictureBytes_, kPictureCacheBytes);
}

SdlRenderer::Cached* SdlRenderer::picture(const std::string& svgKey, int width, int height) {
    const std::string key = pictureKey(svgKey, width, height);
    if (Cached* hit = lookUp(pictures_, key)) return hit;
    if (badPicture_.count(svgKey)) return nullptr;
    if (!library_.svgs.count(svgKey)) {
        badPicture_[svgKey] = true;
        debug::line("SdlRenderer: unknown picture \"" + svgKey + "\"");
        return nullptr;
    }
    SdlSurfacePtr surface = rasterise(svgKey, width, height);
    if (!surface) {
        badPicture_[svgKey] = true;
        debug::line("SdlRenderer: cannot rasterise \"" + svgKey + "\" at " + std::to_string(width) +
                    "x" + std::to_string(height) + ": " + SDL_GetError());
        return nullptr;
    }
    keepPicture(key, std::move(surface));
    return lookUp(pictures_, key);
}

TTF_Font* SdlRenderer::font(bool bold, int px) {
    if (!ttfReady_) return nullptr;
    const auto key = std::make_pair(bold, px);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    if (fonts_.size() > 48) fonts_.clear();  // animated sizes: start over rather than grow
    TtfFontPtr f(TTF_OpenFont(bold ? FontFiles::bold : FontFiles::regular, px));
    if (!f && !fontMissingReported_) {
        fontMissingReported_ = true;
        debug::line(std::string("SdlRenderer: cannot open DejaVu Sans: ") + TTF_GetError());
    }
    if (!f) return nullptr;
    return (fonts_[key] = std::move(f)).get();
}

int SdlRenderer::textWidth(const std::string& text, bool bold, int px) {
    TTF_Font* f = font(bold, px);
    if (!f) return 0;
    int widest = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        std::erase(line, '\r');
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0)
            widest = std::max(widest, w);
        start = end + 1;
    }
    return widest;
}

int SdlRenderer::fittedTextPixels(const std::string& text, const TextStyle& style, double scale) {
    return fitPixels(text, style, static_cast<int>(std::lround(style.fontSize * scale)),
                     style.boxWidth * scale);
}

int SdlRenderer::fitPixels(const std::string& text, const TextStyle& style, int px, double boxW) {
    if (style.multiline || px < 2) return px;
    const int width = textWidth(text, style.bold, px);
    if (width <= boxW + 0.5) return px;
    // Text width grows about linearly with the size: one step close, then down.
    px = std::max(2, static_cast<int>(px * boxW / width));
    while (px > 2 && textWidth(text, style.bold, px) > boxW + 0.5) --px;
    return px;
}

SdlRenderer::Cached* SdlRenderer::textTexture(const std::string& text, const TextStyle& style,
                                              int px, int wrapPx) {
    std::string key = text;
    key += '\x1f';
    key += std::to_string(px) + (style.bold ? "b" : "r") + std::to_string(style.colour) + "/" +
           std::to_string(wrapPx) + "/" + std::to_string(static_cast<int>(style.align));
    if (Cached* hit = lookUp(texts_, key)) return hit;
    TTF_Font* f = font(style.bold, px);
    if (!f) return nullptr;
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != '\r') clean += c;
    const SDL_Color colour{static_cast<Uint8>(style.colour >> 24),
                           static_cast<Uint8>(style.colour >> 16),
                           static_cast<Uint8>(style.colour >> 8), 255};
    TTF_SetFontWrappedAlign(f, style.align == TextStyle::Align::Center  ? TTF_WRAPPED_ALIGN_CENTER
                               : style.align == TextStyle::Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                        : TTF_WRAPPED_ALIGN_LEFT);
    const SdlSurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(
        f, clean.c_str(), colour, static_cast<Uint32>(std::max(0, wrapPx))));
    if (!surface) return nullptr;
    SdlTexturePtr texture(SDL_CreateTextureFromSurface(renderer_.get(), surface.get()));
    const int w = surface->w, h = surface->h;
    if (!texture) return nullptr;
    SDL_SetTextureAlphaMod(texture.get(), static_cast<Uint8>(style.colour & 0xFF));
    std::vector<Tile> tiles;
    tiles.push_back({std::move(texture), newTextureId(), 0, 0, w, h});
    Cached* c = remember(texts_, key, std::move(tiles), w, h);
    textBytes_ += c->bytes;
    trim(texts_, textBytes_, kTextCacheBytes);
    return lookUp(texts_, key);
}

void SdlRenderer::drawText(const std::string& text, const TextStyle& style, double boxX,
                           double boxY, double ox, double oy, double scale) {
    if (text.empty()) return;
    // A letter taller than the output shows nothing more; the cap keeps the
    // font size and the text's surface within reach.
    const double size = std::min(style.fontSize * scale, static_cast<double>(outputH_));
    if (!(size >= 1.5)) return;
    const double boxW = style.boxWidth * scale;
    const double boxH = style.boxHeight * scale;
    const int wrap = style.multiline ? std::max(1, static_cast<int>(boxW)) : 0;
    // A one-line field always fits its width; a wrapped text asking to shrink fits its box.
    int px = fitPixels(text, style, static_cast<int>(std::lround(size)), boxW);
    if (style.fit == TextStyle::Fit::Shrink) px = fittingSize(text, style, px, wrap, boxW, boxH);
    Cached* t = textTexture(text, style, px, wrap);
    if (!t) return;
    const double left = ox + boxX * scale;
    const double top = oy + boxY * scale;
    double x = left;
    if (style.align == TextStyle::Align::Center) x = left + (boxW - t->width) / 2;
    if (style.align == TextStyle::Align::Right) x = left + boxW - t->width;
    // One line stands in the middle of its box; a longer text starts at the top.
    const double y = t->height <= boxH ? top + (boxH - t->height) / 2 : top;
    const SDL_Rect dest{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                        t->width, t->height};
    queue(t->tiles.front(), dest, nullptr);
}

int SdlRenderer::fittingSize(const std::string& text, const TextStyle& style, int px, int wrap,
                             double boxW, double boxH) {
    std::string key = text;
    key += '\x1f';
    key += std::to_string(px) + (style.bold ? "b" : "r") + std::to_string(wrap) + "/" +
           std::to_string(std::lround(boxW)) + "x" + std::to_string(std::lround(boxH));
    if (auto it = fittingSizes_.find(key); it != fittingSizes_.end()) return it->second;
    // The text as drawn at p pixels stays within the box (a line: its width too).
    auto fits = [&](int p) {
        const Cached* t = textTexture(text, style, p, wrap);
        return t && t->height <= boxH + 0.5 && t->width <= boxW + 0.5;
    };
    int lo = std::min(px, kMinFittedPx), hi = px;
    if (fits(hi)) {
        lo = hi;
    } else {
        // The largest size that fits, by halving; the smallest is taken when none does.
        --hi;
        while (lo < hi) {
            const int mid = (lo + hi + 1) / 2;
            if (fits(mid))
                lo = mid;
            else
                hi = mid - 1;
        }
    }
    if (fittingSizes_.size() >= kMaxFittedTexts) fittingSizes_.clear();
    fittingSizes_.emplace(std::move(key), lo);
    return lo;
}

bool SdlRenderer::readFrame(std::vector<std::uint32_t>& pixels) {
    if (!renderer_) return false;
    pixels.assign(static_cast<std::size_t>(outputW_) * static_cast<std::size_t>(outputH_), 0);
    if (frame_) SDL_SetRenderTarget(renderer_.get(), frame_.get());
    const bool ok = SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                         pixels.data(), outputW_ * 4) == 0;
    if (!ok) debug::line(std::string("SdlRenderer: cannot read the frame: ") + SDL_GetError());
    if (frame_) SDL_SetRenderTarget(renderer_.get(), nullptr);
    return ok;
}

std::string SdlRenderer::screenshot(const Stage& stage, const std::string& file) {
    if (!renderer_) return "no renderer";
    render(stage);
    std::string error;
    SdlSurfacePtr shot(
        SDL_CreateRGBSurfaceWithFormat(0, outputW_, outputH_, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!shot || SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                      shot->pixels, shot->pitch) != 0)
        error = std::string("cannot read the screen: ") + SDL_GetError();
    present();
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    if (error.empty() && (windowW != outputW_ || windowH != outputH_)) {
        // A dense display: the picture is saved at the window's own size.
        SdlSurfacePtr small(
            SDL_CreateRGBSurfaceWithFormat(0, windowW, windowH, 32, SDL_PIXELFORMAT_ARGB8888));
        if (small && SDL_BlitScaled(shot.get(), nullptr, small.get(), nullptr) == 0)
            shot = std::move(small);
        else
            error = std::string("cannot scale the screenshot: ") + SDL_GetError();
    }
    if (error.empty() && IMG_SavePNG(shot.get(), file.c_str()) != 0)
        error = "cannot write " + file + ": " + IMG_GetError();
    return error;
}

}  // namespace corvana
