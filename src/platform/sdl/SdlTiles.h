#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/DrawOp.h"
#include "platform/sdl/SdlHandles.h"

namespace corvana {

// A part of a picture or a text made into a texture, at its place in it.
struct Tile {
    SdlTexturePtr texture;
    std::uint64_t id = 0;  // never reused, unlike the texture's address
    int x = 0, y = 0, w = 0, h = 0;
};

// A picture or a text made into textures: its tiles and its full size.
struct TiledTexture {
    std::vector<Tile> tiles;
    std::vector<PixelRect> opaque;  // where its tiles replace what is below, joined
    int width = 0;
    int height = 0;
    std::size_t bytes = 0;
    std::uint64_t usedInFrame = 0;
    std::list<std::string>::iterator lru;
};

// Textures by key, least recently used going first once they hold more than
// their bound in bytes; what the frame being drawn uses always stays.
class TileCache {
public:
    explicit TileCache(std::size_t maxBytes) : maxBytes_(maxBytes) {}

    // The frame now being drawn: what it looks up or keeps is not let go.
    void beginFrame(std::uint64_t frame) { frame_ = frame; }
    // The entry, marked as used by this frame; nullptr when it is not kept.
    TiledTexture* lookUp(const std::string& key);
    // The entry without marking it used; nullptr when it is not kept.
    const TiledTexture* peek(const std::string& key) const;
    bool contains(const std::string& key) const { return entries_.count(key) != 0; }
    // Lets older entries go until `incoming` more bytes fit within the bound.
    void makeRoom(std::size_t incoming);
    // Keeps the tiles under the key, then lets older entries go down to the bound.
    TiledTexture* keep(const std::string& key, std::vector<Tile> tiles, int width, int height);
    std::size_t bytes() const { return bytes_; }

private:
    // Lets the least recently used entries go, never what this frame uses,
    // until at most `limit` bytes are kept.
    void trimTo(std::size_t limit);

    std::size_t maxBytes_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
    std::unordered_map<std::string, TiledTexture> entries_;
    std::list<std::string> order_;  // most recent first
};

// Makes textures for one renderer, each with an id of its own.
//
// A picture is kept as tiles: fully transparent parts are dropped, fully
// opaque ones are copied without blending, and the rest is cut to the
// bound of its visible pixels. Overlaid full-screen layers then cost the
// software renderer only where they really mix.
class TileMaker {
public:
    // Before any texture is made: the renderer and the format of its output,
    // which opaque tiles are kept in (0: ARGB).
    void use(SDL_Renderer* renderer, std::uint32_t opaqueFormat) {
        renderer_ = renderer;
        opaqueFormat_ = opaqueFormat;
    }
    std::uint32_t opaqueFormat() const { return opaqueFormat_; }

    // The surface cut into tiles.
    std::vector<Tile> tiles(SDL_Surface* rasterised);
    // The surface as one texture (a text).
    Tile whole(SDL_Surface* surface);

private:
    static constexpr int kTileSize = 128;
    static constexpr int kMinTile = 32;  // blocks are split down to this

    void addTiles(SDL_Surface* s, int x, int y, int w, int h, std::vector<Tile>& tiles);
    void addTile(SDL_Surface* s, int x, int y, int w, int h, bool opaque, std::vector<Tile>& tiles);
    SdlTexturePtr makeTexture(const void* pixels, int pitch, std::uint32_t from, std::uint32_t to,
                              int w, int h);

    SDL_Renderer* renderer_ = nullptr;
    std::uint32_t opaqueFormat_ = 0;
    std::uint64_t lastId_ = 0;
};

}  // namespace corvana
