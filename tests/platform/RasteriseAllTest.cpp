#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestPlatform.h"

namespace corvana {
namespace {

bool hasShapes(const std::string& doc) {
    for (const char* tag :
         {"<path", "<rect", "<circle", "<ellipse", "<line", "<polyline", "<polygon"})
        if (doc.find(tag) != std::string::npos) return true;
    return false;
}

// Every picture of the real artwork goes through the rasteriser the game
// uses. One that does not load, or whose shapes come out as nothing but
// transparent pixels, would be a hole on the screen. (A document without
// any shape is a deliberate blank.)
TEST(RasteriseAll, EveryPictureOfTheArtworkRasterisesToVisiblePixels) {
    const auto& svgs = test::sharedAssets().library().svgs;
    ASSERT_FALSE(svgs.empty());
    std::vector<std::string> failed;
    for (const auto& [key, doc] : svgs) {
        SDL_RWops* rw = SDL_RWFromConstMem(doc.data(), static_cast<int>(doc.size()));
        ASSERT_NE(rw, nullptr);
        // A small size keeps the run short; parsing is the same at any size.
        SDL_Surface* loaded = IMG_LoadSizedSVG_RW(rw, 192, 0);
        SDL_RWclose(rw);
        if (!loaded) {
            failed.push_back(key + ": " + SDL_GetError());
            continue;
        }
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(s, nullptr);
        bool any = false;
        for (int y = 0; y < s->h && !any; ++y) {
            const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < s->w && !any; ++x) any = row[x * 4 + 3] != 0;
        }
        if (s->w == 0 || s->h == 0 || (!any && hasShapes(doc)))
            failed.push_back(key + ": nothing visible");
        SDL_FreeSurface(s);
    }
    for (const auto& f : failed) ADD_FAILURE() << f;
}

// The rasteriser silently drops what it does not know; these would vanish.
TEST(RasteriseAll, PicturesUseOnlyWhatTheRasteriserDraws) {
    const std::vector<std::string> unsupported{"<text",  "<filter", "<mask",          "<clipPath",
                                               "<style", "<image",  "<foreignObject", "<use"};
    for (const auto& [key, doc] : test::sharedAssets().library().svgs)
        for (const auto& tag : unsupported)
            EXPECT_EQ(doc.find(tag), std::string::npos) << key << " uses " << tag << ">";
}

}  // namespace
}  // namespace corvana
