// Artwork that asks for pictures and letters far larger than the screen is
// drawn from rasters and fonts no larger than what can be shown; texts of any
// length stay in boxes made for them.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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

// A hidden window of kW x kH drawing the artwork of one manifest.
class DrawnArtwork {
protected:
    void open(const std::string& json) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("test", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        registry_.loadManifestText(json, "art.json");
        ASSERT_TRUE(registry_.problems().empty()) << registry_.problems().front();
        renderer_ =
            std::make_unique<SdlRenderer>(window_, registry_.library(), RendererChoice::Software);
        ASSERT_TRUE(renderer_->ok());
    }
    void close() {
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

class HugeArtworkTest : public DrawnArtwork, public ::testing::TestWithParam<double> {
protected:
    void SetUp() override { open(manifest(GetParam())); }
    void TearDown() override { close(); }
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

// Text fields of 400 x 150 at 28 pixels, one on many lines and one on a single
// line, with white letters on a black screen.
struct TextCase {
    const char* label;
    bool multiline;
    const char* fit;
    std::size_t words;  // "Wide123 " repeated
    bool staysInBox;
};

class LongTextTest : public DrawnArtwork, public ::testing::TestWithParam<TextCase> {
protected:
    static constexpr int kBoxX = 100, kBoxY = 50, kBoxW = 400, kBoxH = 150;
    void SetUp() override {
        const TextCase& c = GetParam();
        open(std::string(R"({"classes": {"Box": {"children": [{"name": "t", "x": )") +
             std::to_string(kBoxX) + ", \"y\": " + std::to_string(kBoxY) +
             R"(, "text": {"width": )" + std::to_string(kBoxW) + ", \"height\": " +
             std::to_string(kBoxH) + R"(, "size": 28, "align": "center", "multiline": )" +
             (c.multiline ? "true" : "false") + R"(, "fit": ")" + c.fit + R"("}}]}}})");
    }
    void TearDown() override { close(); }
};

// A wrapped text shrinks only where the artwork asks; a single line always fits its width.
TEST_P(LongTextTest, ShrinksIntoItsBoxWhereTheArtworkAsksAndOnOneLineAlways) {
    const TextCase& c = GetParam();
    std::string text;
    for (std::size_t i = 0; i < c.words; ++i) text += "Wide" + std::to_string(100 + i % 900) + " ";
    stage_.addChild(registry_.create("Box", "box"));
    stage_.child("box")->child("t")->setText(text);
    renderer_->draw(stage_);
    std::vector<std::uint32_t> pixels;
    ASSERT_TRUE(renderer_->readFrame(pixels));
    int x0 = kW, y0 = kH, x1 = -1, y1 = -1;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (pixels[static_cast<std::size_t>(y) * kW + x] & 0xFFFFFF) {
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    ASSERT_GE(x1, 0) << c.label << ": the text is drawn";
    const bool inside = x0 >= kBoxX && y0 >= kBoxY && x1 < kBoxX + kBoxW && y1 < kBoxY + kBoxH;
    EXPECT_EQ(inside, c.staysInBox)
        << c.label << ": letters from " << x0 << "," << y0 << " to " << x1 << "," << y1;
}

const TextCase kTexts[] = {
    {"short text at its own size", true, "shrink", 3, true},
    {"a thousand characters wrapped and shrunk", true, "shrink", 125, true},
    {"a long line shrunk", false, "shrink", 8, true},
    {"a thousand characters overflowing", true, "overflow", 125, false},
    {"a long line not marked to shrink", false, "overflow", 8, true},
};
INSTANTIATE_TEST_SUITE_P(Texts, LongTextTest, ::testing::ValuesIn(kTexts), [](const auto& info) {
    std::string n = info.param.label;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

}  // namespace
}  // namespace corvana
