// Game 48's expanding action on the page's reel elements, on virtual time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BookFixture.h"
#include "games/book/ExpansionShow.h"
#include "platform/DisplayObject.h"
#include "shell/IntervalsHolder.h"

namespace corvana::test {
namespace {

// One drawn result and the bet it is played at. The pairs in `at` name different reels, so their
// number is both how many reels expand and, less one, the pay table column.
struct ExpansionCase {
    const char* name;
    int symbol;
    // Reels 0..4 showing the symbol, and its row there.
    std::vector<std::pair<int, int>> at;
    int lines;
    int betPerLine;
};

// A result with `symbol` only where the case puts it; the other positions cycle
// through symbols that differ from it.
BookSlots slotsOf(const ExpansionCase& c) {
    BookSlots slots{};
    // Positions run down each reel, three to a reel, so reel 2 row 1 is position 7. Offsets 1 to 7
    // modulo 9 cannot land on the case's symbol: for symbol 8 the fillers are 0 to 6.
    for (int p = 0; p < 15; ++p) slots[p] = (c.symbol + 1 + p % 7) % 9;
    for (int p = 0; p < 15; ++p)
        if (slots[p] == c.symbol) slots[p] = (c.symbol + 8) % 9;
    for (auto [reel, row] : c.at) slots[3 * reel + row] = c.symbol;
    return slots;
}

class ExpansionShowTest : public BookFixture, public ::testing::WithParamInterface<ExpansionCase> {
protected:
    // What the hooks were told, in call order; paidAt[i] is the loop time at which paid[i]
    // arrived.
    struct Seen {
        std::vector<TimeMs> paidAt;
        std::vector<int> paid;
        std::vector<int> shown;
        std::vector<int> removed;
        int finished = 0;
    };

    // The lambdas hold references to game and seen and a pointer to the fixture, so all three must
    // outlive the show that gets these hooks. elementAt undoes the 3 * reel + row numbering:
    // position 7 is reel 2, row 1.
    ExpansionShow::Hooks hooks(BookGame& game, Seen& seen) {
        return {.elementAt = [&game](int p) { return game.reels().elementAt(p / 3, p % 3); },
                .showIndicator = [&seen](int line) { seen.shown.push_back(line); },
                .removeIndicator = [&seen](int line) { seen.removed.push_back(line); },
                .linePaid =
                    [this, &seen](int win) {
                        seen.paid.push_back(win);
                        seen.paidAt.push_back(loop.now());
                    },
                .finished = [&seen] { ++seen.finished; }};
    }
};

INSTANTIATE_TEST_SUITE_P(
    Cases, ExpansionShowTest,
    ::testing::Values(ExpansionCase{"EightOnTwoReels", 8, {{0, 0}, {1, 1}}, 9, 1},
                      ExpansionCase{"ThreeOnThreeReelsOneLine", 3, {{0, 2}, {2, 0}, {4, 1}}, 1, 5},
                      ExpansionCase{
                          "FiveOnFiveReels", 5, {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 0}}, 5, 2},
                      ExpansionCase{"ZeroOnTwoReelsPaysNothing", 0, {{1, 0}, {3, 2}}, 9, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// For eights on two reels at nine lines, given a nonzero pay entry: four fills run at 0, 400, 800
// and 1200 ms, the lines pay from 1600 to 4000 ms, 300 ms apart, and start returns 1600 + 3000 =
// 4600.
TEST_P(ExpansionShowTest, FillsTheReelsThenPaysEachLineOnItsOwnStep) {
    const ExpansionCase& c = GetParam();
    BookProperties& record = recordOf(48);
    const BookSlots slots = slotsOf(c);
    record.slots = slots;
    BookGame& game = open(48);
    loop.advance(100);
    // Forgets what opening the page played, so the counts below belong to the show.
    audio.clear();

    const ExpandingSymbolAction action(game.math(), slots, c.symbol, c.lines, c.betPerLine);
    const int entry = game.math().tables().payTable[c.symbol][static_cast<int>(c.at.size()) - 1];
    IntervalsHolder timers;
    Seen seen;
    ExpansionShow show(timers, "VesperinBonusWinAction", hooks(game, seen));
    const TimeMs start = loop.now();
    const int duration = show.start(action, slots);

    // An action without a pay is not shown: start returns 0 and finished is not called, so a
    // caller has to go by the returned duration rather than wait for the hook.
    if (entry == 0) {
        EXPECT_EQ(duration, 0);
        EXPECT_FALSE(show.running());
        loop.advance(10000);
        EXPECT_TRUE(seen.paid.empty());
        EXPECT_EQ(seen.finished, 0);
        EXPECT_EQ(audio.startCount(ExpansionShow::fillSound), 0);
        return;
    }
    // The symbol stands once on each of its reels, which leaves two positions there to fill.
    const int fills = 2 * static_cast<int>(c.at.size());
    EXPECT_EQ(duration, 400 * fills + 300 * (c.lines + 1));
    // The first fill at once, each further one 400 ms later.
    EXPECT_EQ(audio.startCount(ExpansionShow::fillSound), 1);
    // Stops right at the last fill, 400 ms short of the first line's pay.
    loop.advance(400 * (fills - 1));
    EXPECT_EQ(audio.startCount(ExpansionShow::fillSound), fills);
    EXPECT_TRUE(seen.paid.empty()) << "no line pays before the reels are filled";
    loop.advance(duration);

    EXPECT_FALSE(show.running());
    EXPECT_EQ(seen.finished, 1);
    // With its reels full, the symbol lies on every line whatever the line's shape, so the lines
    // all pay the same amount.
    EXPECT_EQ(seen.paid, std::vector<int>(c.lines, entry * c.betPerLine));
    ASSERT_EQ(static_cast<int>(seen.paidAt.size()), c.lines);
    for (int l = 0; l < c.lines; ++l)
        EXPECT_EQ(seen.paidAt[l] - start, 400 * fills + 300 * l) << "line " << l + 1;
    std::vector<int> lines;
    for (int l = 1; l <= c.lines; ++l) lines.push_back(l);
    EXPECT_EQ(seen.shown, lines);
    EXPECT_EQ(seen.removed, lines) << "each indicator goes at the next step, the last at the end";
    EXPECT_EQ(audio.startCount(ExpansionShow::lineSound), c.lines);
    EXPECT_TRUE(audio.isPlayingClip(ExpansionShow::backgroundSound));

    // Every position of the symbol's reels now shows it, expanded; the others are dimmed.
    for (int p = 0; p < 15; ++p) {
        DisplayObject* el = game.reels().elementAt(p / 3, p % 3);
        ASSERT_NE(el, nullptr);
        bool onReel = false;
        for (auto [reel, row] : c.at) onReel = onReel || reel == p / 3;
        if (onReel) {
            EXPECT_EQ(el->currentFrame(), c.symbol + 1) << "position " << p;
            EXPECT_EQ(el->childAt(0)->currentLabel(), "f4") << "position " << p;
        } else {
            EXPECT_EQ(el->childAt(0)->currentLabel(), "f2") << "position " << p;
        }
    }
    EXPECT_EQ(record.slots, slots) << "the record keeps the drawn symbols";
}

TEST_P(ExpansionShowTest, StoppingCancelsTheRemainingSteps) {
    const ExpansionCase& c = GetParam();
    BookGame& game = open(48);
    const BookSlots slots = slotsOf(c);
    const ExpandingSymbolAction action(game.math(), slots, c.symbol, c.lines, c.betPerLine);
    IntervalsHolder timers;
    Seen seen;
    ExpansionShow show(timers, "VesperinBonusWinAction", hooks(game, seen));
    show.start(action, slots);
    // After the first step, or at once for an action that is not shown.
    show.stop();
    // Outlasts the longest case, which needs 4000 + 1800 = 5800 ms, so a step left pending would
    // have run by now.
    loop.advance(20000);
    EXPECT_TRUE(seen.paid.empty());
    EXPECT_EQ(seen.finished, 0);
}

}  // namespace
}  // namespace corvana::test
