#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/ArtDef.h"
#include "platform/DisplayObject.h"
#include "platform/Stage.h"
#include "platform/sdl/SdlRenderer.h"

namespace corvana {
namespace {

// A solid backdrop several times the output's size, as a window of any shape
// would need, drawn on a large output at places that show each of its
// corners and its middle: every output pixel it covers is its colour (the
// part kept follows it as it moves), and what is kept stays near the size of
// the output rather than of the picture.
struct Place {
    const char* what;
    double x, y;
};

TEST(PicturePart, ABackdropLargerThanTheOutputKeepsOnlyWhatItShows) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    constexpr int kW = 1920, kH = 1080, kPictureW = 3600, kPictureH = 3000;
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        ArtLibrary library;
        library.svgs["blue"] =
            "<svg xmlns='http://www.w3.org/2000/svg' width='3600' height='3000' viewBox='0 0 3600 "
            "3000'><rect width='3600' height='3000' fill='#0000ff'/></svg>";
        auto def = std::make_shared<ClassDef>();
        def->name = "Blue";
        def->width = kPictureW;
        def->height = kPictureH;
        def->frames.push_back({{PictureDef{"blue", 0, 0, kPictureW, kPictureH}}, {}});
        SdlRenderer renderer(window, library, RendererChoice::Software);
        ASSERT_TRUE(renderer.ok());
        Stage stage(kW, kH);
        auto blue = std::make_shared<DisplayObject>("blue", def);
        stage.addChild(blue);

        for (const Place p :
             {Place{"top left corner", 300.5, 200.25}, Place{"middle", -800.3, -900.6},
              Place{"bottom right corner", -1680.7, -1920.2},
              Place{"a step along", -1550.2, -1790.9}}) {
            SCOPED_TRACE(p.what);
            blue->setPosition(p.x, p.y);
            renderer.draw(stage);
            std::vector<std::uint32_t> pixels;
            ASSERT_TRUE(renderer.readFrame(pixels));
            const int left = std::max(0, static_cast<int>(p.x) + 2);
            const int top = std::max(0, static_cast<int>(p.y) + 2);
            const int right = std::min(kW, static_cast<int>(p.x + kPictureW) - 2);
            const int bottom = std::min(kH, static_cast<int>(p.y + kPictureH) - 2);
            ASSERT_LT(left, right);
            ASSERT_LT(top, bottom);
            int wrong = 0;
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x)
                    if ((pixels[static_cast<std::size_t>(y) * kW + x] & 0xFFFFFF) != 0x0000FF)
                        ++wrong;
            EXPECT_EQ(wrong, 0) << "pixels the backdrop covers show something else";
            // A tile's worth around the output, not the picture's 43 MB.
            EXPECT_LE(renderer.cachedPictureBytes(), std::size_t{kW + 256} * (kH + 256) * 4 * 4);
        }
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace corvana
