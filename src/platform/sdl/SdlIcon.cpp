#include "platform/sdl/SdlIcon.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/ArtDef.h"

namespace corvana {
namespace {

// The document drawn at size x size pixels; nullptr (SDL's error set) when it cannot be.
SDL_Surface* rasterise(const std::string& svg, int size) {
    if (svg.empty() || size <= 0) {
        SDL_SetError("no icon picture");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, size, size);
    SDL_RWclose(rw);
    // The loader keeps the picture's own proportions: a picture that is not
    // square would give a wrong-sized icon.
    if (surface && (surface->w != size || surface->h != size)) {
        SDL_SetError("the icon picture is %dx%d, not square", surface->w, surface->h);
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

}  // namespace

std::string SdlIcon::document(const ArtLibrary& library) {
    const auto def = library.classes.find(kClassName);
    if (def == library.classes.end() || def->second->frames.empty() ||
        def->second->frames.front().pictures.empty())
        return {};
    const auto doc = library.svgs.find(def->second->frames.front().pictures.front().svgKey);
    return doc == library.svgs.end() ? std::string() : doc->second;
}

std::string SdlIcon::writePng(const std::string& svg, int size, const std::string& file) {
    SDL_Surface* surface = rasterise(svg, size);
    if (!surface) return std::string("cannot draw the icon: ") + SDL_GetError();
    std::string error;
    if (IMG_SavePNG(surface, file.c_str()) != 0)
        error = "cannot write " + file + ": " + IMG_GetError();
    SDL_FreeSurface(surface);
    return error;
}

std::string SdlIcon::setOnWindow(SDL_Window* window, const std::string& svg) {
    SDL_Surface* surface = rasterise(svg, kWindowIconSize);
    if (!surface) return std::string("cannot draw the icon: ") + SDL_GetError();
    SDL_SetWindowIcon(window, surface);  // SDL keeps its own copy
    SDL_FreeSurface(surface);
    return {};
}

}  // namespace corvana
