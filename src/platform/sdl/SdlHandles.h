#pragma once

#include <memory>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf names it so

namespace corvana {

// Owning handles of the SDL and font library objects: each frees its object with the
// library's own call when it goes.
struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
struct SdlTextureDeleter {
    void operator()(SDL_Texture* texture) const;
};
struct SdlRendererDeleter {
    void operator()(SDL_Renderer* renderer) const;
};
struct TtfFontDeleter {
    void operator()(TTF_Font* font) const;
};

using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;
using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlRendererDeleter>;
using TtfFontPtr = std::unique_ptr<TTF_Font, TtfFontDeleter>;

}  // namespace corvana
