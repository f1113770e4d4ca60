/*
 * Puts chosen symbols on the reels and follows the presentation of the win from the first line to
 * the waiting status or the bonus. presentResult() writes the result into the record, opens the
 * page and calls the win check directly, so no random spin is involved. The check builds a list of
 * actions, line wins first and a bonus last, and the loop then shows them in turn. The last test
 * instead lets autoplay run until a drawn bonus appears.
 */
#include <gtest/gtest.h>

#include "nineline/NineLineFixture.h"

namespace corvana::test {
namespace {

// Reels 0..4 each top to bottom.
NineLineSlots grid(std::array<std::array<int, 3>, 5> reels) {
    // The record stores the reels one after another, three rows each: the middle row of reel 2 is
    // at 3 x 2 + 1 = 7.
    NineLineSlots s{};
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 3; ++r) s[3 * c + r] = reels[c][r];
    return s;
}

// Seven winning lines: rows of 1s, wilds and 2s make lines 1, 2, 3, 6, 7, 8, 9 pay.
const NineLineSlots kSevenLines = grid({{{1, 6, 2}, {1, 6, 2}, {1, 6, 2}, {1, 6, 2}, {1, 6, 2}}});
// Lines 1 and 3 pay, and three bonus symbols stand on the top row.
const NineLineSlots kLinesAndBonus =
    grid({{{8, 3, 4}, {5, 3, 4}, {8, 3, 4}, {5, 3, 4}, {8, 3, 4}}});

class NineLineWin : public NineLineFixture, public ::testing::WithParamInterface<int> {
protected:
    // Opens the game showing `slots` as a freshly drawn result with its win
    // unpaid, and runs the win check as the end of the stop sequence does.
    NineLineGame& presentResult(const NineLineSlots& slots, int bet = 1) {
        NineLineProperties& record = recordOf(GetParam());
        // The symbols go in before opening because the reels are drawn from the record at that
        // time.
        record.slots = slots;
        NineLineGame& game = open(GetParam());
        // Bet and lines follow after opening, which would otherwise replace the bet by one chosen
        // from the credits.
        record.betPerLine = bet;
        record.lines = 9;
        record.isTaken = false;
        record.setSpinPaid(game.math().getWin(slots, 9) * bet);
        // Three bonus symbols are enough for a bonus, wherever they stand.
        record.bonus = NineLineMath::countBonusSymbols(slots) > 2;
        game.setGameStatus(-1);
        audio.clear();
        game.checkSpinWin();
        return game;
    }
};

INSTANTIATE_TEST_SUITE_P(Games, NineLineWin, ::testing::Values(52, 55, 58));

TEST_P(NineLineWin, LinesAreShownInTurnWithTheRunningTotalEndingAtPaid) {
    NineLineGame& game = presentResult(kSevenLines, 2);
    const auto& actions = game.winActions();
    ASSERT_EQ(actions.size(), 7u);
    const int lines[] = {1, 2, 3, 6, 7, 8, 9};
    for (std::size_t i = 0; i < actions.size(); ++i) EXPECT_EQ(actions[i].line, lines[i]);
    int total = 0;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        total += actions[i].win;
        EXPECT_EQ(game.shownWinTotal(), total);
        EXPECT_EQ(text("top_message_mc/message_txt"), std::to_string(total));
        EXPECT_EQ(state("bottom_message_mc"), 2);
        EXPECT_EQ(text("bottom_message_mc/win_txt"), std::to_string(actions[i].win));
        EXPECT_EQ(text("bottom_message_mc/line_txt"), std::to_string(actions[i].line));
        // Lines shown earlier stay visible while later ones join them, until the sequence ends.
        for (std::size_t j = 0; j <= i; ++j)
            EXPECT_TRUE(game.betLines().shown(NineLineGame::winLines, actions[j].line));
        // Each line has 500 ms to itself, and the first is shown by the win check without any
        // delay. Seven lines take 3500 ms, and the last millisecond of the last one brings status
        // 2.
        loop.advance(499);
        EXPECT_EQ(game.gameStatus(), -1);
        loop.advance(1);
    }
    EXPECT_EQ(total, game.record().paid());
    // The fifth and later lines use the fourth win sound.
    const std::vector<std::string> expected{"SoundKWin0", "SoundKWin1", "SoundKWin2", "SoundKWin3",
                                            "SoundKWin3", "SoundKWin3", "SoundKWin3"};
    std::vector<std::string> wins;
    for (const auto& s : audio.started())
        if (s.rfind("SoundKWin", 0) == 0) wins.push_back(s);
    EXPECT_EQ(wins, expected);
    EXPECT_EQ(game.gameStatus(), 2);
    EXPECT_EQ(state("bottom_message_mc"), 3);
    EXPECT_EQ(text("top_message_mc/message_txt"), std::to_string(game.record().paid()));
    for (int l = 1; l <= 9; ++l) EXPECT_FALSE(game.betLines().shown(NineLineGame::winLines, l));
}

TEST_P(NineLineWin, LineWinsThenTheBonusActionThenTheBonus) {
    NineLineGame& game = presentResult(kLinesAndBonus);
    const auto& actions = game.winActions();
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[0].line, 1);
    EXPECT_EQ(actions[1].line, 3);
    EXPECT_TRUE(actions[2].bonus);
    // The positions use the record's order, so the top row of reels 0, 2 and 4 is 0, 6 and 12.
    EXPECT_EQ(actions[2].positions, (std::vector<int>{0, 6, 12}));
    loop.advance(1000);  // both lines shown, now the bonus action
    for (int l = 1; l <= 9; ++l)
        EXPECT_FALSE(game.betLines().shown(NineLineGame::winLines, l)) << l;
    EXPECT_EQ(state("top_message_mc"), 2);
    EXPECT_EQ(state("bottom_message_mc"), 1);
    // Dividing by three gives the reel and the rest gives the row: position 6 is reel 2, row 0. A
    // plain symbol s stands on frame s + 1, so an 8 would be on frame 9, and frame 10 is the
    // highlighted bonus symbol.
    for (int position : {0, 6, 12})
        EXPECT_EQ(game.reels().elementAt(position / 3, position % 3)->currentFrame(), 10)
            << position;
    EXPECT_EQ(game.reels().elementAt(1, 0)->currentFrame(), 5 + 1) << "others keep their symbol";
    const int lineWins = game.record().paid();
    const auto& pays = game.math().tables().payTable;
    // Five equal symbols in a row use index 4 of the symbol's pay row. The bet is 1, so no factor
    // is needed.
    EXPECT_EQ(lineWins, pays[3][4] + pays[4][4]);

    // Game 52 waits 8200 ms, game 58 600 ms; game 55 opens when its start sound ends.
    const int id = GetParam();
    if (id == 52) {
        EXPECT_EQ(audio.startCount("SoundKABonusStart"), 1);
    }
    if (id == 58) {
        EXPECT_EQ(audio.startCount("SoundQNBonusSlot"), 1);
    }
    if (id == 55) {
        EXPECT_EQ(audio.startCount("SoundSVBonusStart"), 1);
    }
    const int wait = id == 52 ? 8200 : 600;
    if (id != 55) {
        loop.advance(wait - 1);
        EXPECT_TRUE(host->intervalsHolder().hasTimeout("ShowWin")) << "still presenting";
        EXPECT_TRUE(game.reels().elementAt(0, 0)->currentFrame() == 10);
    }
    loop.advance(1);
    // The bonus has taken over; the line wins stay in paid for it to add to.
    EXPECT_FALSE(host->intervalsHolder().hasTimeout("ShowWin"));
    // The bonus may already have added a first win when it opens, so paid can be above the line
    // wins but never below.
    EXPECT_GE(game.record().paid(), lineWins);
}

TEST_P(NineLineWin, ABonusReachedInAutoplayStopsItOnlyInGames52And58) {
    NineLineGame& game = open(GetParam());
    // Ample credits keep autoplay from stopping for lack of money, and the huge budget leaves room
    // for wins.
    terminal().setCredits(100000000);
    terminal().maxWin = 1e12;
    press(17);
    loop.advance(1000);
    ASSERT_TRUE(game.isAutoPlay());
    bool bonusSeen = false;
    for (int t = 0; t < 1200000 && !bonusSeen; t += 40) {
        loop.advance(40);
        // The bonus flag is set while the reels still turn, so the test also waits until their
        // stop animation has gone.
        bonusSeen =
            game.record().bonus && !host->intervalsHolder().hasInterval("StopSpinAnimation");
    }
    ASSERT_TRUE(bonusSeen) << "no bonus within the autoplay run";
    // Nine lines at 500 ms and the longest wait of 8200 ms make 12700 ms, so the bonus has begun
    // by then in any of the games.
    loop.advance(20000);
    if (GetParam() == 55) {
        EXPECT_TRUE(game.isAutoPlay());
    } else {
        EXPECT_FALSE(game.isAutoPlay());
        EXPECT_GE(audio.startCount("SoundAutoStop"), 1);
    }
}

}  // namespace
}  // namespace corvana::test
