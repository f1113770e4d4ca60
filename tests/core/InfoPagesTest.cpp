/*
 * Drives InfoPages through opening, paging both ways and closing, once with one element whose
 * frames are the pages and once with a class per page that slides in. The fixture's hooks append a
 * word for each call to told, and the control button listener appends indices to sent, so a test
 * compares whole sequences and a missing, extra or misplaced call fails it. Sliding needs loop
 * time, so the second test advances the loop before it looks for a page at rest.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "games/core/InfoPages.h"
#include "shell/InputInterface.h"
#include "shell/IntervalsHolder.h"
#include "support/MaskIndices.h"
#include "support/TestPlatform.h"

namespace corvana::test {
namespace {

// The info pages in both forms on the real artwork, with what their hooks were told.
class InfoPagesTest : public PlatformFixture {
protected:
    IntervalsHolder timers;
    InputInterface input{tenButtons(), 1000};
    DisplayPtr layer = std::make_shared<DisplayObject>("info_layer_mc");
    std::vector<std::string> told;
    std::vector<int> sent;

    InfoPagesTest() {
        stage.addChild(layer);
        input.setCtrlBtnsEnabled(std::vector<int>(20, 1));
        // The listener only records the index and turns no page, so a tap leaves the page number
        // as it was.
        input.ctrlInputListener = [this](int index) { sent.push_back(index); };
    }
    // The lambdas capture this, so the hooks must not outlive the fixture. Page numbers reach fill
    // counted from 1.
    InfoPages::Hooks hooks() {
        return {.fill = [this](int page,
                               DisplayObject&) { told.push_back("fill " + std::to_string(page)); },
                .opening = [this] { told.push_back("opening"); },
                .sliding = [this] { told.push_back("sliding"); },
                .shown = [this] { told.push_back("shown"); },
                .closed = [this] { told.push_back("closed"); }};
    }
};

TEST_F(InfoPagesTest, FramesOfOneElementPageBothWaysAndCloseAtEitherEnd) {
    InfoPages pages(input, timers,
                    {.infoPagesClass = {"KalimboInfo"},
                     .instanceNames = {"info"},
                     .sound = "SoundKOpenCard",
                     .form = InfoPages::Form::FramesOfOne,
                     .otherSounds = InfoPages::OtherSounds::Playing,
                     .buttons = {{"button_left_mc", 2}, {"button_right_mc", 6}}},
                    hooks());
    pages.openInfoPages(*layer);
    // No "sliding" here and no loop time needed: in this form the page is filled and shown before
    // openInfoPages returns.
    EXPECT_EQ(told, (std::vector<std::string>{"opening", "fill 1", "shown"}));
    ASSERT_NE(pages.pageElement(), nullptr);
    EXPECT_EQ(layer->numChildren(), 1u);
    EXPECT_EQ(pages.infoPageCount(), 5) << "the element's frames";

    told.clear();
    // Page 1 is open already, so four steps reach page 5; a fifth would close the pages.
    for (int page = 2; page <= 5; ++page) pages.nextInfoPage();
    EXPECT_EQ(pages.infoPageNum(), 5);
    EXPECT_EQ(pages.pageElement()->currentFrame(), 5);
    EXPECT_EQ(told, (std::vector<std::string>{"fill 2", "fill 3", "fill 4", "fill 5"}))
        << "paging keeps the status";
    pages.previousInfoPage();
    EXPECT_EQ(pages.infoPageNum(), 4);

    tap(*pages.pageElement()->find("button_right_mc"));
    tap(*pages.pageElement()->find("button_left_mc"));
    EXPECT_EQ(sent, (std::vector<int>{6, 2})) << "the buttons send their indices";

    told.clear();
    // Still on page 4 after the taps: the first step fills page 5, the second finds no page left
    // and closes.
    pages.nextInfoPage();
    pages.nextInfoPage();
    EXPECT_EQ(told, (std::vector<std::string>{"fill 5", "closed"})) << "on from the last closes";
    EXPECT_EQ(pages.pageElement(), nullptr);
    EXPECT_EQ(layer->numChildren(), 0u);
    EXPECT_EQ(pages.infoPageCount(), 0);

    // The same object can be opened again after a close and starts at page 1 again, so a single
    // step back closes it.
    pages.openInfoPages(*layer);
    told.clear();
    pages.previousInfoPage();
    EXPECT_EQ(told, std::vector<std::string>{"closed"}) << "back from the first closes";
    EXPECT_EQ(pages.infoPageNum(), 0);
}

TEST_F(InfoPagesTest, SlidingClassesCoverTheOneBeforeAndBlockWhileTheySlide) {
    InfoPages pages(input, timers,
                    {.infoPagesClass = {"VesperinPayTable", "VesperinInfo"},
                     .instanceNames = {"PayTable", "Info"},
                     .timerName = "VesperinInfoPageAnimation",
                     .block = "showPayTable",
                     .sound = "SoundInfo"},
                    hooks());
    pages.openInfoPages(*layer);
    // The fill comes after the slide has begun, and "shown" is still absent because it waits for
    // the slide's end.
    EXPECT_EQ(told, (std::vector<std::string>{"opening", "sliding", "fill 1"}));
    EXPECT_EQ(input.blockingNames().count("showPayTable"), 1u);
    EXPECT_LT(pages.pageElement()->y(), 0) << "it starts above its place";
    loop.advance(12 * 20);
    EXPECT_EQ(pages.pageElement()->y(), 0);
    EXPECT_EQ(input.blockingNames().count("showPayTable"), 0u);
    EXPECT_EQ(told.back(), "shown");

    told.clear();
    pages.nextInfoPage();
    loop.advance(12 * 20);
    EXPECT_EQ(told, (std::vector<std::string>{"sliding", "fill 2", "shown"}));
    ASSERT_EQ(layer->numChildren(), 2u);
    EXPECT_EQ(layer->childAt(0)->name(), "PayTable") << "the first page stays beneath";
    EXPECT_EQ(layer->childAt(0)->y(), 0);
    EXPECT_EQ(layer->childAt(1)->name(), "Info");

    // Two classes make two pages, so this step closes at once, without loop time, and takes both
    // elements off the layer.
    pages.nextInfoPage();
    EXPECT_EQ(told.back(), "closed");
    EXPECT_EQ(layer->numChildren(), 0u);
    EXPECT_EQ(pages.infoPageNum(), 0);
}

}  // namespace
}  // namespace corvana::test
