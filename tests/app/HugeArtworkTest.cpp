// Artwork that asks for pictures and letters far larger than the screen is
// drawn from rasters and fonts no larger than what can be shown.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/AssetRegistry.h"
#include "platform/Stage.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/TestPlatform.h"

namespace corvana {
namespace {

constexpr int kW = 640, kH = 360;

// A red square of 100 x 100 and a holder that scales it by `scale` once or
// twice over, with a text field scaled the same way.
std::string manifest(double scale) {
    const std::string s = std::to_string(scale);
    return R"({"svg": {"red": "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'><rect width='100' height='100' fill='#ff0000'/></svg>"},
      "classes": {
        "Square": {"width": 100, "height": 100, "picture": "red"},
        "Holder": {"width": 100, "height": 100, "children": [
          {"name": "square", "class": "Square", "scale": )" +
           s + R"(},
          {"name": "label", "text": {"size": 50, "width": 100, "height": 60}, "initial": "BIG",
           "scale": )" +
           s + R"(}]},
        "Twice": {"children": [{"name": "holder", "class": "Holder", "scale": )" +
           s + R"(}]}}})";
}

class HugeArtworkTest : public ::testing::TestWithParam<double> {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("test", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        registry_.loadManifestText(manifest(GetParam()), "huge.json");
        ASSERT_TRUE(registry_.problems().empty()) << registry_.problems().front();
        renderer_ =
            std::make_unique<SdlRenderer>(window_, registry_.library(), RendererChoice::Software);
        ASSERT_TRUE(renderer_->ok());
    }
    void TearDown() override {
        renderer_.reset();
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    Uint32 pixelAt(int x, int y) {
        Uint32 p = 0;
        const SDL_Rect at{x, y, 1, 1};
        EXPECT_EQ(
            SDL_RenderReadPixels(SDL_GetRenderer(window_), &at, SDL_PIXELFORMAT_ARGB8888, &p, 4), 0)
            << SDL_GetError();
        return p;
    }

    test::TestPlatform platform;  // captures the debug output
    AssetRegistry registry_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    Stage stage_{kW, kH};
};

TEST_P(HugeArtworkTest, PicturesAndTextsLargerThanTheScreenAreDrawnFromBoundedRasters) {
    for (const char* top : {"Holder", "Twice"}) {
        stage_.addChild(registry_.create(top, top));
        renderer_->draw(stage_);
        EXPECT_EQ(pixelAt(kW / 2, kH / 2) & 0xFFFFFF, 0xFF0000u) << top << ": the square fills it";
        stage_.removeChild(stage_.child(top));
    }
    // Each raster is at most twice the output's longer side square.
    const std::size_t longest = 2 * kW;
    EXPECT_GT(renderer_->rastersMade(), 0u);
    EXPECT_LE(renderer_->cachedPictureBytes(), renderer_->rastersMade() * longest * longest * 4);
    int capped = 0;
    for (const auto& l : platform.debugLines)
        capped += l.find("picture \"red\"") != std::string::npos &&
                  l.find("is rasterised at " + std::to_string(longest) + "x" +
                         std::to_string(longest)) != std::string::npos;
    EXPECT_EQ(capped, 1) << "said once, with the size it was drawn at";
}

// 1000 is the largest scale a manifest may give a child; twice over it is a
// million, beyond what a float keeps exactly.
INSTANTIATE_TEST_SUITE_P(Scales, HugeArtworkTest, ::testing::Values(40.0, 1000.0));

}  // namespace
}  // namespace corvana
