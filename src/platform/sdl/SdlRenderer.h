#pragma once

#include <SDL_rect.h>

#include <algorithm>
#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/DirtyRegion.h"
#include "platform/DrawOp.h"
#include "platform/OcclusionCuller.h"
#include "platform/sdl/SdlHandles.h"

struct SDL_Window;

namespace corvana {

struct ArtLibrary;
class DisplayObject;
class Stage;
struct TextStyle;

// Which of SDL's renderers draws the window.
enum class RendererChoice {
    // SDL_RENDER_DRIVER when it is set; otherwise an accelerated renderer,
    // unless its OpenGL is software only (llvmpipe, softpipe, ...), where
    // SDL's software renderer costs a fraction of the CPU and memory.
    Automatic,
    Software,
    Accelerated,  // falls back to the software renderer when there is none
};

// Draws the display tree into an SDL window: every shown element's pictures
// for its current frame (SVG rasterised at the size it takes on the screen,
// so it is crisp at any window size), the frame's fixed texts and the text
// fields (DejaVu Sans), children in order on top. The stage is in logical
// window pixels; on a high-density display the drawing uses the drawable's
// pixels. Rasterised pictures and rendered texts are cached, each cache with
// a bound, and a frame is drawn only when the tree or the window changed.
// The pictures a frame lacks are rasterised together on several threads
// before it is drawn (a new page brings dozens at once).
//
// The last frame is kept (the software renderer draws into the window's own
// surface; an accelerated one into a texture of the output's size that is
// copied to the window), so a frame repaints only where its list of copies
// differs from the last one's (a spinning reel, a counter); everywhere else
// the pixels are already right. A full repaint follows a change of size,
// invalidate(), and every frame of a renderer that cannot keep its output.
class SdlRenderer {
public:
    // Headless runs and benchmarks ask for Software. probedOpenGl is the
    // OpenGL renderer string OpenGlProbe found, so the automatic choice need
    // not load OpenGL here to look at it; without it an accelerated renderer
    // is made and, when its OpenGL is software only, replaced.
    SdlRenderer(SDL_Window* window, const ArtLibrary& library, RendererChoice choice,
                const std::optional<std::string>& probedOpenGl = std::nullopt);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    // SDL's name of the renderer in use ("software", "opengl", ...).
    const std::string& name() const { return name_; }
    // One line for the debug output: the renderer in use and why.
    const std::string& description() const { return description_; }
    // Whether a frame is kept between draws, so only its changes are repainted.
    bool keepsFrame() const { return keepsOutput_; }

    // Whether an OpenGL renderer string names a rasteriser that runs on the
    // CPU (llvmpipe, softpipe, swrast, lavapipe, any "software" one).
    static bool isSoftwareOpenGl(const std::string& glRenderer);

    // Draws and presents when something changed since the last frame drawn,
    // or presents the kept frame again after exposed().
    bool drawIfChanged(const Stage& stage);
    // Draws and presents now.
    void draw(const Stage& stage);
    // The window changed size, or what was drawn is lost: the next check
    // repaints it all.
    void invalidate() { dirty_ = true; }
    // The window was uncovered: the next check presents the kept frame again
    // (a renderer that keeps none repaints it all).
    void exposed();

    // The last frame drawn, as ARGB pixels of the output's size, row by row;
    // false (and SDL's error in the debug output) when it cannot be read.
    bool readFrame(std::vector<std::uint32_t>& pixels);

    // Text layout. A one-line field never draws wider than its box: the
    // text's font size in output pixels (style size x scale) is made smaller
    // until its widest line fits, down to 2. Multi-line fields wrap instead.
    int fittedTextPixels(const std::string& text, const TextStyle& style, double scale);
    // Width in pixels of the widest line of `text` at that font size (0 without fonts).
    int textWidth(const std::string& text, bool bold, int px);

    // Draws the stage afresh and writes it as a PNG of the window's size.
    // Returns an empty text on success, else the error.
    std::string screenshot(const Stage& stage, const std::string& file);

    std::uint64_t framesDrawn() const { return framesDrawn_; }
    std::size_t rastersMade() const { return rastersMade_; }
    std::size_t cachedPictureBytes() const { return pictureBytes_; }
    // Output pixels the last draw() or drawIfChanged() repainted (0 when
    // nothing changed, also when no frame was drawn).
    long long pixelsRepainted() const { return pixelsRepainted_; }

    // Bounds in bytes, the same at every window size, so the memory the
    // renderer holds does not grow with the window: rasterised pictures,
    // rendered texts, and the pictures rasterised at the same time (a new
    // page's pictures are rasterised in batches of at most this many bytes,
    // each batch made into textures before the next one starts).
    static constexpr std::size_t kPictureCacheBytes = 48u << 20;
    static constexpr std::size_t kTextCacheBytes = 8u << 20;
    static constexpr std::size_t kRasterBatchBytes = 8u << 20;
    // Pictures are rasterised for an output of at most this many pixels
    // (1600x900); a larger output stretches them, so what they hold stays
    // the same from there on.
    static constexpr double kMaxRasterOutputPixels = 1600.0 * 900.0;
    std::size_t cachedTextBytes() const { return textBytes_; }

private:
    // A picture is kept as tiles: fully transparent parts are dropped, fully
    // opaque ones are copied without blending, and the rest is cut to the
    // bound of its visible pixels. Overlaid full-screen layers then cost the
    // software renderer only where they really mix.
    struct Tile {
        SdlTexturePtr texture;
        std::uint64_t id = 0;  // never reused, unlike the texture's address
        int x = 0, y = 0, w = 0, h = 0;
    };
    static constexpr int kTileSize = 128;
    static constexpr int kMinTile = 32;  // blocks are split down to this
    struct Cached {
        std::vector<Tile> tiles;
        int width = 0;
        int height = 0;
        std::size_t bytes = 0;
        std::uint64_t usedInFrame = 0;
        std::list<std::string>::iterator lru;
    };
    struct Cache {
        std::unordered_map<std::string, Cached> entries;
        std::list<std::string> order;  // most recent first
    };

    void create(RendererChoice choice, const std::optional<std::string>& probedOpenGl);
    void createFrameTexture();
    void render(const Stage& stage);
    void present();
    // Draws the element and its children; with `wanted` set it draws nothing
    // and only lists the pictures the cache lacks.
    struct Wanted {
        std::string svgKey;
        int width, height;
        SdlSurfacePtr surface;
        std::string error;  // why it could not be rasterised
    };
    // The longest side a picture is rasterised at: twice the output's.
    double longestRaster() const { return 2.0 * std::max({outputW_, outputH_, 1}); }
    void drawElement(const DisplayObject& element, double ox, double oy, double scale,
                     std::vector<Wanted>* wanted);
    void rasteriseAhead(const Stage& stage);
    void rasteriseBatch(std::vector<Wanted>& wanted, std::size_t first, std::size_t end);
    SdlSurfacePtr rasterise(const std::string& svgKey, int width, int height) const;
    void keepPicture(const std::string& key, SdlSurfacePtr surface);
    void blit(const Cached& texture, const SDL_FRect& dest);
    // Drawing is queued for the frame, then run without what is hidden and
    // only where the frame differs from the last one.
    // `part`: the part of a stretched tile copied (nullptr: all of it).
    void queue(const Tile& tile, const SDL_Rect& exact, const SDL_FRect* stretched,
               const SDL_Rect* part = nullptr);
    void flush(bool whole);
    void paint(const PixelRect& area, bool clip);
    std::uint64_t newTextureId() { return ++lastTextureId_; }
    static std::string pictureKey(const std::string& svgKey, int width, int height);
    void drawText(const std::string& text, const TextStyle& style, double boxX, double boxY,
                  double ox, double oy, double scale);
    Cached* picture(const std::string& key, int width, int height);
    Cached* textTexture(const std::string& text, const TextStyle& style, int px, int wrapPx);
    // The largest size up to `px` at which the text, wrapped at `wrap` (0: one
    // line), fits boxW x boxH; remembered per text, style and box.
    int fittingSize(const std::string& text, const TextStyle& style, int px, int wrap, double boxW,
                    double boxH);
    static constexpr int kMinFittedPx = 6;               // smaller is not read anyway
    static constexpr std::size_t kMaxFittedTexts = 512;  // sizes remembered before starting over
    TTF_Font* font(bool bold, int px);
    // The size `px` made smaller until the one-line text fits boxW.
    int fitPixels(const std::string& text, const TextStyle& style, int px, double boxW);
    Cached* remember(Cache& cache, const std::string& key, std::vector<Tile> tiles, int w, int h);
    std::vector<Tile> makeTiles(SDL_Surface* surface);
    void addTiles(SDL_Surface* s, int x, int y, int w, int h, std::vector<Tile>& tiles);
    void addTile(SDL_Surface* s, int x, int y, int w, int h, bool opaque, std::vector<Tile>& tiles);
    Cached* lookUp(Cache& cache, const std::string& key);
    void trim(Cache& cache, std::size_t& bytes, std::size_t maxBytes);

    SDL_Window* window_;
    const ArtLibrary& library_;
    SdlRendererPtr renderer_;
    std::string name_;
    std::string description_;
    SdlTexturePtr frame_;  // the kept frame of an accelerated renderer
    int frameW_ = 0, frameH_ = 0;
    bool presentPending_ = false;  // exposed: the kept frame goes to the window again
    int outputW_ = 0, outputH_ = 0;
    double density_ = 1;
    double rasterScale_ = 1;                // raster size / screen size of the pictures
    std::vector<DrawOp> ops_;               // this frame's copies, bottom to top
    std::vector<SDL_Texture*> opTextures_;  // the texture of each
    std::vector<DrawOp> shownOps_;          // the copies of the frame on the output
    bool outputKept_ = false;               // the output still holds that frame
    bool keepsOutput_ = false;              // the renderer leaves its output alone between frames
    OcclusionCuller culler_;
    std::vector<OcclusionCuller::Piece> pieces_;
    std::uint64_t lastTextureId_ = 0;
    long long pixelsRepainted_ = 0;
    std::uint32_t opaqueFormat_ = 0;  // the output's own format: opaque tiles copy straight in
    std::uint64_t lastRevision_ = 0;
    bool dirty_ = true;
    std::uint64_t framesDrawn_ = 0;
    std::uint64_t frameStamp_ = 0;
    std::size_t rastersMade_ = 0;
    Cache pictures_;
    std::size_t pictureBytes_ = 0;
    Cache texts_;
    std::size_t textBytes_ = 0;
    std::map<std::pair<bool, int>, TtfFontPtr> fonts_;
    bool ttfReady_ = false;
    bool fontMissingReported_ = false;
    std::map<std::string, bool, std::less<>> badPicture_;  // reported once, never tried again
    std::set<std::string> cappedReported_;  // pictures drawn from a smaller raster, reported once
    std::unordered_map<std::string, int> fittingSizes_;  // sizes shrinking texts were fitted at
};

}  // namespace corvana
