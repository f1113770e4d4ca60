/*
 * Cuts rasterised surfaces into SDL textures and keeps them in a cache bounded in bytes. TileMaker
 * scans the alpha of each block, drops invisible parts and sets the blend mode of a tile to none
 * where it is opaque; TileCache reads that mode back to work out which areas hide what lies below.
 * The cache pairs a map of entries with a list of keys in order of use, and the two must change
 * together, since each entry holds an iterator into the list.
 */
#include "platform/sdl/SdlTiles.h"

#include <SDL.h>

#include <algorithm>

#include "platform/HiddenLayers.h"

namespace corvana {

TiledTexture* TileCache::lookUp(const std::string& key) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    // Splicing moves the list node without invalidating the iterator the entry holds.
    order_.splice(order_.begin(), order_, it->second.lru);
    it->second.usedInFrame = frame_;
    return &it->second;
}

const TiledTexture* TileCache::peek(const std::string& key) const {
    const auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

void TileCache::makeRoom(std::size_t incoming) {
    // An incoming size at or above the bound asks for 0, as the unsigned subtraction would
    // otherwise wrap.
    trimTo(incoming < maxBytes_ ? maxBytes_ - incoming : 0);
}

// Expects a key that is not kept yet: it adds a list node and the new bytes without taking off
// those of an earlier entry.
TiledTexture* TileCache::keep(const std::string& key, std::vector<Tile> tiles, int width,
                              int height) {
    order_.push_front(key);
    TiledTexture c;
    c.width = width;
    c.height = height;
    std::vector<PixelRect> opaque;
    for (const Tile& t : tiles) {
        // Counted at 4 bytes a pixel whatever the texture's format: a 128 x 128 tile counts as
        // 65536.
        c.bytes += static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h) * 4;
        // Preset to blending, so a tile whose mode cannot be read is not taken to hide what is
        // below.
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(t.texture.get(), &mode);
        if (mode == SDL_BLENDMODE_NONE) opaque.push_back({t.x, t.y, t.w, t.h});
    }
    c.opaque = HiddenLayers::joined(std::move(opaque));
    c.tiles = std::move(tiles);
    c.usedInFrame = frame_;
    c.lru = order_.begin();
    // The pointer survives later inserts, as a rehash leaves the map's elements in place, and the
    // trim below spares the entry because it carries this frame's stamp.
    TiledTexture* kept = &(entries_[key] = std::move(c));
    bytes_ += kept->bytes;
    trimTo(maxBytes_);
    return kept;
}

void TileCache::trimTo(std::size_t limit) {
    while (bytes_ > limit && !order_.empty()) {
        const std::string key = order_.back();
        auto it = entries_.find(key);
        // Entries used in this frame were all moved to the front, so the first one met from the
        // back means that no older one is left. The cache may then stay above the limit.
        if (it->second.usedInFrame == frame_) break;
        bytes_ -= it->second.bytes;
        entries_.erase(it);
        order_.pop_back();
    }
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
    // The bound starts inside out, so the first visible pixel sets every side; x1 and y1 lie one
    // past the last visible pixel. Without a visible pixel it stays inverted, so anyVisible has to
    // be checked first.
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

std::vector<Tile> TileMaker::tiles(SDL_Surface* rasterised) {
    std::vector<Tile> tiles;
    // The blocks are read as 32-bit pixels with alpha in the top byte (as
    // SDL_image's rasters are); each tile is converted on its own, so a
    // large picture is never held twice over.
    SdlSurfacePtr converted;
    SDL_Surface* s = rasterised;
    // The surface must not be null. Other 32-bit layouts with alpha on top, such as ABGR, pass
    // unconverted, because addTile hands on the surface's own format.
    if (s->format->BytesPerPixel != 4 || s->format->Amask != 0xFF000000u) {
        converted.reset(SDL_ConvertSurfaceFormat(rasterised, SDL_PIXELFORMAT_ARGB8888, 0));
        s = converted.get();
    }
    if (!s) return tiles;
    for (int ty = 0; ty < s->h; ty += kTileSize)
        for (int tx = 0; tx < s->w; tx += kTileSize)
            addTiles(s, tx, ty, std::min(kTileSize, s->w - tx), std::min(kTileSize, s->h - ty),
                     tiles);
    return tiles;
}

Tile TileMaker::whole(SDL_Surface* surface) {
    SdlTexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface));
    if (!texture) return {};
    return {std::move(texture), ++lastId_, 0, 0, surface->w, surface->h};
}

void TileMaker::addTiles(SDL_Surface* s, int bx, int by, int bw, int bh, std::vector<Tile>& tiles) {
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
    // A side is halved only from 64 pixels up, so no half falls below 32. A block 44 wide and 128
    // high splits into two of 44 x 64; its right-hand parts get width 0 and are skipped.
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
            // One quarter that is empty or opaque is enough to split. Where all four mix, the
            // block stays one tile, even if a smaller part deeper down would need no blending.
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

void TileMaker::addTile(SDL_Surface* s, int tx, int ty, int tw, int th, bool opaque,
                        std::vector<Tile>& tiles) {
    // The tile is read in place: its first pixel's address goes with the pitch of the whole
    // surface, which steps from row to row.
    const void* first = static_cast<const Uint8*>(s->pixels) + ty * s->pitch + tx * 4;
    const Uint32 source = s->format->format;
    // Opaque tiles in the output's own format copy straight in.
    SdlTexturePtr texture;
    if (opaque && opaqueFormat_ != 0)
        texture = makeTexture(first, s->pitch, source, opaqueFormat_, tw, th);
    // Also reached when the opaque texture could not be made in the output's format.
    if (!texture) texture = makeTexture(first, s->pitch, source, SDL_PIXELFORMAT_ARGB8888, tw, th);
    if (!texture) return;
    SDL_SetTextureBlendMode(texture.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    tiles.push_back({std::move(texture), ++lastId_, tx, ty, tw, th});
}

SdlTexturePtr TileMaker::makeTexture(const void* pixels, int pitch, std::uint32_t from,
                                     std::uint32_t to, int w, int h) {
    SdlTexturePtr texture(SDL_CreateTexture(renderer_, to, SDL_TEXTUREACCESS_STATIC, w, h));
    if (!texture) return nullptr;
    if (from == to) {
        SDL_UpdateTexture(texture.get(), nullptr, pixels, pitch);
        return texture;
    }
    // Converted once here rather than on every frame.
    const int bytes = SDL_BYTESPERPIXEL(to);
    // Rows are packed without padding, so the pitch is w * bytes: 256 for 128 pixels of 2 bytes.
    std::vector<Uint8> converted(static_cast<std::size_t>(w) * h * bytes);
    if (SDL_ConvertPixels(w, h, from, pixels, pitch, to, converted.data(), w * bytes) != 0)
        return nullptr;
    SDL_UpdateTexture(texture.get(), nullptr, converted.data(), w * bytes);
    return texture;
}

}  // namespace corvana
