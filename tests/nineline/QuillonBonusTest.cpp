/*
 * Plays the pond bonus of game 58 and the side bonus that follows it. The record is filled before
 * the page opens, so a test can start fresh or in the middle of a bonus; draws are then fixed to
 * force a landing, a failed jump or a side prize. Four landings carry the frog from the bottom pad
 * up to row 0 and on to the side bonus, while a failed jump ends the bonus with what was won so
 * far. Status 4 means a jump is accepted, 5 that a side can be chosen, and -1 that the page is
 * busy.
 */
#include <gtest/gtest.h>

#include "account/Terminal.h"
#include "games/nineline/NineLineBonusMath.h"
#include "games/nineline/QuillonGame.h"
#include "nineline/NineLineBonusFixture.h"
#include "shell/ArtLookup.h"

namespace corvana::test {
namespace {

class QuillonBonusTest : public NineLineBonusFixture {
protected:
    QuillonGame& openBonus(int paid, std::array<int, 4> frogs = {-1, -1, -1, -1},
                           std::array<int, 4> columns = {-1, -1, -1, -1}, bool extra = false) {
        terminal().maxWin = 1e9;
        // The record has to be complete before open(), because the page rebuilds the pond from it.
        // Entry j of frogs is the multiplier won by jump j and entry j of columns the column it
        // started from; -1 marks a jump not yet made.
        makeBonusDue(58, paid);
        terminal().gameRecord<QuillonProperties>(58)->bonusFrogs = frogs;
        terminal().gameRecord<QuillonProperties>(58)->bonusSelectors = columns;
        terminal().gameRecord<QuillonProperties>(58)->extraBonus = extra;
        return dynamic_cast<QuillonGame&>(open(58));
    }
    QuillonProperties& record() { return *terminal().gameRecord<QuillonProperties>(58); }
    QuillonBonus& bonus() { return dynamic_cast<QuillonGame&>(page()).bonus(); }
    int padsInPond() {
        int n = 0;
        // pad(i) may be null, so it is tested before inPond(); the resulting bool adds 0 or 1.
        for (int i = 0; i < QuillonBonus::padCount; ++i)
            n += bonus().pad(i) && bonus().pad(i)->inPond();
        return n;
    }
    // The frog's x after each of `steps` 40 ms steps.
    std::vector<int> track(int steps) {
        std::vector<int> xs;
        for (int i = 0; i < steps; ++i) {
            loop.advance(40);
            xs.push_back(bonus().frogX());
        }
        return xs;
    }
    // Asks for a jump when the page takes it and waits until the next state.
    void jumpNow() {
        // Key 7 counts only in status 4, hence the first wait. The press sets -1, so the second
        // wait ends when the jump is over, whether that leads to another jump or elsewhere.
        ASSERT_TRUE(advanceUntil([&] { return page().gameStatus() == 4; }));
        press(7);
        ASSERT_TRUE(advanceUntil([&] { return page().gameStatus() != -1; }));
    }
};

TEST_F(QuillonBonusTest, OpensThePondWithTheFrogOnTheBottomPad) {
    QuillonGame& game = openBonus(15);
    EXPECT_EQ(game.gameStatus(), 4);
    EXPECT_EQ(enabledIndices(), std::vector<int>{7});
    // Rows 0 to 3 have five pads each, 0 to 19, and pad 20 stands alone in row 4, column 0.
    EXPECT_EQ(padsInPond(), 21);
    for (int i = 0; i < 21; ++i) {
        const DisplayObject& pad = bonus().pad(i)->view();
        EXPECT_EQ(pad.x(), 85 * (i % 5)) << i;
        EXPECT_EQ(pad.y(), 85 * (i / 5)) << i;
        EXPECT_EQ(pad.currentFrame(), 1) << i;
    }
    EXPECT_EQ(bonus().currentNenupharIndex(), 20);
    EXPECT_EQ(bonus().frog()->x(), 0);
    // The frog is placed one row height above its pad: pad 20 has y 340, so the frog has 340 - 85
    // = 255.
    EXPECT_EQ(bonus().frog()->y(), 255);
    EXPECT_EQ(bonusElement("QuillonBonus", "total_win_txt")->text(), "15");
    EXPECT_TRUE(audio.isPlayingClip("SoundQNBonus"));
    EXPECT_FALSE(game.view().find("background_mc/frog_mc")->visible());
}

// 11 steps of pause under a column, 17 steps of 5 to the next, turning at 0 and 340.
TEST_F(QuillonBonusTest, ThePadPausesUnderEachColumnAndGlidesBetweenThem) {
    openBonus(0);
    std::vector<int> expected;
    int x = 0;
    // x is captured by reference, so a pause repeats wherever the last glide ended. That glide's
    // 17th step is already on the column, so a column's x appears 12 times in a row, but only 11
    // times at the very start.
    auto pause = [&] { expected.insert(expected.end(), 11, x); };
    auto glide = [&](int dir) {
        for (int i = 0; i < 17; ++i) expected.push_back(x += 5 * dir);
    };
    pause();
    for (int c = 0; c < 4; ++c) glide(1), pause();
    glide(-1);
    pause();
    const std::vector<int> xs = track(static_cast<int>(expected.size()));
    EXPECT_EQ(xs, expected);
    EXPECT_EQ(bonus().pad(20)->view().x(), 255) << "the pad follows the frog";
    EXPECT_EQ(bonus().pad(20)->view().currentFrame(), 1) << "idle during a pause";
    // Twelve steps into the next glide of 17, so the pad is surely on its way from column 3 to
    // column 2.
    loop.advance(40 * 12);
    EXPECT_EQ(bonus().pad(20)->view().currentFrame(), 4) << "moving left";
}

TEST_F(QuillonBonusTest, AJumpAskedForMidGlideStartsAtTheNextColumn) {
    openBonus(0);
    ConstantDraws win(kR41);  // lands with 7
    // 41 steps: pause at 0, glide to 85, pause there, then two steps of 5 to 95. Column 2 at 170
    // is 15 steps away, so 14 steps reach 165, one more reaches 170, and the step after that
    // starts the jump.
    track(11 + 17 + 11 + 2);  // gliding from column 1 to 2
    ASSERT_EQ(bonus().frogX(), 95);
    press(7);
    EXPECT_EQ(page().gameStatus(), -1);
    EXPECT_TRUE(bonus().jumpRequested());
    track(14);
    EXPECT_EQ(bonus().frogX(), 165);
    // The result enters the record when the jump starts, not when the key is pressed, so the fixed
    // draws must still be in force then.
    EXPECT_EQ(record().bonusFrogs[0], -1) << "still gliding";
    track(1);
    EXPECT_EQ(bonus().frogX(), 170);
    track(1);
    EXPECT_EQ(record().bonusSelectors[0], 2) << "jumps from column 2";
    EXPECT_EQ(record().bonusFrogs[0], 7);
    EXPECT_EQ(bonus().frogX(), 170) << "the pad stops";
    ASSERT_TRUE(advanceUntil([&] { return page().gameStatus() == 4; }));
    EXPECT_EQ(bonus().currentNenupharIndex(), 17) << "row 3, column 2";
    EXPECT_EQ(bonus().frogY(), 170);
}

TEST_F(QuillonBonusTest, FourLandingsLeadToTheSideBonusWhichTakesTheWinAfterThreeSeconds) {
    QuillonGame& game = openBonus(20);
    const int credits = terminal().credits();
    const int bet = game.record().betPerLine * 9;
    {
        // Lives in its own block so that the forced landings end before the side bonus gets its
        // own fixed draw.
        ConstantDraws win(kR41);  // every landing pays 7
        jumpNow();
        // Sixteen pads stay: the fifteen of rows 0 to 2 and the one under the frog.
        EXPECT_EQ(padsInPond(), 21 - 1 - 4) << "pad 20 and the rest of row 3 sank";
        EXPECT_EQ(bonus().labels().size(), 1u);
        EXPECT_EQ(artElement(*bonus().labels()[0], "multi_txt").text(), "7 X");
        EXPECT_EQ(bonus().labels()[0]->y(), 340) << "on the pad the frog left";
        EXPECT_EQ(audio.startCount("SoundQNBonusWin"), 1);
        for (int j = 1; j < 4; ++j) jumpNow();
    }
    EXPECT_EQ(record().bonusFrogs, (std::array<int, 4>{7, 7, 7, 7}));
    ASSERT_TRUE(advanceUntil([&] { return page().gameStatus() == 5; }));
    EXPECT_EQ(bonusElement("QuillonBonus"), nullptr);
    ASSERT_NE(bonusElement("QuillonExtraBonus"), nullptr);
    EXPECT_EQ(enabledIndices(), (std::vector<int>{2, 6}));
    EXPECT_EQ(bonusElement("QuillonExtraBonus", "total_win_txt")->text(),
              std::to_string(20 + 28 * bet));
    EXPECT_EQ(audio.startCount("SoundQNBonusExtraStart"), 1);

    ConstantDraws side(kR100);  // 250
    touch(*bonusElement("QuillonExtraBonus", "side_left_mc"));
    EXPECT_EQ(page().gameStatus(), -1);
    DisplayObject& left = *bonusElement("QuillonExtraBonus", "side_left_mc");
    EXPECT_EQ(left.currentFrame(), 2);
    EXPECT_EQ(left.find("multi_txt")->text(), "250 X");
    EXPECT_FALSE(bonusElement("QuillonExtraBonus", "side_right_mc")->visible());
    DisplayObject& figure = *bonusElement("QuillonExtraBonus", "rol_mc");
    EXPECT_EQ(figure.currentFrame(), figure.totalFrames() / 2 + 1) << "turned to the left";
    // 20 from before, four landings of 7 and the side prize of 250, both multiplied by the total
    // bet. The record holds this at once, but credits follow only after the side bonus has closed,
    // at 10 credits per unit of paid.
    const int paid = 20 + (28 + 250) * bet;
    EXPECT_EQ(record().paid(), paid);
    EXPECT_EQ(bonusElement("QuillonExtraBonus", "total_win_txt")->text(), std::to_string(paid));
    loop.advance(2990);
    EXPECT_NE(bonusElement("QuillonExtraBonus"), nullptr);
    loop.advance(10);
    EXPECT_EQ(bonusElement("QuillonExtraBonus"), nullptr);
    ASSERT_TRUE(advanceUntil([&] { return page().gameStatus() == 0; }));
    EXPECT_EQ(terminal().credits(), credits + paid * 10);
    EXPECT_FALSE(record().bonus);
}

TEST_F(QuillonBonusTest, AFailedJumpEndsWithTheAttackAndTakesTheLandingsSoFar) {
    QuillonGame& game = openBonus(10);
    const int credits = terminal().credits();
    const int bet = game.record().betPerLine * 9;
    {
        ConstantDraws win(kR41);
        jumpNow();
    }
    ConstantDraws lose(kR1);
    ASSERT_TRUE(advanceUntil([&] { return page().gameStatus() == 4; }));
    // Columns are 85 apart, so x 170 gives column 2. The second jump aims at row 2, whose pads
    // begin at index 10, which is why the attack is looked for on pad 10 + column.
    const int column = bonus().frogX() / 85;
    press(7);
    ASSERT_TRUE(advanceUntil([&] { return !bonus().frog()->visible(); }));
    EXPECT_EQ(audio.startCount("SoundQNBonusFrogDrive"), 1);
    EXPECT_EQ(audio.startCount("SoundQNBonusGatorAttack"), 1);
    EXPECT_EQ(bonus().pad(10 + column)->view().currentFrame(), 2)
        << "the attack comes from the target pad";
    // The bonus is already closed in the record while the page is still finishing, before the win
    // is taken.
    EXPECT_FALSE(record().bonus);
    ASSERT_TRUE(advanceUntil([&] { return page().gameStatus() == 0; }));
    EXPECT_EQ(terminal().credits(), credits + (10 + 7 * bet) * 10);
}

TEST_F(QuillonBonusTest, ARebuiltPageShowsTheJumpsAlreadyMadeOnThePond) {
    // Two jumps are on record: 7 from column 2 into row 3, then 12 from column 4 into row 2. The
    // frog therefore stands on pad 2 * 5 + 4 = 14.
    openBonus(100, {7, 12, -1, -1}, {2, 4, -1, -1});
    EXPECT_EQ(page().gameStatus(), 4);
    EXPECT_EQ(bonus().currentNenupharIndex(), 14) << "row 2, column 4";
    EXPECT_EQ(bonus().frogX(), 340);
    EXPECT_EQ(bonus().frogY(), 85);
    EXPECT_EQ(padsInPond(), 11) << "rows 0 and 1 and the frog's pad";
    ASSERT_EQ(bonus().labels().size(), 2u);
    // A label marks the pad a jump left, not the one it reached. Jump 0 left row 4 at column 2,
    // giving (170, 340); jump 1 left row 3 at column 4, giving (340, 255).
    EXPECT_EQ(bonus().labels()[0]->x(), 170);
    EXPECT_EQ(bonus().labels()[0]->y(), 340);
    EXPECT_EQ(bonus().labels()[1]->x(), 340);
    EXPECT_EQ(bonus().labels()[1]->y(), 255);
    EXPECT_EQ(artElement(*bonus().labels()[1], "multi_txt").text(), "12 X");
    // Two more landings bring the frog to row 0 and the side bonus.
    ConstantDraws win(kR41);
    jumpNow();
    jumpNow();
    ASSERT_TRUE(advanceUntil([&] { return page().gameStatus() == 5; }));
    EXPECT_EQ(bonus().currentNenupharIndex() / 5, 0);
}

TEST_F(QuillonBonusTest, ARebuiltPageWithTheSideBonusDueOpensItAndTheRightSideByButton) {
    // Four recorded landings with the extra flag set mean the pond is finished, so the page must
    // go straight to the side bonus without building it.
    openBonus(300, {5, 5, 5, 5}, {0, 1, 2, 3}, true);
    EXPECT_EQ(page().gameStatus(), 5);
    ASSERT_NE(bonusElement("QuillonExtraBonus"), nullptr);
    EXPECT_EQ(bonusElement("QuillonBonus"), nullptr);
    ConstantDraws empty(kR1);
    press(6);
    DisplayObject& right = *bonusElement("QuillonExtraBonus", "side_right_mc");
    EXPECT_EQ(right.currentFrame(), 3) << "empty";
    EXPECT_FALSE(bonusElement("QuillonExtraBonus", "side_left_mc")->visible());
    EXPECT_EQ(bonusElement("QuillonExtraBonus", "rol_mc")->currentFrame(), 1)
        << "turned to the right";
    EXPECT_EQ(audio.startCount("SoundQNBonusExtraLose"), 1);
    // An empty side adds nothing, so the 300 brought along stay as they were.
    EXPECT_EQ(record().paid(), 300);
}

}  // namespace
}  // namespace corvana::test
