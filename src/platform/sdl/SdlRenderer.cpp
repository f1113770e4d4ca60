#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <cmath>
#include <vector>

#include "platform/ArtDef.h"
#include "platform/DebugLog.h"
#include "platform/DisplayObject.h"
#include "platform/Stage.h"

namespace corvana {
namespace {

constexpr const char* kFontRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The pixel size a picture is rasterised at: its size on the screen.
int pixels(double size) { return std::max(1, static_cast<int>(std::lround(size))); }

}  // namespace

SdlRenderer::SdlRenderer(SDL_Window* window, const ArtLibrary& library, bool software)
    : window_(window), library_(library) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // The software renderer draws into the window's own surface; without this
    // SDL may put a second, GL-backed renderer behind that surface.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const Uint32 flags = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    renderer_ = SDL_CreateRenderer(window, -1, flags);
    if (!renderer_ && !software) renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        debug::line(std::string("SdlRenderer: cannot create a renderer: ") + SDL_GetError());
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    name_ = info.name ? info.name : "";
    if (info.num_texture_formats > 0) opaqueFormat_ = info.texture_formats[0];
    if (software)
        if (SDL_Surface* target = SDL_GetWindowSurface(window)) opaqueFormat_ = target->format->format;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ttfReady_ = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ttfReady_) debug::line(std::string("SdlRenderer: no text: ") + TTF_GetError());
}

SdlRenderer::~SdlRenderer() {
    dropAll(pictures_);
    dropAll(texts_);
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

void SdlRenderer::dropAll(Cache& cache) {
    for (auto& [key, c] : cache.entries)
        for (auto& t : c.tiles) SDL_DestroyTexture(t.texture);
    cache.entries.clear();
    cache.order.clear();
}

bool SdlRenderer::drawIfChanged(const Stage& stage) {
    if (!renderer_) return false;
    if (!dirty_ && DisplayObject::revision() == lastRevision_) return false;
    draw(stage);
    return true;
}

void SdlRenderer::draw(const Stage& stage) {
    if (!renderer_) return;
    render(stage);
    present();
}

void SdlRenderer::present() {
    SDL_RenderPresent(renderer_);
    ++framesDrawn_;
}

void SdlRenderer::render(const Stage& stage) {
    lastRevision_ = DisplayObject::revision();
    dirty_ = false;
    ++frameStamp_;
    SDL_GetRendererOutputSize(renderer_, &outputW_, &outputH_);
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    // Stage units are logical window pixels; the drawable may be denser.
    const double density = windowW > 0 ? static_cast<double>(outputW_) / windowW : 1.0;
    density_ = density;
    rasteriseAhead(stage);
    for (const auto& child : stage.children())
        if (child->shown())
            drawElement(*child, child->x() * density, child->y() * density, child->scale() * density, nullptr);
    flush();
}

void SdlRenderer::queue(const Tile& tile, const SDL_Rect& exact, const SDL_FRect* stretched) {
    Command c;
    c.texture = tile.texture;
    if (stretched) {
        c.stretched = true;
        c.fdest = *stretched;
        c.dest = {static_cast<int>(std::floor(stretched->x)), static_cast<int>(std::floor(stretched->y)),
                  static_cast<int>(std::ceil(stretched->w)) + 1, static_cast<int>(std::ceil(stretched->h)) + 1};
    } else {
        c.dest = exact;
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(tile.texture, &mode);
        c.opaque = mode == SDL_BLENDMODE_NONE;
    }
    const SDL_Rect screen{0, 0, outputW_, outputH_};
    if (SDL_HasIntersection(&c.dest, &screen)) commands_.push_back(c);
}

void SdlRenderer::flush() {
    // Back to front would paint what later opaque tiles hide; walking from
    // the top down marks the screen cells opaque tiles cover and skips
    // everything below them. Cells only count when wholly covered.
    constexpr int cell = kCoverCell;
    const int cols = (outputW_ + cell - 1) / cell;
    const int rows = (outputH_ + cell - 1) / cell;
    covered_.assign(static_cast<std::size_t>(cols) * rows, 0);
    auto cellsOf = [&](const SDL_Rect& r, bool inner, int& c0, int& r0, int& c1, int& r1) {
        const int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
        const int x1 = std::min(outputW_, r.x + r.w), y1 = std::min(outputH_, r.y + r.h);
        if (inner) {  // cells lying wholly inside
            c0 = (x0 + cell - 1) / cell, r0 = (y0 + cell - 1) / cell;
            c1 = x1 == outputW_ ? cols : x1 / cell, r1 = y1 == outputH_ ? rows : y1 / cell;
        } else {  // cells touched at all
            c0 = x0 / cell, r0 = y0 / cell;
            c1 = (x1 + cell - 1) / cell, r1 = (y1 + cell - 1) / cell;
        }
    };
    for (auto it = commands_.rbegin(); it != commands_.rend(); ++it) {
        int c0, r0, c1, r1;
        cellsOf(it->dest, false, c0, r0, c1, r1);
        bool hidden = true;
        for (int r = r0; r < r1 && hidden; ++r)
            for (int c = c0; c < c1 && hidden; ++c) hidden = covered_[static_cast<std::size_t>(r) * cols + c] != 0;
        it->skip = hidden;
        if (!hidden && it->opaque) {
            cellsOf(it->dest, true, c0, r0, c1, r1);
            for (int r = r0; r < r1; ++r)
                for (int c = c0; c < c1; ++c) covered_[static_cast<std::size_t>(r) * cols + c] = 1;
        }
    }
    // Clearing is only needed where no opaque tile lands.
    if (std::find(covered_.begin(), covered_.end(), 0) != covered_.end()) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    for (const Command& c : commands_) {
        if (c.skip) continue;
        if (c.stretched)
            SDL_RenderCopyF(renderer_, c.texture, nullptr, &c.fdest);
        else
            SDL_RenderCopy(renderer_, c.texture, nullptr, &c.dest);
    }
    commands_.clear();
}

void SdlRenderer::rasteriseAhead(const Stage& stage) {
    std::vector<Wanted> wanted;
    for (const auto& child : stage.children())
        if (child->shown())
            drawElement(*child, child->x() * density_, child->y() * density_, child->scale() * density_, &wanted);
    if (wanted.empty()) return;
    // Threads only rasterise into surfaces; textures are made here, on the
    // renderer's thread.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t threads = std::min<std::size_t>({wanted.size(), cores, 8});
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < wanted.size(); i = next++)
            wanted[i].surface = rasterise(wanted[i].svgKey, wanted[i].width, wanted[i].height);
    };
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    for (Wanted& w : wanted) {
        if (!w.surface) {
            badPicture_[w.svgKey] = true;
            debug::line("SdlRenderer: cannot rasterise \"" + w.svgKey + "\": " + SDL_GetError());
            continue;
        }
        keepPicture(pictureKey(w.svgKey, w.width, w.height), w.surface);
    }
}

void SdlRenderer::drawElement(const DisplayObject& element, double ox, double oy, double scale,
                              std::vector<Wanted>* wanted) {
    if (scale <= 0) return;
    if (const ClassDef* def = element.classDef(); def && !def->frames.empty()) {
        const int index = std::clamp(element.currentFrame(), 1, static_cast<int>(def->frames.size())) - 1;
        const FrameDef& frame = def->frames[static_cast<std::size_t>(index)];
        for (const PictureDef& pic : frame.pictures) {
            const double w = (pic.width > 0 ? pic.width : def->width) * scale;
            const double h = (pic.height > 0 ? pic.height : def->height) * scale;
            SDL_FRect dest{static_cast<float>(ox + pic.x * scale), static_cast<float>(oy + pic.y * scale),
                           static_cast<float>(w), static_cast<float>(h)};
            // Off-screen pictures cost nothing.
            if (w < 0.5 || h < 0.5 || dest.x >= outputW_ || dest.y >= outputH_ || dest.x + dest.w <= 0 ||
                dest.y + dest.h <= 0)
                continue;
            const int pw = pixels(w), ph = pixels(h);
            if (wanted) {
                if (pictures_.entries.count(pictureKey(pic.svgKey, pw, ph)) || badPicture_.count(pic.svgKey) ||
                    !library_.svgs.count(pic.svgKey))
                    continue;
                const bool listed = std::any_of(wanted->begin(), wanted->end(), [&](const Wanted& x) {
                    return x.width == pw && x.height == ph && x.svgKey == pic.svgKey;
                });
                if (!listed) wanted->push_back({pic.svgKey, pw, ph, nullptr});
            } else if (Cached* tex = picture(pic.svgKey, pw, ph)) {
                blit(*tex, dest);
            }
        }
        if (!wanted)
            for (const StaticTextDef& t : frame.texts) drawText(t.text, t.style, t.x, t.y, ox, oy, scale);
    }
    if (element.isTextField() && !wanted) drawText(element.text(), *element.textStyle(), 0, 0, ox, oy, scale);
    for (const auto& child : element.children()) {
        if (!child->shown()) continue;
        drawElement(*child, ox + child->x() * scale, oy + child->y() * scale, scale * child->scale(), wanted);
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
    const float sx = dest.w / static_cast<float>(tex.width);
    const float sy = dest.h / static_cast<float>(tex.height);
    for (const Tile& t : tex.tiles) {
        const SDL_FRect at{dest.x + t.x * sx, dest.y + t.y * sy, t.w * sx, t.h * sy};
        queue(t, {}, &at);
    }
}

SdlRenderer::Cached* SdlRenderer::lookUp(Cache& cache, const std::string& key) {
    const auto it = cache.entries.find(key);
    if (it == cache.entries.end()) return nullptr;
    cache.order.splice(cache.order.begin(), cache.order, it->second.lru);
    it->second.usedInFrame = frameStamp_;
    return &it->second;
}

SdlRenderer::Cached* SdlRenderer::remember(Cache& cache, const std::string& key, std::vector<Tile> tiles,
                                           int w, int h) {
    cache.order.push_front(key);
    Cached c;
    c.width = w;
    c.height = h;
    for (const Tile& t : tiles) c.bytes += static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h) * 4;
    c.tiles = std::move(tiles);
    c.usedInFrame = frameStamp_;
    c.lru = cache.order.begin();
    return &(cache.entries[key] = std::move(c));
}

void SdlRenderer::trim(Cache& cache, std::size_t& bytes, std::size_t maxBytes, std::size_t maxEntries) {
    // Least recently used first; never what the frame being drawn uses.
    while ((bytes > maxBytes || cache.entries.size() > maxEntries) && !cache.order.empty()) {
        const std::string key = cache.order.back();
        auto it = cache.entries.find(key);
        if (it->second.usedInFrame == frameStamp_) break;
        bytes -= it->second.bytes;
        for (auto& t : it->second.tiles) SDL_DestroyTexture(t.texture);
        cache.entries.erase(it);
        cache.order.pop_back();
    }
}

std::string SdlRenderer::pictureKey(const std::string& svgKey, int width, int height) {
    return svgKey + '@' + std::to_string(width) + 'x' + std::to_string(height);
}

SDL_Surface* SdlRenderer::rasterise(const std::string& svgKey, int width, int height) const {
    const auto doc = library_.svgs.find(svgKey);
    if (doc == library_.svgs.end()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(doc->second.data(), static_cast<int>(doc->second.size()));
    if (!rw) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return surface;
}

std::vector<SdlRenderer::Tile> SdlRenderer::makeTiles(SDL_Surface* rasterised) {
    std::vector<Tile> tiles;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rasterised, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return tiles;
    const bool whole = s->w * s->h < kTiledFrom;
    const int step = whole ? std::max(s->w, s->h) : kTileSize;
    for (int ty = 0; ty < s->h; ty += step) {
        for (int tx = 0; tx < s->w; tx += step) {
            const int tw = std::min(step, s->w - tx);
            const int th = std::min(step, s->h - ty);
            bool anyVisible = false, allOpaque = true;
            for (int y = ty; y < ty + th; ++y) {
                const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
                for (int x = tx; x < tx + tw; ++x) {
                    const Uint32 a = row[x] >> 24;
                    anyVisible |= a != 0;
                    allOpaque &= a == 255;
                }
            }
            if (!anyVisible) continue;
            const void* first = static_cast<const Uint8*>(s->pixels) + ty * s->pitch + tx * 4;
            SDL_Texture* texture = nullptr;
            if (allOpaque && opaqueFormat_ != 0 && opaqueFormat_ != SDL_PIXELFORMAT_ARGB8888) {
                // Convert once here rather than on every frame.
                std::vector<Uint32> converted(static_cast<std::size_t>(tw) * th);
                if (SDL_ConvertPixels(tw, th, SDL_PIXELFORMAT_ARGB8888, first, s->pitch, opaqueFormat_,
                                      converted.data(), tw * 4) == 0) {
                    texture = SDL_CreateTexture(renderer_, opaqueFormat_, SDL_TEXTUREACCESS_STATIC, tw, th);
                    if (texture) SDL_UpdateTexture(texture, nullptr, converted.data(), tw * 4);
                }
            }
            if (!texture) {
                texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tw, th);
                if (texture) SDL_UpdateTexture(texture, nullptr, first, s->pitch);
            }
            if (!texture) continue;
            SDL_SetTextureBlendMode(texture, allOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            tiles.push_back({texture, tx, ty, tw, th});
        }
    }
    SDL_FreeSurface(s);
    return tiles;
}

void SdlRenderer::keepPicture(const std::string& key, SDL_Surface* surface) {
    const int w = surface->w, h = surface->h;
    std::vector<Tile> tiles = makeTiles(surface);
    SDL_FreeSurface(surface);
    ++rastersMade_;
    Cached* c = remember(pictures_, key, std::move(tiles), w, h);
    pictureBytes_ += c->bytes;
    trim(pictures_, pictureBytes_, kPictureCacheBytes, SIZE_MAX);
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
    SDL_Surface* surface = rasterise(svgKey, width, height);
    if (!surface) {
        badPicture_[svgKey] = true;
        debug::line("SdlRenderer: cannot rasterise \"" + svgKey + "\": " + SDL_GetError());
        return nullptr;
    }
    keepPicture(key, surface);
    return lookUp(pictures_, key);
}

TTF_Font* SdlRenderer::font(bool bold, int px) {
    if (!ttfReady_) return nullptr;
    const auto key = std::make_pair(bold, px);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (fonts_.size() > 48) {  // animated sizes: start over rather than grow
        for (auto& [k, f] : fonts_) TTF_CloseFont(f);
        fonts_.clear();
    }
    TTF_Font* f = TTF_OpenFont(bold ? kFontBold : kFontRegular, px);
    if (!f && !fontMissingReported_) {
        fontMissingReported_ = true;
        debug::line(std::string("SdlRenderer: cannot open DejaVu Sans: ") + TTF_GetError());
    }
    if (f) fonts_[key] = f;
    return f;
}

SdlRenderer::Cached* SdlRenderer::textTexture(const std::string& text, const TextStyle& style, int px,
                                              int wrapPx) {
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
    const SDL_Color colour{static_cast<Uint8>(style.colour >> 24), static_cast<Uint8>(style.colour >> 16),
                           static_cast<Uint8>(style.colour >> 8), 255};
    TTF_SetFontWrappedAlign(f, style.align == TextStyle::Align::Center  ? TTF_WRAPPED_ALIGN_CENTER
                               : style.align == TextStyle::Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                        : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, clean.c_str(), colour,
                                                          static_cast<Uint32>(std::max(0, wrapPx)));
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(style.colour & 0xFF));
    Cached* c = remember(texts_, key, {Tile{texture, 0, 0, w, h}}, w, h);
    textBytes_ += c->bytes;
    trim(texts_, textBytes_, SIZE_MAX, kTextCacheEntries);
    return lookUp(texts_, key);
}

void SdlRenderer::drawText(const std::string& text, const TextStyle& style, double boxX, double boxY,
                           double ox, double oy, double scale) {
    if (text.empty()) return;
    const int px = static_cast<int>(std::lround(style.fontSize * scale));
    if (px < 2) return;
    const double boxW = style.boxWidth * scale;
    const double boxH = style.boxHeight * scale;
    const int wrap = style.multiline ? std::max(1, static_cast<int>(boxW)) : 0;
    Cached* t = textTexture(text, style, px, wrap);
    if (!t) return;
    const double left = ox + boxX * scale;
    const double top = oy + boxY * scale;
    double x = left;
    if (style.align == TextStyle::Align::Center) x = left + (boxW - t->width) / 2;
    if (style.align == TextStyle::Align::Right) x = left + boxW - t->width;
    // One line stands in the middle of its box; a longer text starts at the top.
    const double y = t->height <= boxH ? top + (boxH - t->height) / 2 : top;
    const SDL_Rect dest{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), t->width, t->height};
    queue(t->tiles.front(), dest, nullptr);
}

std::string SdlRenderer::screenshot(const Stage& stage, const std::string& file) {
    if (!renderer_) return "no renderer";
    render(stage);
    std::string error;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, outputW_, outputH_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0)
        error = std::string("cannot read the screen: ") + SDL_GetError();
    present();
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    if (error.empty() && (windowW != outputW_ || windowH != outputH_)) {
        // A dense display: the picture is saved at the window's own size.
        SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, windowW, windowH, 32, SDL_PIXELFORMAT_ARGB8888);
        if (small && SDL_BlitScaled(shot, nullptr, small, nullptr) == 0) {
            SDL_FreeSurface(shot);
            shot = small;
        } else {
            if (small) SDL_FreeSurface(small);
            error = std::string("cannot scale the screenshot: ") + SDL_GetError();
        }
    }
    if (error.empty() && IMG_SavePNG(shot, file.c_str()) != 0)
        error = "cannot write " + file + ": " + IMG_GetError();
    if (shot) SDL_FreeSurface(shot);
    return error;
}

}  // namespace corvana
