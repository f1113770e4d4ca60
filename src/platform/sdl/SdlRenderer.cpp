#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "platform/ArtDef.h"
#include "platform/DebugLog.h"
#include "platform/DisplayObject.h"
#include "platform/HiddenLayers.h"
#include "platform/Stage.h"

namespace corvana {
namespace {

// The pixel size a picture is rasterised at: its size on the screen.
int pixels(double size) {
    // The lower bound keeps a thin picture alive: 0.4 rounds to 0 but is still rasterised 1 pixel
    // wide.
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
    // With 10 source pixels spread over 1000 output pixels from -300 and a limit of 200, a source
    // pixel is 100 wide: skip is 3, end is 5, and the span returned starts at 0, is 200 long and
    // takes 2 source pixels from the 3rd offset on.
    const int skip = static_cast<int>(std::clamp(std::floor(-s.at / pixel), 0.0, n));
    const int end = static_cast<int>(std::clamp(std::ceil((limit - s.at) / pixel), 0.0, n));
    if (end <= skip) return {};
    if (pixel <= limit)
        return {{s.at + skip * pixel, (end - skip) * pixel, s.first + skip, end - skip}};
    std::vector<Span> out;
    for (int i = skip; i < end; ++i) {
        // The cut lies one pixel outside the output on either side, so the cut edge itself is not
        // seen. With source pixels 1000 wide, a start at -2500 and a limit of 800, pixel 2 becomes
        // -1..500 and pixel 3 becomes 500..801.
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
    // One factor for both sides keeps the proportions: 4000 x 1000 with a longest side of 2000
    // gives 2000 x 500. A picture already small enough keeps a factor of 1 and is never enlarged.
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
    // The prefix test takes in both "opengl" and "opengles2". For other drivers there is no GL
    // context to ask, so glGetString must not be called.
    if (sdlName.rfind("opengl", 0) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

// Looks for the names of CPU rasterisers anywhere in the text, ignoring case, because drivers add
// versions and other details around the name. A text with none of them counts as hardware.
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
    : window_(window), pictures_(library, tileMaker_), text_(tileMaker_) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    create(choice, probedOpenGl);
    if (!renderer_) {
        debug::line(std::string("SdlRenderer: cannot create a renderer: ") + SDL_GetError());
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_.get(), &info);
    std::uint32_t opaqueFormat = info.num_texture_formats > 0 ? info.texture_formats[0] : 0;
    if (name_ == "software") {
        if (SDL_Surface* target = SDL_GetWindowSurface(window))
            opaqueFormat = target->format->format;
        // It draws straight into the window's surface, which nothing else writes.
        keepsOutput_ = true;
    } else {
        // An accelerated renderer's back buffer is undefined after presenting:
        // the frame is kept in a texture of its own.
        createFrameTexture();
        keepsOutput_ = frame_ != nullptr;
    }
    tileMaker_.use(renderer_.get(), opaqueFormat);
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
}

// Tries the candidates in order and ends with the software renderer. A driver named in SDL's hint
// counts for the automatic choice alone, and so do the two tests for OpenGL that runs on the CPU:
// one on the text probed beforehand, which saves creating a renderer, and one on the context
// actually obtained. Any other choice but Software takes whatever accelerated renderer SDL offers.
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
        // Without flags SDL is free to follow the hint, even to a software driver. If that fails,
        // the automatic search goes on below.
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
    // The reason is put together before software() runs, so it holds the error of the accelerated
    // attempt and not that of a later SDL call.
    if (!renderer_) return software(std::string("no accelerated one: ") + SDL_GetError());
    name_ = rendererName(renderer_.get());
    const std::string gl = openGlRenderer(name_);
    const std::string on = gl.empty() ? std::string() : " on " + gl;
    if (automatic && isSoftwareOpenGl(gl)) {
        // A window can have one renderer at a time, and software() creates the new one before its
        // reset() would free the old one. So the old one must go first.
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
    const Uint32 format = tileMaker_.opaqueFormat() != 0 ? tileMaker_.opaqueFormat()
                                                         : Uint32{SDL_PIXELFORMAT_ARGB8888};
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

// Returns true when something was presented. There are three cases: the tree changed or dirty_ is
// set, and it is drawn; only the window needs its picture again, and the kept frame is presented;
// or nothing happened, and no work is done.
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

// After the window was uncovered, presenting the kept frame again is enough. Where no frame is
// kept, the next drawIfChanged() has to paint it anew.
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
        // The target must be the window again before the copy, as render() leaves frame_ as the
        // target. The software renderer has no frame_ and goes straight to presenting.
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
    pictures_.beginFrame(frameStamp_);
    text_.beginFrame(frameStamp_);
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
    drawn_.clear();
    for (const auto& child : stage.children())
        if (child->shown())
            list(*child, child->x() * density, child->y() * density, child->scale() * density);
    rasteriseAhead();
    for (const Drawn& d : drawn_) {
        if (!d.svgKey) {
            drawText(*d.text, *d.style, d.boxX, d.boxY, d.ox, d.oy, d.scale);
        } else if (!d.hidden) {
            if (const TiledTexture* tex = pictures_.picture(*d.svgKey, d.width, d.height, d.part))
                blit(*tex, d.dest);
        }
    }
    flush(whole);
}

void SdlRenderer::queue(const Tile& tile, const SDL_Rect& exact, const SDL_FRect* stretched,
                        const SDL_Rect* part) {
    DrawOp op;
    // The tile's id names the source rather than the texture's address, since a texture made after
    // another was freed may get the same address.
    op.source = tile.id;
    if (stretched) {
        op.stretched = true;
        if (part) op.part = {part->x, part->y, part->w, part->h};
        op.fx = stretched->x, op.fy = stretched->y, op.fw = stretched->w, op.fh = stretched->h;
        // The box of a stretched copy is a whole-pixel bound of its exact place. For x = 10.6 and
        // w = 5.2 it runs from 10 to 17, which covers the true end at 15.8; the extra 1 makes up
        // for rounding the start down.
        op.dest = {static_cast<int>(std::floor(stretched->x)),
                   static_cast<int>(std::floor(stretched->y)),
                   static_cast<int>(std::ceil(stretched->w)) + 1,
                   static_cast<int>(std::ceil(stretched->h)) + 1};
    } else {
        op.dest = {exact.x, exact.y, exact.w, exact.h};
        // Starting from BLEND means that a failed query leaves the copy marked as not opaque, so
        // nothing below it is taken to be hidden. Opacity is set here for unstretched copies
        // alone.
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(tile.texture.get(), &mode);
        op.opaque = mode == SDL_BLENDMODE_NONE;
    }
    if (!op.dest.intersects({0, 0, outputW_, outputH_})) return;
    // Both lists grow together, because a piece's index is used for both in paint().
    ops_.push_back(op);
    opTextures_.push_back(tile.texture.get());
}

// Finishes the frame from the queued copies: finds their visible pieces, chooses the areas to
// repaint and paints them. With nothing changed the list of areas may be empty, and then nothing
// is painted.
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
    // paint() leaves its last clip set, and it would cut the next drawing into this target. A
    // whole repaint never set one.
    if (!areas.empty() && !(areas.front() == output))
        SDL_RenderSetClipRect(renderer_.get(), nullptr);
    // This frame's list becomes the one to compare with next time, and the old list's storage is
    // reused. The texture pointers are dropped now because later trimming may free what they point
    // to.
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
        // SDL_RenderClear ignores the clip rectangle and would wipe kept pixels outside the area,
        // so a clipped repaint fills a rectangle instead.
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
        // A stretched copy is sent with its full box and left to the clip rectangle, so its scale
        // does not depend on the piece. An empty part stands for the whole texture.
        if (op.stretched) {
            const SDL_FRect at{op.fx, op.fy, op.fw, op.fh};
            const SDL_Rect part{op.part.x, op.part.y, op.part.w, op.part.h};
            SDL_RenderCopyF(renderer_.get(), texture, op.part.empty() ? nullptr : &part, &at);
            continue;
        }
        // Pixel for pixel: the piece's own part of the texture.
        const SDL_Rect from{piece.rect.x - op.dest.x, piece.rect.y - op.dest.y, piece.rect.w,
                            piece.rect.h};
        // Source and target have the same size, so nothing is scaled. With the copy at x = 100 and
        // a piece at x = 130, the source starts at column 30 of the tile.
        const SDL_Rect to{piece.rect.x, piece.rect.y, piece.rect.w, piece.rect.h};
        SDL_RenderCopy(renderer_.get(), texture, &from, &to);
    }
}

void SdlRenderer::list(const DisplayObject& element, double ox, double oy, double scale) {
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
            // At its size on the screen, so that it is copied pixel for pixel.
            const std::pair<int, int> raster = rasterPixels(w, h, longestRaster());
            Drawn d;
            d.svgKey = &pic.svgKey;
            d.width = raster.first, d.height = raster.second;
            d.part = pictures_.partShown(pic.svgKey, d.width, d.height, dest.x, dest.y, dest.w,
                                         dest.h, outputW_, outputH_);
            d.dest = dest;
            if (std::max(w, h) > longestRaster() && cappedReported_.insert(pic.svgKey).second)
                debug::line("SdlRenderer: picture \"" + pic.svgKey + "\" drawn " +
                            std::to_string(std::lround(w)) + "x" + std::to_string(std::lround(h)) +
                            " px large is rasterised at " + std::to_string(d.width) + "x" +
                            std::to_string(d.height));
            drawn_.push_back(std::move(d));
        }
        if (element.captions() == DisplayObject::Captions::Drawn)
            for (const StaticTextDef& t : frame.texts) {
                Drawn d;
                d.text = &t.text, d.style = &t.style;
                d.boxX = t.x, d.boxY = t.y, d.ox = ox, d.oy = oy, d.scale = scale;
                drawn_.push_back(std::move(d));
            }
    }
    if (element.isTextField()) {
        Drawn d;
        d.text = &element.text(), d.style = element.textStyle();
        d.ox = ox, d.oy = oy, d.scale = scale;
        drawn_.push_back(std::move(d));
    }
    for (const auto& child : element.children()) {
        if (!child->shown()) continue;
        list(*child, ox + child->x() * scale, oy + child->y() * scale, scale * child->scale());
    }
}

void SdlRenderer::rasteriseAhead() {
    // From the top down, a batch at a time: a backdrop rasterised first
    // hides the felt below it, which is then never made at all. So a large
    // picture that one above it in the batch could hide waits for the next.
    for (;;) {
        markHidden();
        std::vector<Wanted> wanted;
        std::vector<PixelRect> largeWanted;
        bool waiting = false;
        for (std::size_t i = drawn_.size(); i-- > 0;) {
            const Drawn& d = drawn_[i];
            if (!d.svgKey || d.hidden) continue;
            // What the frame draws stays while the rest is made.
            if (pictures_.touch(*d.svgKey, d.width, d.height, d.part)) continue;
            if (waiting || !pictures_.lacks(*d.svgKey, d.width, d.height, d.part)) continue;
            if (d.large) {
                waiting = std::any_of(largeWanted.begin(), largeWanted.end(),
                                      [&](const PixelRect& r) { return r.intersects(d.bound); });
                if (waiting) continue;
                largeWanted.push_back(d.bound);
            }
            const bool listed = std::any_of(wanted.begin(), wanted.end(), [&](const Wanted& x) {
                return x.width == d.width && x.height == d.height && x.part == d.part &&
                       x.svgKey == *d.svgKey;
            });
            if (!listed) wanted.push_back({*d.svgKey, d.width, d.height, d.part, nullptr, {}});
        }
        if (wanted.empty()) return;
        pictures_.rasteriseFirstBatch(wanted);
    }
}

bool SdlRenderer::copiedExactly(const TiledTexture& tex, const SDL_FRect& dest) {
    return std::abs(tex.width - dest.w) <= 1.0f && std::abs(tex.height - dest.h) <= 1.0f;
}

void SdlRenderer::markHidden() {
    // Only pictures of at least a sixteenth of the output are looked at, as
    // hidden or hiding: they are what the memory goes to, and they are few.
    const double large = static_cast<double>(outputW_) * outputH_ / 16.0;
    layers_.clear();
    layerOwners_.clear();
    for (std::size_t i = 0; i < drawn_.size(); ++i) {
        Drawn& d = drawn_[i];
        if (!d.svgKey) continue;
        d.large = static_cast<double>(d.dest.w) * d.dest.h >= large;
        if (!d.large) continue;
        HiddenLayers::Layer layer;
        const int x = static_cast<int>(std::lround(d.dest.x));
        const int y = static_cast<int>(std::lround(d.dest.y));
        // Where it lands: copied pixel for pixel at its raster's size, or
        // stretched over its box (as blit() and queue() place it).
        const TiledTexture* tex = pictures_.peek(*d.svgKey, d.width, d.height, d.part);
        std::optional<std::pair<int, int>> size;
        if (tex)
            size = std::pair{tex->width, tex->height};
        else
            size = pictures_.rasterSizeOf(*d.svgKey, d.width, d.height);
        const bool exact = size && std::abs(size->first - d.dest.w) <= 1.0f &&
                           std::abs(size->second - d.dest.h) <= 1.0f;
        if (exact) {
            layer.bound = {x, y, size->first, size->second};
        } else {
            layer.bound = {static_cast<int>(std::floor(d.dest.x)),
                           static_cast<int>(std::floor(d.dest.y)),
                           static_cast<int>(std::ceil(d.dest.w)) + 1,
                           static_cast<int>(std::ceil(d.dest.h)) + 1};
        }
        d.bound = layer.bound;
        // A picture made and copied pixel for pixel hides what is below its
        // opaque tiles; one not made yet hides nothing so far.
        if (tex && exact)
            for (const PixelRect& r : tex->opaque)
                layer.opaque.push_back({x + r.x, y + r.y, r.w, r.h});
        layers_.push_back(std::move(layer));
        layerOwners_.push_back(i);
    }
    const std::vector<bool> hidden = HiddenLayers::find(layers_, {0, 0, outputW_, outputH_});
    for (std::size_t k = 0; k < layerOwners_.size(); ++k)
        drawn_[layerOwners_[k]].hidden = hidden[k];
}

void SdlRenderer::blit(const TiledTexture& tex, const SDL_FRect& dest) {
    // A picture rasterised at its screen size is copied pixel for pixel; one
    // whose shape differs from its box is stretched to it.
    if (copiedExactly(tex, dest)) {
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

void SdlRenderer::drawText(const std::string& text, const TextStyle& style, double boxX,
                           double boxY, double ox, double oy, double scale) {
    if (text.empty()) return;
    // A letter taller than the output shows nothing more; the cap keeps the
    // font size and the text's surface within reach.
    const double size = std::min(style.fontSize * scale, static_cast<double>(outputH_));
    if (!(size >= 1.5)) return;
    const double boxW = style.boxWidth * scale;
    const double boxH = style.boxHeight * scale;
    const TiledTexture* t =
        text_.render(text, style, static_cast<int>(std::lround(size)), boxW, boxH);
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

// Copies the last rendered frame as ARGB values, row by row, without drawing anew. The size is
// that of the last render(). With a kept frame the texture is read, and the window is made the
// target again afterwards.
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

// Read straight in the byte order a PNG holds, so that writing it needs no
// second copy of the screen.
constexpr Uint32 kShotFormat = SDL_PIXELFORMAT_RGBA32;

std::string SdlRenderer::screenshot(const Stage& stage, const std::string& file) {
    if (!renderer_) return "no renderer";
    render(stage);
    std::string error;
    SdlSurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, outputW_, outputH_, 32, kShotFormat));
    if (!shot ||
        SDL_RenderReadPixels(renderer_.get(), nullptr, kShotFormat, shot->pixels, shot->pitch) != 0)
        error = std::string("cannot read the screen: ") + SDL_GetError();
    present();
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    if (error.empty() && (windowW != outputW_ || windowH != outputH_)) {
        // A dense display: the picture is saved at the window's own size.
        SdlSurfacePtr small(SDL_CreateRGBSurfaceWithFormat(0, windowW, windowH, 32, kShotFormat));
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
