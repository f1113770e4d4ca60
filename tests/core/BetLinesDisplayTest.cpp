/*
 * Checks how a BetLinesDisplay turns line and bet figures into what a page's artwork shows. Two
 * configurations feed the tests: one keeps its line elements in a layer and switches their
 * visibility, the other creates elements as they come on and removes them as they go off. A test
 * creates a page, builds a display over it, calls the show and hide methods in turn, and reads the
 * result back from shown() and from the artwork. The calls build on one another, so moving a step
 * changes what the later expectations must be.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/core/BetLinesDisplay.h"
#include "platform/AssetRegistry.h"
#include "shell/ArtLookup.h"
#include "support/TestPlatform.h"

namespace corvana::test {
namespace {

using D = BetLinesDisplay;

// Lines kept in a layer (hidden while off) with the artwork's own line numbers, on the
// nine-line page's artwork.
D::Config keptLines() {
    // The position in .lines is the set number passed to shown(): 0 is the play lines, 1 the win
    // lines, 2 the numbers. The first two share a layer, so their order here also decides the
    // child order that the test indexes.
    return {
        .texts = {{"bet_line_txt", D::Figure::BetPerLine}, {"total_bet_txt", D::Figure::TotalBet}},
        .lines = {{.shows = D::Shows::PlayLines,
                   .kind = D::Kind::Kept,
                   .layer = "lines_layer_mc",
                   .artClass = "KorvelLines",
                   .name = "play_line_",
                   .firstState = 10,
                   .pointer = D::Pointer::PassesThrough},
                  {.shows = D::Shows::WinLines,
                   .kind = D::Kind::Kept,
                   .layer = "lines_layer_mc",
                   .artClass = "KorvelLines",
                   .name = "win_line_"},
                  {.shows = D::Shows::PlayLines,
                   .kind = D::Kind::Artwork,
                   .layer = "lines_nums_mc",
                   .name = "num_",
                   .suffix = "_mc"}}};
}

// Lines made when shown, one element for played and winning lines, and bet labels, on
// the book page's artwork.
D::Config madeLines() {
    // Set 0 serves played and winning lines alike, so a line that is both has one element, and
    // hiding it as a win line takes it away as a played line too.
    return {.texts = {{"bet_line_txt", D::Figure::BetPerLine},
                      {"lines_bet_txt", D::Figure::Lines},
                      {"total_bet_txt", D::Figure::TotalBet}},
            .lines = {{.shows = D::Shows::PlayAndWinLines,
                       .kind = D::Kind::Made,
                       .layer = "lines_win_mc",
                       .artClass = "CommonGameLines",
                       .name = "line_",
                       .inner = "line_mc"},
                      {.shows = D::Shows::LineBets,
                       .kind = D::Kind::Made,
                       .layer = "lines_bet_mc",
                       .artClass = "CommonGameLinesBet",
                       .name = "bet_",
                       .betTexts = {"left_txt", "right_txt"}}}};
}

class BetLinesDisplayTest : public PlatformFixture {
protected:
    DisplayPtr page(const char* pageClass) { return Platform::current().assets->create(pageClass); }
    // Probes 0 to 10, one past each end of the nine lines, so a line wrongly shown outside the
    // range would appear in the list.
    static std::vector<int> shownLines(const D& display, std::size_t set) {
        std::vector<int> lines;
        for (int l = 0; l <= 10; ++l)
            if (display.shown(set, l)) lines.push_back(l);
        return lines;
    }
    // Names come in child order, so comparing the list checks the order of the elements as well as
    // which exist.
    static std::vector<std::string> childNames(DisplayObject& layer) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < layer.numChildren(); ++i)
            names.push_back(layer.childAt(i)->name());
        return names;
    }
};

TEST_F(BetLinesDisplayTest, KeptLinesAreMadeOnceAndShownByVisibilityAndTheNumbersByState) {
    DisplayPtr view = page("KalimboGame");
    D display(*view, keptLines());
    DisplayObject& layer = artElement(*view, "lines_layer_mc");
    // The constructor alone has made these: 2 kept sets x 9 lines = 18, before any show call.
    ASSERT_EQ(layer.numChildren(), 18u) << "nine play lines, then nine win lines";
    EXPECT_EQ(layer.childAt(0)->name(), "play_line_1");
    EXPECT_EQ(layer.childAt(0)->currentFrame(), 10);
    EXPECT_EQ(layer.childAt(9)->name(), "win_line_1");
    EXPECT_EQ(layer.childAt(9)->currentFrame(), 1);
    EXPECT_FALSE(layer.childAt(0)->mouseEnabled());

    display.showPlayLines(3);
    EXPECT_EQ(shownLines(display, 0), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(shownLines(display, 1), std::vector<int>{});
    EXPECT_EQ(shownLines(display, 2), (std::vector<int>{1, 2, 3}));
    DisplayObject& dark = artElement(*view, "lines_nums_mc/num_4_mc");
    EXPECT_EQ(dark.currentFrame(), dark.totalFrames());

    // Win lines add up; lines outside 1..9 change nothing.
    display.showWinLine(5);
    display.showWinLine(2);
    display.showWinLine(0);
    display.showWinLine(10);
    EXPECT_EQ(shownLines(display, 1), (std::vector<int>{2, 5}));
    EXPECT_EQ(shownLines(display, 0), (std::vector<int>{1, 2, 3})) << "the play lines stay";

    display.hideLines();
    for (std::size_t set = 0; set < 3; ++set)
        EXPECT_EQ(shownLines(display, set), std::vector<int>{});
    EXPECT_EQ(layer.numChildren(), 18u) << "kept lines are only hidden";

    // Total bet is lines x bet per line: 7 x 20 = 140.
    display.showBets(7, 20);
    EXPECT_EQ(artElement(*view, "bet_line_txt").text(), "20");
    EXPECT_EQ(artElement(*view, "total_bet_txt").text(), "140");
}

TEST_F(BetLinesDisplayTest, MadeLinesComeInLineOrderAndGoWhenOff) {
    DisplayPtr view = page("VesperinGame");
    D display(*view, madeLines());
    DisplayObject& indicators = artElement(*view, "lines_win_mc");
    DisplayObject& labels = artElement(*view, "lines_bet_mc");
    EXPECT_EQ(indicators.numChildren(), 0u) << "nothing is made before it shows";

    display.showBets(5, 20);
    EXPECT_EQ(artElement(*view, "bet_line_txt").text(), "20");
    EXPECT_EQ(artElement(*view, "lines_bet_txt").text(), "5");
    EXPECT_EQ(artElement(*view, "total_bet_txt").text(), "100");
    EXPECT_EQ(childNames(labels),
              (std::vector<std::string>{"bet_1", "bet_2", "bet_3", "bet_4", "bet_5"}));
    for (int n = 1; n <= 5; ++n) {
        DisplayObject& label = *labels.childAt(static_cast<std::size_t>(n - 1));
        EXPECT_EQ(label.currentFrame(), n);
        EXPECT_EQ(artElement(label, "left_txt").text(), "20");
        EXPECT_EQ(artElement(label, "right_txt").text(), "20");
    }
    EXPECT_EQ(indicators.numChildren(), 0u) << "the bets show no indicators";

    // A win line shows its run in the inner element; played lines all come again in order.
    display.showWinLine(4, 3);
    // The inner state is one past the run: a run of 3 gives frame 4. Frame 1 is left for a line
    // without a win.
    EXPECT_EQ(artElement(*indicators.childAt(0), "line_mc").currentFrame(), 4);
    display.showPlayLines(5);
    EXPECT_EQ(childNames(indicators),
              (std::vector<std::string>{"line_1", "line_2", "line_3", "line_4", "line_5"}));
    for (int n = 1; n <= 5; ++n) {
        DisplayObject& indicator = *indicators.childAt(static_cast<std::size_t>(n - 1));
        EXPECT_EQ(indicator.currentFrame(), n);
        EXPECT_EQ(artElement(indicator, "line_mc").currentFrame(), 1);
    }

    display.hideWinLine(2);
    EXPECT_EQ(shownLines(display, 0), (std::vector<int>{1, 3, 4, 5}));
    display.hideLines();
    EXPECT_EQ(indicators.numChildren(), 0u);
    EXPECT_EQ(labels.numChildren(), 5u) << "the bet labels stay with the lines hidden";

    // Going from five lines to three must remove labels 4 and 5 and write the new bet into those
    // that remain.
    display.showBets(3, 2);
    EXPECT_EQ(childNames(labels), (std::vector<std::string>{"bet_1", "bet_2", "bet_3"}));
    EXPECT_EQ(artElement(*labels.childAt(2), "left_txt").text(), "2");
}

}  // namespace
}  // namespace corvana::test
