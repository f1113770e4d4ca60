#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "games/core/ReelSet.h"
#include "games/nineline/NineLineReels.h"
#include "shell/IntervalsHolder.h"
#include "support/TestPlatform.h"

namespace corvana::test {
namespace {

// The reel set on the book games' geometry: half a row per tick, stop counters 1, 4, 7,
// 10, 13, and a six-step bounce of 36 units down and back.
ReelGeometry bookGeometry() {
    ReelGeometry g;
    g.scrollStepY = 50;
    g.stopScrollingArray = {1, 4, 7, 10, 13};
    g.scrollingReverseArray = {20, 12, 4, -4, -12, -20};
    return g;
}

// Fillers without chance: the smallest symbol (of ten) not avoided.
int smallestFiller(std::span<const int> avoid) {
    for (int s = 0; s < 10; ++s)
        if (std::find(avoid.begin(), avoid.end(), s) == avoid.end()) return s;
    return -1;
}

class ReelSetTest : public PlatformFixture {
protected:
    DisplayPtr layer = std::make_shared<DisplayObject>("slots_layer");
    IntervalsHolder timers;
    const std::array<int, 15> start{0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3, 4, 5};
    const std::array<int, 15> result{9, 8, 7, 6, 5, 4, 3, 2, 1, 9, 0, 4, 2, 6, 8};

    ReelSet::Config config(ReelGeometry geometry) {
        return {geometry, "KalimboSlot", "EndScrolling", "SoundStopSpin", smallestFiller};
    }
    // The ys of reel c's elements, in rising order.
    static std::vector<int> ys(const ReelSet& reels, int c) {
        std::vector<int> out;
        for (const auto& el : reels.reelElements(c)) out.push_back(static_cast<int>(el->y()));
        std::sort(out.begin(), out.end());
        return out;
    }
    // The symbols reel c shows, top to bottom.
    static std::vector<int> shown(const ReelSet& reels, int c) {
        std::vector<std::pair<double, int>> all;
        for (const auto& el : reels.reelElements(c))
            if (el->visible()) all.emplace_back(el->y(), el->currentFrame() - 1);
        std::sort(all.begin(), all.end());
        std::vector<int> out;
        for (const auto& [y, s] : all) out.push_back(s);
        return out;
    }
};

TEST_F(ReelSetTest, BuildShowsTheResultWithAFillerAbove) {
    ReelSet reels(*layer, timers, config(bookGeometry()));
    reels.initSlots(start);
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(ys(reels, c), (std::vector<int>{-100, 0, 100, 200}));
        for (int r = 0; r < 3; ++r) EXPECT_EQ(reels.symbolAt(c, r), start[3 * c + r]);
        EXPECT_EQ(reels.reelElements(c)[0]->x(), 114 * c);
        EXPECT_FALSE(reels.reelElements(c)[0]->visible()) << "the element above is hidden";
        // The hidden filler differs from the top and middle symbols.
        const int hidden = reels.reelElements(c)[0]->currentFrame() - 1;
        EXPECT_NE(hidden, start[3 * c]);
        EXPECT_NE(hidden, start[3 * c + 1]);
    }
    EXPECT_EQ(reels.symbolAt(5, 0), -1);
    EXPECT_EQ(reels.elementAt(0, 3), nullptr);
}

// The book games' timing: reel c stops scrolling on tick 13 + 6c, overshoots 36 units
// over three ticks, comes back over three more and rests; reel 4 ends the sequence on
// tick 43.
TEST_F(ReelSetTest, TheBookGeometryLandsReelByReel) {
    ReelSet reels(*layer, timers, config(bookGeometry()));
    reels.initSlots(start);
    int stoppedOnTick = 0;
    reels.startStopSequence(result, [&] { stoppedOnTick = static_cast<int>(loop.now() / 40); });
    const int overshoot[] = {20, 32, 36, 32, 20, 0};
    for (int tick = 1; tick <= 43; ++tick) {
        loop.advance(40);
        for (int c = 0; c < 5; ++c) {
            const int landed = 13 + 6 * c;
            const std::vector<int> y = ys(reels, c);
            if (tick >= landed && tick < landed + 6) {
                const int d = overshoot[tick - landed];
                EXPECT_EQ(y, (std::vector<int>{-100 + d, d, 100 + d, 200 + d}))
                    << "tick " << tick << " reel " << c;
            }
            if (tick >= landed + 5) {
                EXPECT_EQ(shown(reels, c),
                          (std::vector<int>{result[3 * c], result[3 * c + 1], result[3 * c + 2]}))
                    << "tick " << tick << " reel " << c;
            }
            const std::vector<int> s = shown(reels, c);
            EXPECT_EQ(std::set<int>(s.begin(), s.end()).size(), s.size())
                << "no symbol twice on a reel, tick " << tick << " reel " << c;
        }
        if (tick < 43) {
            EXPECT_TRUE(reels.running()) << tick;
            EXPECT_TRUE(timers.hasInterval("EndScrolling")) << tick;
        }
    }
    EXPECT_EQ(stoppedOnTick, 43);
    EXPECT_FALSE(reels.running());
    EXPECT_FALSE(timers.hasInterval("EndScrolling"));
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 3; ++r) EXPECT_EQ(reels.symbolAt(c, r), result[3 * c + r]);
}

// A result put on resting reels after a stop draws no filler and moves nothing: the rows
// show it, the element waiting above keeps its symbol, and the next stop sequence's first
// filler of each reel avoids that hidden symbol and the new top symbol standing below it
// (reel 0's, entering right before the result, also avoids the result's bottom symbol).
TEST_F(ReelSetTest, AResultShownAtRestDrawsNothing) {
    std::vector<std::vector<int>> asked;
    ReelSet::Config cfg = config(bookGeometry());
    cfg.filler = [&asked](std::span<const int> avoid) {
        asked.emplace_back(avoid.begin(), avoid.end());
        return smallestFiller(avoid);
    };
    ReelSet reels(*layer, timers, cfg);
    reels.initSlots(start);
    reels.startStopSequence(result, [] {});
    loop.advance(43 * 40);
    ASSERT_FALSE(reels.running());
    std::array<int, 5> hidden{};
    for (int c = 0; c < 5; ++c)
        for (const auto& el : reels.reelElements(c))
            if (el->y() == -100) hidden[c] = el->currentFrame() - 1;

    asked.clear();
    reels.showAtRest(start);
    EXPECT_TRUE(asked.empty()) << "no filler drawn";
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(ys(reels, c), (std::vector<int>{-100, 0, 100, 200})) << "reel " << c;
        for (int r = 0; r < 3; ++r) EXPECT_EQ(reels.symbolAt(c, r), start[3 * c + r]);
        for (const auto& el : reels.reelElements(c)) {
            if (el->y() != -100) continue;
            EXPECT_EQ(el->currentFrame() - 1, hidden[c]) << "reel " << c;
        }
    }

    reels.startStopSequence(result, [] {});
    loop.advance(3 * 40);  // every reel's bottom element has wrapped once
    ASSERT_EQ(asked.size(), 5u);
    for (int c = 0; c < 5; ++c) {
        ASSERT_GE(asked[c].size(), 2u);
        EXPECT_EQ(asked[c][0], hidden[c]) << "reel " << c;
        EXPECT_EQ(asked[c][1], start[3 * c]) << "reel " << c;
    }
}

// A reel with a landing sound plays it once, on the tick it comes to rest, and not the
// stop sound; the others play the stop sound when their top symbol enters.
TEST_F(ReelSetTest, LandingSoundsTakeThePlaceOfTheStopSound) {
    ReelSet reels(*layer, timers, config(bookGeometry()));
    reels.initSlots(start);
    reels.setLandingSounds({"SoundVSBonusSlot1", "", "SoundVSBonusSlot2", "", "SoundVSBonusSlot3"});
    reels.startStopSequence(result, [] {});
    const std::vector<std::pair<int, std::string>> landings = {{13, "SoundVSBonusSlot1"},
                                                               {19, "SoundStopSpin"},
                                                               {25, "SoundVSBonusSlot2"},
                                                               {31, "SoundStopSpin"},
                                                               {37, "SoundVSBonusSlot3"}};
    for (int tick = 1; tick <= 43; ++tick) {
        audio.clear();
        loop.advance(40);
        std::vector<std::string> expected;
        for (const auto& [at, sound] : landings) {
            // The stop sound comes with the top symbol, one recycle (two ticks) before rest.
            const int when = sound == "SoundStopSpin" ? at - 2 : at;
            if (tick == when) expected.push_back(sound);
        }
        EXPECT_EQ(audio.started(), expected) << "tick " << tick;
    }
}

// Each element that takes a symbol is handed to the family's hook (game 48 marks its
// expanding symbol there).
TEST_F(ReelSetTest, ShownSymbolsReachTheFamilysHook) {
    ReelSet reels(*layer, timers, config(bookGeometry()));
    reels.initSlots(start);
    std::vector<int> seen;
    reels.setOnShown([&](DisplayObject& element, int symbol) {
        EXPECT_EQ(element.currentFrame(), symbol + 1);
        seen.push_back(symbol);
    });
    reels.startStopSequence(result, [] {});
    loop.advance(40 * 43);
    // Every recycle of reel 0 (6), 1 (9), 2 (12), 3 (15), 4 (18) shows one symbol.
    EXPECT_EQ(seen.size(), 6u + 9u + 12u + 15u + 18u);
}

// The nine-line geometry as one configuration of the same reel set.
TEST_F(ReelSetTest, TheNineLineGeometry) {
    const ReelGeometry g = NineLineReels::nineLineGeometry();
    EXPECT_EQ(g.scrollStepY, 100);
    EXPECT_EQ(g.stopScrollingArray, (std::array<int, 5>{1, 5, 9, 13, 17}));
    EXPECT_EQ(g.scrollingReverseArray, (std::vector<int>{2, -2}));
    ReelSet reels(*layer, timers, config(g));
    reels.initSlots(start);
    int stoppedOnTick = 0;
    reels.startStopSequence(result, [&] { stoppedOnTick = static_cast<int>(loop.now() / 40); });
    loop.advance(40 * 25);
    EXPECT_EQ(stoppedOnTick, 25);
    EXPECT_EQ(audio.startCount("SoundStopSpin"), 5);
}

TEST_F(ReelSetTest, AMissingFillerShowsSymbolZeroAndSaysSo) {
    ReelSet reels(*layer, timers, {bookGeometry(), "KalimboSlot", "EndScrolling", "", nullptr});
    reels.initSlots(start);
    EXPECT_EQ(reels.reelElements(0)[0]->currentFrame(), 1);
    EXPECT_TRUE(debugContains("no filler"));
}

}  // namespace
}  // namespace corvana::test
