#pragma once

#include <SDL_rect.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/DirtyRegion.h"
#include "platform/DrawOp.h"
#include "platform/HiddenLayers.h"
#include "platform/OcclusionCuller.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlPictureCache.h"
#include "platform/sdl/SdlTextRenderer.h"
#include "platform/sdl/SdlTiles.h"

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
// so it is crisp at any window size; SdlPictureCache), the frame's fixed
// texts and the text fields (SdlTextRenderer), children in order on top.
// The stage is in logical window pixels; on a high-density display the
// drawing uses the drawable's pixels. A frame is drawn only when the tree or
// the window changed.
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

    // Text layout, as the text fields are set (SdlTextRenderer).
    int fittedTextPixels(const std::string& text, const TextStyle& style, double scale) {
        return text_.fittedTextPixels(text, style, scale);
    }
    int textWidth(const std::string& text, bool bold, int px) {
        return text_.textWidth(text, bold, px);
    }

    // Draws the stage afresh and writes it as a PNG of the window's size.
    // Returns an empty text on success, else the error.
    std::string screenshot(const Stage& stage, const std::string& file);

    std::uint64_t framesDrawn() const { return framesDrawn_; }
    std::size_t rastersMade() const { return pictures_.rastersMade(); }
    std::size_t cachedPictureBytes() const { return pictures_.bytes(); }
    // Output pixels the last draw() or drawIfChanged() repainted (0 when
    // nothing changed, also when no frame was drawn).
    long long pixelsRepainted() const { return pixelsRepainted_; }

    // Bounds in bytes, the same at every window size.
    static constexpr std::size_t kPictureCacheBytes = SdlPictureCache::kMaxBytes;
    static constexpr std::size_t kTextCacheBytes = SdlTextRenderer::kMaxBytes;
    std::size_t cachedTextBytes() const { return text_.bytes(); }
    // Every text drawn so far with the smallest font size in output pixels it was drawn at.
    const std::unordered_map<std::string, int>& drawnTextSizes() const {
        return text_.drawnSizes();
    }

private:
    void create(RendererChoice choice, const std::optional<std::string>& probedOpenGl);
    void createFrameTexture();
    void render(const Stage& stage);
    void present();
    using Wanted = SdlPictureCache::Wanted;
    // The longest side a picture is rasterised at: twice the output's.
    double longestRaster() const { return 2.0 * std::max({outputW_, outputH_, 1}); }
    // One thing a frame draws, in the order drawn: a picture or a text.
    struct Drawn {
        // A picture: the raster it is drawn from and its place on the output.
        const std::string* svgKey = nullptr;
        int width = 0, height = 0;
        std::optional<SdlPictureCache::Part> part;
        SDL_FRect dest{};
        bool large = false;   // a sixteenth of the output or more: it may hide or be hidden
        PixelRect bound;      // a large one's pixels on the output
        bool hidden = false;  // under opaque pictures drawn later: neither rasterised nor drawn
        // A text (svgKey is null): its style's box at (boxX, boxY) in the element.
        const std::string* text = nullptr;
        const TextStyle* style = nullptr;
        double boxX = 0, boxY = 0, ox = 0, oy = 0, scale = 1;
    };
    // Lists what the element and its children draw.
    void list(const DisplayObject& element, double ox, double oy, double scale);
    // Rasterises the pictures the listed frame lacks, from the top down, so
    // that those hidden below opaque ones are found before they are made.
    void rasteriseAhead();
    // Marks the large pictures that opaque pictures drawn after them cover.
    void markHidden();
    // Whether the texture is copied pixel for pixel to dest (else stretched).
    static bool copiedExactly(const TiledTexture& texture, const SDL_FRect& dest);
    void blit(const TiledTexture& texture, const SDL_FRect& dest);
    // Drawing is queued for the frame, then run without what is hidden and
    // only where the frame differs from the last one.
    // `part`: the part of a stretched tile copied (nullptr: all of it).
    void queue(const Tile& tile, const SDL_Rect& exact, const SDL_FRect* stretched,
               const SDL_Rect* part = nullptr);
    void flush(bool whole);
    void paint(const PixelRect& area, bool clip);
    void drawText(const std::string& text, const TextStyle& style, double boxX, double boxY,
                  double ox, double oy, double scale);

    SDL_Window* window_;
    SdlRendererPtr renderer_;
    std::string name_;
    std::string description_;
    SdlTexturePtr frame_;  // the kept frame of an accelerated renderer
    int frameW_ = 0, frameH_ = 0;
    bool presentPending_ = false;  // exposed: the kept frame goes to the window again
    int outputW_ = 0, outputH_ = 0;
    double density_ = 1;
    std::vector<Drawn> drawn_;                 // this frame's pictures and texts, bottom to top
    std::vector<HiddenLayers::Layer> layers_;  // the large pictures, for markHidden
    std::vector<std::size_t> layerOwners_;     // the entry of drawn_ each is
    std::vector<DrawOp> ops_;                  // this frame's copies, bottom to top
    std::vector<SDL_Texture*> opTextures_;     // the texture of each
    std::vector<DrawOp> shownOps_;             // the copies of the frame on the output
    bool outputKept_ = false;                  // the output still holds that frame
    bool keepsOutput_ = false;  // the renderer leaves its output alone between frames
    OcclusionCuller culler_;
    std::vector<OcclusionCuller::Piece> pieces_;
    long long pixelsRepainted_ = 0;
    std::uint64_t lastRevision_ = 0;
    bool dirty_ = true;
    std::uint64_t framesDrawn_ = 0;
    std::uint64_t frameStamp_ = 0;
    // The textures go before the renderer that made them (members go in reverse).
    TileMaker tileMaker_;  // opaque tiles are kept in the output's own format
    SdlPictureCache pictures_;
    SdlTextRenderer text_;
    std::set<std::string> cappedReported_;  // pictures drawn from a smaller raster, reported once
};

}  // namespace corvana
