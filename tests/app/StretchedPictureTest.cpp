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

// A solid picture wider and taller than one tile, drawn stretched (its box
// is taller than the drawing's own shape, so its raster is stretched to the
// box) at positions and scales that fall between pixels: every pixel inside
// it is the picture's, none the black below it.
struct Placement {
    double x, y, scale;
};

TEST(StretchedPicture, TilesOfAStretchedPictureLeaveNoSeam) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    constexpr int kW = 1920, kH = 1080;
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        ArtLibrary library;
        library.svgs["red"] =
            "<svg xmlns='http://www.w3.org/2000/svg' width='700' height='300' viewBox='0 0 700 "
            "300'><rect width='700' height='300' fill='#ff0000'/></svg>";
        auto def = std::make_shared<ClassDef>();
        def->name = "Red";
        def->width = 700;
        def->height = 350;
        def->frames.push_back({{PictureDef{"red", 0, 0, 700, 350}}, {}});
        SdlRenderer renderer(window, library, RendererChoice::Software);
        ASSERT_TRUE(renderer.ok());

        for (const Placement p : {Placement{10.3, 20.6, 1.0}, Placement{101.5, 7.25, 0.9375},
                                  Placement{3.7, 11.1, 1.61}, Placement{250.45, 300.2, 2.3}}) {
            SCOPED_TRACE(std::to_string(p.scale) + " at " + std::to_string(p.x));
            Stage stage(kW, kH);
            auto red = std::make_shared<DisplayObject>("red", def);
            red->setPosition(p.x, p.y);
            red->setScale(p.scale);
            stage.addChild(red);
            renderer.draw(stage);
            std::vector<std::uint32_t> pixels;
            ASSERT_TRUE(renderer.readFrame(pixels));
            // The inside, one pixel in from each edge (the edges may blend).
            const int left = static_cast<int>(p.x) + 2, top = static_cast<int>(p.y) + 2;
            const int right = static_cast<int>(p.x + 700 * p.scale) - 2;
            const int bottom = static_cast<int>(p.y + 350 * p.scale) - 2;
            int seams = 0;
            for (int y = top; y < bottom && y < kH; ++y)
                for (int x = left; x < right && x < kW; ++x) {
                    const std::uint32_t c = pixels[static_cast<std::size_t>(y) * kW + x];
                    if (((c >> 16) & 0xFF) < 200 || ((c >> 8) & 0xFF) > 60) ++seams;
                }
            EXPECT_EQ(seams, 0) << "pixels of what lies below show through the picture";
        }
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace corvana
