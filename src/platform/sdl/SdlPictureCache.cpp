#include "platform/sdl/SdlPictureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <regex>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/ArtDef.h"
#include "platform/DebugLog.h"

namespace corvana {

namespace {

// Rasters and large texts are megabytes each and short-lived. glibc's malloc
// raises its mmap threshold to the largest mapped block freed (up to 32 MB);
// after that such blocks come from the heap and, freed among the tiles that
// stay, leave holes that are never given back: at 2560x1440 the process grew
// by some 25 MB that way. With a fixed threshold every block above it is
// mapped on its own and unmapped when freed; the tiles (64 KB) stay below it.
void returnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
    static const bool once = [] { return mallopt(M_MMAP_THRESHOLD, 256 * 1024) == 1; }();
    (void)once;
#endif
}

}  // namespace

SdlPictureCache::SdlPictureCache(const ArtLibrary& library, TileMaker& maker)
    : library_(library), maker_(maker) {
    returnLargeBlocksWhenFreed();
}

std::string SdlPictureCache::key(const std::string& svgKey, int width, int height,
                                 const std::optional<Part>& part) {
    std::string k = svgKey + '@' + std::to_string(width) + 'x' + std::to_string(height);
    if (part)
        k += '#' + std::to_string(part->x) + ',' + std::to_string(part->y) + ',' +
             std::to_string(part->w) + ',' + std::to_string(part->h);
    return k;
}

bool SdlPictureCache::lacks(const std::string& svgKey, int width, int height,
                            const std::optional<Part>& part) const {
    return !cache_.contains(key(svgKey, width, height, part)) && !badPicture_.count(svgKey) &&
           library_.svgs.count(svgKey);
}

SdlPictureCache::Frame SdlPictureCache::readFrame(const std::string& svg) {
    // The artwork's documents start alike; another start is rasterised whole.
    static const std::regex root(
        "^<svg xmlns='http://www.w3.org/2000/svg' width='([0-9.]+)' height='([0-9.]+)' "
        "viewBox='(-?[0-9.]+) (-?[0-9.]+) ([0-9.]+) ([0-9.]+)'>");
    Frame f;
    std::smatch m;
    const std::string start = svg.substr(0, 200);
    if (!std::regex_search(start, m, root)) return f;
    f.width = std::stod(m[1]), f.height = std::stod(m[2]);
    f.viewX = std::stod(m[3]), f.viewY = std::stod(m[4]);
    f.viewW = std::stod(m[5]), f.viewH = std::stod(m[6]);
    f.rootEnd = static_cast<std::size_t>(m.length(0));
    f.known = f.width > 0 && f.height > 0 && f.viewW > 0 && f.viewH > 0;
    return f;
}

std::pair<int, int> SdlPictureCache::rasterSize(const Frame& frame, int width, int height) {
    // As SDL_image sizes it: one scale for both sides, in single precision.
    const float w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
    const float scale = std::min(static_cast<float>(width) / w, static_cast<float>(height) / h);
    return {static_cast<int>(std::ceil(w * scale)), static_cast<int>(std::ceil(h * scale))};
}

const SdlPictureCache::Frame* SdlPictureCache::frameOf(const std::string& svgKey) {
    if (const auto known = frames_.find(svgKey); known != frames_.end()) return &known->second;
    const auto doc = library_.svgs.find(svgKey);
    if (doc == library_.svgs.end()) return nullptr;
    return &frames_.emplace(svgKey, readFrame(doc->second)).first->second;
}

std::optional<std::pair<int, int>> SdlPictureCache::rasterSizeOf(const std::string& svgKey,
                                                                 int width, int height) {
    const Frame* frame = frameOf(svgKey);
    if (!frame || !frame->known) return std::nullopt;
    return rasterSize(*frame, width, height);
}

std::optional<SdlPictureCache::Part> SdlPictureCache::partShown(const std::string& svgKey,
                                                                int width, int height, double destX,
                                                                double destY, double destW,
                                                                double destH, int outputW,
                                                                int outputH) {
    if (static_cast<double>(outputW) * outputH <= kWholePicturesUpTo) return std::nullopt;
    const Frame* known = frameOf(svgKey);
    if (!known || !known->known) return std::nullopt;
    const Frame& frame = *known;
    const auto [fullW, fullH] = rasterSize(frame, width, height);
    // A picture no larger than the output is kept whole: it is cheap, and
    // moving it never asks for another raster.
    if (static_cast<double>(fullW) * fullH <= static_cast<double>(outputW) * outputH)
        return std::nullopt;
    // The raster's pixels that reach the output, one more each side (the
    // copy's edges are rounded), widened to whole tiles.
    auto span = [](double at, double size, int full, int limit, int& from, int& to) {
        const double perPixel = full / size;
        const double first = std::max(0.0, -at * perPixel - 1);
        const double last = std::min(static_cast<double>(full), (limit - at) * perPixel + 1);
        from = static_cast<int>(std::floor(first / kPartStep)) * kPartStep;
        to = std::min(full, static_cast<int>(std::ceil(last / kPartStep)) * kPartStep);
    };
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    span(destX, destW, fullW, outputW, x0, x1);
    span(destY, destH, fullH, outputH, y0, y1);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    if (x0 == 0 && y0 == 0 && x1 == fullW && y1 == fullH) return std::nullopt;
    return Part{x0, y0, x1 - x0, y1 - y0};
}

const TiledTexture* SdlPictureCache::touch(const std::string& svgKey, int width, int height,
                                           const std::optional<Part>& part) {
    return cache_.lookUp(key(svgKey, width, height, part));
}

const TiledTexture* SdlPictureCache::peek(const std::string& svgKey, int width, int height,
                                          const std::optional<Part>& part) const {
    return cache_.peek(key(svgKey, width, height, part));
}

void SdlPictureCache::rasteriseFirstBatch(std::vector<Wanted>& wanted) {
    if (wanted.empty()) return;
    // Bounded in bytes: a large window's page would otherwise hold all its
    // pictures at once, several times over, before any of them became a
    // texture.
    const auto rasterBytes = [&](std::size_t i) {
        const Wanted& w = wanted[i];
        return static_cast<std::size_t>(w.part ? w.part->w : w.width) *
               static_cast<std::size_t>(w.part ? w.part->h : w.height) * 4;
    };
    std::size_t end = 1;
    std::size_t bytes = rasterBytes(0);
    while (end < wanted.size() && bytes + rasterBytes(end) <= kBatchBytes)
        bytes += rasterBytes(end++);
    // What the last page left goes before the new one is made, not after.
    cache_.makeRoom(bytes);
    rasteriseBatch(wanted, 0, end);
#if defined(__GLIBC__)
    // The rasterising threads' parse data is freed by now; its pages go back.
    malloc_trim(0);
#endif
}

void SdlPictureCache::rasteriseBatch(std::vector<Wanted>& wanted, std::size_t first,
                                     std::size_t end) {
    // Threads only rasterise into surfaces; textures are made here, on the
    // renderer's thread.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t threads = std::min<std::size_t>({end - first, cores, 8});
    std::atomic<std::size_t> next{first};
    auto work = [&] {
        for (std::size_t i = next++; i < end; i = next++) {
            wanted[i].surface =
                rasterise(wanted[i].svgKey, wanted[i].width, wanted[i].height, wanted[i].part);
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
        keep(w.svgKey, w.width, w.height, w.part, std::move(w.surface));
    }
}

SdlSurfacePtr SdlPictureCache::rasterise(const std::string& svgKey, int width, int height,
                                         const std::optional<Part>& part) const {
    const auto doc = library_.svgs.find(svgKey);
    if (doc == library_.svgs.end()) return nullptr;
    const std::string* svg = &doc->second;
    std::string partSvg;
    if (part) {
        // The same drawing with its view box narrowed to the part, at the
        // part's size: pixel for pixel the part of the full raster. A pixel
        // more each side, left out of the tiles, keeps the part's edges as
        // smooth as they are in the full raster.
        const Frame& f = frames_.at(svgKey);
        const float w = static_cast<float>(f.width), h = static_cast<float>(f.height);
        const double scale =
            std::min(static_cast<float>(width) / w, static_cast<float>(height) / h);
        const double unitX = f.viewW / (f.width * scale), unitY = f.viewH / (f.height * scale);
        char root[256];
        std::snprintf(root, sizeof root,
                      "<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d' "
                      "viewBox='%.9g %.9g %.9g %.9g'>",
                      part->w + 2 * kPartMargin, part->h + 2 * kPartMargin,
                      f.viewX + (part->x - kPartMargin) * unitX,
                      f.viewY + (part->y - kPartMargin) * unitY,
                      (part->w + 2 * kPartMargin) * unitX, (part->h + 2 * kPartMargin) * unitY);
        partSvg = root + doc->second.substr(f.rootEnd);
        svg = &partSvg;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(svg->data(), static_cast<int>(svg->size()));
    if (!rw) return nullptr;
    SdlSurfacePtr surface(
        part ? IMG_LoadSizedSVG_RW(rw, part->w + 2 * kPartMargin, part->h + 2 * kPartMargin)
             : IMG_LoadSizedSVG_RW(rw, width, height));
    SDL_RWclose(rw);
    return surface;
}

void SdlPictureCache::keep(const std::string& svgKey, int width, int height,
                           const std::optional<Part>& part, SdlSurfacePtr surface) {
    int w = surface->w, h = surface->h;
    SdlSurfacePtr inside;  // a part's own pixels, within its margin
    if (part) {
        if (w < part->w + 2 * kPartMargin || h < part->h + 2 * kPartMargin) return;
        inside.reset(SDL_CreateRGBSurfaceWithFormatFrom(
            static_cast<Uint8*>(surface->pixels) + kPartMargin * surface->pitch +
                kPartMargin * surface->format->BytesPerPixel,
            part->w, part->h, surface->format->BitsPerPixel, surface->pitch,
            surface->format->format));
        if (!inside) return;
    }
    std::vector<Tile> tiles = maker_.tiles(part ? inside.get() : surface.get());
    inside.reset();
    surface.reset();
    if (part) {
        // The tiles stand where they are in the full raster, which is the picture's size.
        for (Tile& t : tiles) t.x += part->x, t.y += part->y;
        std::tie(w, h) = rasterSize(frames_.at(svgKey), width, height);
    }
    ++rastersMade_;
    cache_.keep(key(svgKey, width, height, part), std::move(tiles), w, h);
}

TiledTexture* SdlPictureCache::picture(const std::string& svgKey, int width, int height,
                                       const std::optional<Part>& part) {
    const std::string k = key(svgKey, width, height, part);
    if (TiledTexture* hit = cache_.lookUp(k)) return hit;
    if (badPicture_.count(svgKey)) return nullptr;
    if (!library_.svgs.count(svgKey)) {
        badPicture_[svgKey] = true;
        debug::line("SdlRenderer: unknown picture \"" + svgKey + "\"");
        return nullptr;
    }
    SdlSurfacePtr surface = rasterise(svgKey, width, height, part);
    if (!surface) {
        badPicture_[svgKey] = true;
        debug::line("SdlRenderer: cannot rasterise \"" + svgKey + "\" at " + std::to_string(width) +
                    "x" + std::to_string(height) + ": " + SDL_GetError());
        return nullptr;
    }
    keep(svgKey, width, height, part, std::move(surface));
    return cache_.lookUp(k);
}

}  // namespace corvana
