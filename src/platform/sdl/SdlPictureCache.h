#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlTiles.h"

namespace corvana {

struct ArtLibrary;

// The artwork's SVG pictures rasterised at the pixel sizes they are drawn
// at, kept as tiles within a bound in bytes. A picture that cannot be
// rasterised is reported once and never tried again. The pictures a frame
// lacks are rasterised together on several threads before it is drawn (a
// new page brings dozens at once).
class SdlPictureCache {
public:
    // Bounds in bytes, the same at every window size: the pictures kept,
    // and the pictures rasterised at the same time (a new page's pictures
    // are rasterised in batches of at most this many bytes, each batch made
    // into textures before the next one starts).
    static constexpr std::size_t kMaxBytes = 48u << 20;
    static constexpr std::size_t kBatchBytes = 8u << 20;

    // A picture to rasterise ahead of the frame.
    struct Wanted {
        std::string svgKey;
        int width, height;
        SdlSurfacePtr surface;
        std::string error;  // why it could not be rasterised
    };

    SdlPictureCache(const ArtLibrary& library, TileMaker& maker)
        : library_(library), maker_(maker) {}

    void beginFrame(std::uint64_t frame) { cache_.beginFrame(frame); }
    // Whether the picture at that size is still to be rasterised: not kept,
    // and neither unknown nor failed before.
    bool lacks(const std::string& svgKey, int width, int height) const;
    // The picture at that size, rasterised now when it is not kept;
    // nullptr when it cannot be.
    TiledTexture* picture(const std::string& svgKey, int width, int height);
    // Rasterises the pictures listed, in batches bounded in bytes.
    void rasteriseAll(std::vector<Wanted>& wanted);

    std::size_t rastersMade() const { return rastersMade_; }
    std::size_t bytes() const { return cache_.bytes(); }

private:
    static std::string key(const std::string& svgKey, int width, int height);
    void rasteriseBatch(std::vector<Wanted>& wanted, std::size_t first, std::size_t end);
    SdlSurfacePtr rasterise(const std::string& svgKey, int width, int height) const;
    void keep(const std::string& key, SdlSurfacePtr surface);

    const ArtLibrary& library_;
    TileMaker& maker_;
    TileCache cache_{kMaxBytes};
    std::size_t rastersMade_ = 0;
    std::map<std::string, bool, std::less<>> badPicture_;  // reported once, never tried again
};

}  // namespace corvana
