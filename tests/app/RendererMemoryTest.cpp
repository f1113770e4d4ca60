#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdl/SdlRenderer.h"
#include "registry/StandardGames.h"
#include "shell/GameClient.h"
#include "support/TestPlatform.h"

namespace corvana {
namespace {

// Pictures are rasterised at their size on the screen at every window size,
// so what the renderer holds for a page grows with the window; a large
// window keeps only the parts of its backdrops that it shows, so it grows no
// faster than the window's pixels and stays within the cache's bound.
class RendererMemoryTest : public test::PlatformFixture {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    // Picture bytes held after drawing game 52 in a window of that size.
    std::size_t pictureBytes(int width, int height) {
        SDL_Window* window = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_HIDDEN);
        EXPECT_NE(window, nullptr) << SDL_GetError();
        if (!window) return 0;
        std::size_t bytes = 0;
        {
            SdlRenderer renderer(window, assets->library(), RendererChoice::Software);
            Stage page(width, height);
            GameClient host(
                width, height, std::nullopt, [](const std::string&) {}, 14400, standardGames());
            page.addChild(host.viewPtr());
            host.onAddedToDisplay();
            host.initGame(52);
            loop.runPending();
            renderer.draw(page);
            bytes = renderer.cachedPictureBytes();
            page.removeChild(&host.view());
        }
        SDL_DestroyWindow(window);
        return bytes;
    }
};

TEST_F(RendererMemoryTest, PicturesGrowNoFasterThanTheWindowsPixels) {
    const std::size_t small = pictureBytes(1280, 720);
    const std::size_t large = pictureBytes(2560, 1440);
    EXPECT_GT(large, small) << "pictures are rasterised at their size on the screen";
    EXPECT_LE(static_cast<double>(large), 4.0 * small) << "four times the pixels";
    EXPECT_LE(large, SdlRenderer::kPictureCacheBytes);
}

}  // namespace
}  // namespace corvana
