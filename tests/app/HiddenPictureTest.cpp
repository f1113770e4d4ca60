/*
 * Draws a red picture beneath a blue one with the software renderer and counts the rasters made,
 * to show that a picture fully covered by opaque pixels costs none. Each case gives the wall's
 * drawing and place; the test then checks the raster count and the pixels of the frame read back.
 */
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

// A red felt under a blue wall, both large: where the wall's opaque pixels
// cover every pixel of the felt, the felt is never rasterised; where any
// pixel of it shows, it is, and shows there.
constexpr int kW = 640, kH = 360;

// The viewBox equals the size in pixels, so one unit in `body` is one pixel of the unscaled
// picture.
std::string rectSvg(int w, int h, const std::string& body) {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) + "' height='" +
           std::to_string(h) + "' viewBox='0 0 " + std::to_string(w) + " " + std::to_string(h) +
           "'>" + body + "</svg>";
}

std::shared_ptr<ClassDef> pictureClass(const std::string& name, int w, int h) {
    auto def = std::make_shared<ClassDef>();
    def->name = name;
    def->width = w;
    def->height = h;
    def->frames.push_back(
        {{PictureDef{name, 0, 0, static_cast<double>(w), static_cast<double>(h)}}, {}});
    return def;
}

TEST(HiddenPicture, AFeltUnderAnOpaqueWallIsNeverRasterised) {
    // Has to be set before the video subsystem starts, because SDL picks its driver there.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    struct Case {
        const char* what;
        std::string wall;  // the wall's drawing, 400 x 300
        double wallX;      // the felt stands at 20.6, 10
        // 1 means the wall alone, 2 the wall and the felt.
        int rasters;       // pictures rasterised
        int redX, redY;    // a pixel that shows the felt (-1: none)
    };
    // The stripe lies between 140 and 160 in the wall's drawing, and the wall stands at y 10, so
    // it shows from 150 to 170 on screen and row 160 is in its middle. In the last case only a
    // strip one pixel wide at the felt's left edge is open, hence column 21.
    const std::vector<Case> cases{
        {"a solid wall at the felt's place", "<rect width='400' height='300' fill='#0000ff'/>",
         20.6, 1, -1, -1},
        {"a wall with a clear stripe",
         "<rect width='400' height='140' fill='#0000ff'/><rect y='160' width='400' height='140' "
         "fill='#0000ff'/>",
         20.6, 2, 200, 160},
        {"a solid wall a pixel to the right", "<rect width='400' height='300' fill='#0000ff'/>",
         21.6, 2, 21, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new library and renderer for each case, so that rasters of one case are not counted in
        // the next.
        ArtLibrary library;
        library.svgs["felt"] = rectSvg(400, 300, "<rect width='400' height='300' fill='#ff0000'/>");
        library.svgs["wall"] = rectSvg(400, 300, c.wall);
        SdlRenderer renderer(window, library, RendererChoice::Software);
        ASSERT_TRUE(renderer.ok());
        Stage stage(kW, kH);
        auto felt = std::make_shared<DisplayObject>("felt", pictureClass("felt", 400, 300));
        auto wall = std::make_shared<DisplayObject>("wall", pictureClass("wall", 400, 300));
        felt->setPosition(20.6, 10);
        wall->setPosition(c.wallX, 10);
        stage.addChild(felt);
        stage.addChild(wall);
        renderer.draw(stage);
        renderer.draw(stage);  // the same again: nothing more is made
        EXPECT_EQ(renderer.rastersMade(), static_cast<std::size_t>(c.rasters));
        std::vector<std::uint32_t> pixels;
        ASSERT_TRUE(renderer.readFrame(pixels));
        int red = 0;
        // The mask drops the alpha byte, leaving plain RGB to compare.
        for (const std::uint32_t p : pixels) red += (p & 0xFFFFFF) == 0xFF0000;
        if (c.redX < 0) {
            EXPECT_EQ(red, 0);
        } else {
            EXPECT_EQ(pixels[static_cast<std::size_t>(c.redY) * kW + c.redX] & 0xFFFFFF, 0xFF0000u)
                << "the felt shows where the wall leaves it open";
        }
    }
    // Each renderer has ended with its pass of the loop, before the window it draws to goes.
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace corvana
