/*
 * Gives the owning pointers their libraries' own free calls; a texture's handle must go before its
 * renderer's, because SDL_DestroyRenderer also destroys the renderer's textures.
 */
#include "platform/sdl/SdlHandles.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace corvana {

void SdlSurfaceDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}
void SdlTextureDeleter::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}
void SdlRendererDeleter::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}
void TtfFontDeleter::operator()(TTF_Font* font) const {
    TTF_CloseFont(font);
}

}  // namespace corvana
