/*
 * Checks where the client preloader stands on a display: first the bare placement arithmetic, then
 * an element built from the artwork. The arithmetic tests need no platform, while the others use
 * the fixture's stage, loop and assets. The artwork test takes its expected position from the same
 * place function that the table pins down with numbers, so a change to the formula has to be made
 * in the table first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "shell/ClientPreloader.h"
#include "support/TestPlatform.h"

namespace corvana {
namespace {

// Height, y and scale have no column, because the test derives them: the height is the display's,
// y is 0 and the scale is displayH / designH.
struct Fit {
    double designW, designH;
    int displayW, displayH;
    int width;  // floor(H x designW / designH)
    double x;   // -round((width - W) / 2)
};

TEST(ClientPreloaderPlace, FillsTheHeightAndCentresHorizontally) {
    // A negative x cuts both sides and a positive one leaves margins. For 1366x768 on 800x600 the
    // width is 600 x 1366 / 768 = 1067.19, cut to 1067; half the excess is 133.5, which rounds to
    // 134, so x is -134.
    const std::vector<Fit> cases{
        {1366, 768, 1366, 768, 1366, 0},     // design size
        {1366, 768, 1280, 720, 1280, 0},     // 1280.6 cut to 1280
        {1366, 768, 1920, 1080, 1920, 0},    // 1920.9 cut to 1920
        {1366, 768, 1024, 768, 1366, -171},  // wider than a 4:3 display: cut on both sides
        {1366, 768, 800, 600, 1067, -134},   // half a pixel rounds away from zero
        {1366, 768, 2560, 1080, 1920, 320},  // narrower than an ultra-wide display: centred
        {1366, 768, 640, 360, 640, 0},      {800, 600, 1280, 720, 960, 160},
        {1000, 500, 999, 1, 2, 499},  // tiny display height; -498.5 rounds to -499
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.designW << "x" << c.designH << " on " << c.displayW << "x" << c.displayH);
        const auto p = ClientPreloader::place(c.designW, c.designH, c.displayW, c.displayH);
        EXPECT_EQ(p.width, c.width);
        EXPECT_EQ(p.height, c.displayH);
        EXPECT_DOUBLE_EQ(p.x, c.x);
        EXPECT_DOUBLE_EQ(p.y, 0);
        EXPECT_DOUBLE_EQ(p.scale, c.displayH / c.designH);
    }
}

TEST(ClientPreloaderPlace, DegenerateSizesGiveNoPlacement) {
    // A height of 0 stands for no placement. A design height of 0 would otherwise be the divisor
    // of the scale.
    EXPECT_EQ(ClientPreloader::place(0, 768, 1280, 720).height, 0);
    EXPECT_EQ(ClientPreloader::place(1366, 0, 1280, 720).height, 0);
    EXPECT_EQ(ClientPreloader::place(1366, 768, 1280, 0).height, 0);
}

class ClientPreloaderTest : public test::PlatformFixture {};

TEST_F(ClientPreloaderTest, RealArtworkStandsWhereThePlacementSays) {
    ClientPreloader preloader(1024, 768);
    const DisplayObject& v = preloader.view();
    ASSERT_EQ(v.className(), "ClientPreloader");
    ASSERT_GT(v.boxWidth(), 0);
    // The box size comes from the loaded artwork, so this holds for whatever design size the art
    // has.
    const auto p = ClientPreloader::place(v.boxWidth(), v.boxHeight(), 1024, 768);
    EXPECT_DOUBLE_EQ(v.x(), p.x);
    EXPECT_DOUBLE_EQ(v.y(), 0);
    EXPECT_DOUBLE_EQ(v.scale(), p.scale);
    EXPECT_NEAR(v.boxHeight() * v.scale(), 768, 1e-9);

    // v still refers to the same element, so the new scale must replace the old one and not
    // multiply it.
    preloader.layout(1920, 1080);
    EXPECT_NEAR(v.boxHeight() * v.scale(), 1080, 1e-9);
}

TEST_F(ClientPreloaderTest, ShowsAndClearsTheStatusLine) {
    ClientPreloader preloader(1280, 720);
    EXPECT_EQ(preloader.status(), "");
    preloader.showStatus("Die Datenbank kann nicht geöffnet werden: Ü");
    EXPECT_EQ(preloader.view().findDeep(ClientPreloader::kStatusField)->text(),
              "Die Datenbank kann nicht geöffnet werden: Ü");
    preloader.showStatus("");
    EXPECT_EQ(preloader.status(), "");
}

TEST_F(ClientPreloaderTest, SpinnerTurnsWhileShown) {
    ClientPreloader preloader(1280, 720);
    stage.addChild(preloader.viewPtr());
    DisplayObject* spinner = preloader.view().findDeep("spinner_mc");
    ASSERT_NE(spinner, nullptr);
    // With a single frame the number could not change, and the check below would fail for the
    // wrong reason.
    ASSERT_GT(spinner->totalFrames(), 1);
    const int before = spinner->currentFrame();
    loop.advance(100);  // three display frames
    EXPECT_NE(spinner->currentFrame(), before);
    // At three frames per 100, this advance takes the spinner round about thirty times, well past
    // the end of its timeline.
    loop.advance(1000 * spinner->totalFrames());  // it loops, it never stops
    EXPECT_TRUE(spinner->isPlaying());
}

TEST_F(ClientPreloaderTest, WithoutArtworkItIsAnEmptyElementAndALine) {
    AssetRegistry empty;
    // The registry must be swapped and installed before the preloader is built, as the element is
    // made in the constructor.
    assets = &empty;
    install();
    ClientPreloader preloader(1280, 720);
    EXPECT_EQ(preloader.view().numChildren(), 0u);
    preloader.showStatus("x");  // no field: a line, no crash
    EXPECT_TRUE(debugContains("ClientPreloader"));
}

}  // namespace
}  // namespace corvana
