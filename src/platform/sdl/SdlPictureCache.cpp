#include "platform/sdl/SdlPictureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/ArtDef.h"
#include "platform/DebugLog.h"

namespace corvana {

std::string SdlPictureCache::key(const std::string& svgKey, int width, int height) {
    return svgKey + '@' + std::to_string(width) + 'x' + std::to_string(height);
}

bool SdlPictureCache::lacks(const std::string& svgKey, int width, int height) const {
    return !cache_.contains(key(svgKey, width, height)) && !badPicture_.count(svgKey) &&
           library_.svgs.count(svgKey);
}

void SdlPictureCache::rasteriseAll(std::vector<Wanted>& wanted) {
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
        } while (end < wanted.size() && bytes < kBatchBytes);
        rasteriseBatch(wanted, first, end);
        first = end;
    }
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
        keep(key(w.svgKey, w.width, w.height), std::move(w.surface));
    }
}

SdlSurfacePtr SdlPictureCache::rasterise(const std::string& svgKey, int width, int height) const {
    const auto doc = library_.svgs.find(svgKey);
    if (doc == library_.svgs.end()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(doc->second.data(), static_cast<int>(doc->second.size()));
    if (!rw) return nullptr;
    SdlSurfacePtr surface(IMG_LoadSizedSVG_RW(rw, width, height));
    SDL_RWclose(rw);
    return surface;
}

void SdlPictureCache::keep(const std::string& key, SdlSurfacePtr surface) {
    const int w = surface->w, h = surface->h;
    std::vector<Tile> tiles = maker_.tiles(surface.get());
    surface.reset();
    ++rastersMade_;
    cache_.keep(key, std::move(tiles), w, h);
}

TiledTexture* SdlPictureCache::picture(const std::string& svgKey, int width, int height) {
    const std::string k = key(svgKey, width, height);
    if (TiledTexture* hit = cache_.lookUp(k)) return hit;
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
    keep(k, std::move(surface));
    return cache_.lookUp(k);
}

}  // namespace corvana
