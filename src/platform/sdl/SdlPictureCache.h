#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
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
//
// On an output larger than 1600x900, a picture larger than the output that
// reaches beyond it (a backdrop made to cover any shape of window) is
// rasterised only where it meets the output, in whole tiles: a large window
// then holds the part it shows, not a picture several times its size. A
// part's edge may differ from the whole raster's by a few levels where it
// is the picture's own edge; smaller outputs keep every picture whole.
class SdlPictureCache {
public:
    // The part of a picture's raster that is kept, in its pixels; whole tiles
    // of the full raster, so the tiles are those the full raster would have.
    struct Part {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Part&) const = default;
    };

    // Bounds in bytes. The pictures kept, at every window size (a 2560x1440
    // game page, its bonus spinning, uses about 32 MB: the backdrops that
    // others cover are never made). The pictures rasterised at the same time
    // (a new page's pictures are rasterised in batches of at most this many
    // bytes, each batch made into textures before the next one starts).
    static constexpr std::size_t kMaxBytes = 48u << 20;
    static constexpr std::size_t kBatchBytes = 8u << 20;

    // A picture to rasterise ahead of the frame.
    struct Wanted {
        std::string svgKey;
        int width, height;
        std::optional<Part> part;
        SdlSurfacePtr surface;
        std::string error;  // why it could not be rasterised
    };

    SdlPictureCache(const ArtLibrary& library, TileMaker& maker);

    void beginFrame(std::uint64_t frame) { cache_.beginFrame(frame); }
    // The part of the picture rasterised at width x height that is kept when
    // it is drawn at `dest` on an output of outputW x outputH pixels;
    // nothing when all of it is.
    std::optional<Part> partShown(const std::string& svgKey, int width, int height, double destX,
                                  double destY, double destW, double destH, int outputW,
                                  int outputH);
    // The picture at that size when it is kept, marked as used by this
    // frame; nullptr when it is not.
    const TiledTexture* touch(const std::string& svgKey, int width, int height,
                              const std::optional<Part>& part);
    // The same without marking it used.
    const TiledTexture* peek(const std::string& svgKey, int width, int height,
                             const std::optional<Part>& part) const;
    // The size in pixels of the picture's raster asked for at width x height
    // (SDL_image keeps its shape); nothing when its document's root is not
    // one the artwork writes.
    std::optional<std::pair<int, int>> rasterSizeOf(const std::string& svgKey, int width,
                                                    int height);
    // Whether the picture at that size is still to be rasterised: not kept,
    // and neither unknown nor failed before.
    bool lacks(const std::string& svgKey, int width, int height,
               const std::optional<Part>& part) const;
    // The picture at that size (its tiles placed in the full raster, and its
    // size that of the full raster), rasterised now when it is not kept;
    // nullptr when it cannot be.
    TiledTexture* picture(const std::string& svgKey, int width, int height,
                          const std::optional<Part>& part);
    // Rasterises the first pictures listed, as many as one batch holds (at
    // least one), after letting go of what this frame does not use to make
    // room for them.
    void rasteriseFirstBatch(std::vector<Wanted>& wanted);

    std::size_t rastersMade() const { return rastersMade_; }
    std::size_t bytes() const { return cache_.bytes(); }

private:
    static constexpr double kWholePicturesUpTo = 1600.0 * 900.0;  // output pixels
    static constexpr int kPartStep = 128;                         // the tile size of TileMaker
    static constexpr int kPartMargin = 1;                         // pixels rasterised around a part

    // The root of an SVG document: its size and its view box.
    struct Frame {
        bool known = false;  // written as the artwork writes it
        double width = 0, height = 0;
        double viewX = 0, viewY = 0, viewW = 0, viewH = 0;
        std::size_t rootEnd = 0;  // the end of the root element's start tag
    };
    static Frame readFrame(const std::string& svg);
    // The picture's root, read once; nullptr for an unknown picture.
    const Frame* frameOf(const std::string& svgKey);
    // The size in pixels SDL_image rasterises the document at, asked for width x height.
    static std::pair<int, int> rasterSize(const Frame& frame, int width, int height);

    static std::string key(const std::string& svgKey, int width, int height,
                           const std::optional<Part>& part);
    void rasteriseBatch(std::vector<Wanted>& wanted, std::size_t first, std::size_t end);
    SdlSurfacePtr rasterise(const std::string& svgKey, int width, int height,
                            const std::optional<Part>& part) const;
    void keep(const std::string& svgKey, int width, int height, const std::optional<Part>& part,
              SdlSurfacePtr surface);

    const ArtLibrary& library_;
    TileMaker& maker_;
    TileCache cache_{kMaxBytes};
    std::size_t rastersMade_ = 0;
    std::map<std::string, bool, std::less<>> badPicture_;  // reported once, never tried again
    std::map<std::string, Frame, std::less<>> frames_;
};

}  // namespace corvana
