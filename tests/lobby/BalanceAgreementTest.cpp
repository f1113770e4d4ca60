// What the lobby's balance and the whole-chip credits of the games and the gamble show
// agree at every value: the whole chips plus the part of a chip shown beside them are
// the lobby's balance, digit for digit.

#include <cmath>
#include <string>

#include "SidePagesFixture.h"

namespace corvana::test {
namespace {

class BalanceAgreementTest : public SidePagesFixture {
protected:
    // A shown amount ("214748364.70", "214748364", "+0.70", "-1") in tenths of a chip.
    static long long tenths(const std::string& shown) {
        return std::llround(std::stod(shown) * 10);
    }
    // The whole chips of a page's credits field and the label beside it, in tenths.
    long long shownWithLeftOver(const std::string& field) const {
        const DisplayObject& credits = at(field);
        const DisplayObject* label = credits.parent()->child("left_over_txt");
        return tenths(credits.text()) + (label ? tenths(label->text()) : 0);
    }
    bool hasLeftOverLabel(const std::string& field) const {
        return at(field).parent()->child("left_over_txt") != nullptr;
    }
};

TEST_F(BalanceAgreementTest, GamesAndTheGambleShowTheLobbysBalance) {
    const int values[] = {0, 7, 10, 25, 99, 10005, 123456, 2147483640, 2147483647, -7, -250};
    const int games[] = {52, 48};  // a nine-line game and a book game
    for (const int credits : values) {
        SCOPED_TRACE(credits);
        open(sideRecord(credits, 100000));
        const long long lobbyTenths = tenths(textOf("balance_txt"));
        EXPECT_EQ(lobbyTenths, credits) << "the lobby writes the credits as tenths of a chip";
        const bool whole = credits % 10 == 0;
        for (const int id : games) {
            host->initGame(id);
            loop.runPending();
            EXPECT_EQ(textOf("credits_txt"),
                      std::to_string(static_cast<long long>(std::floor(credits / 10.0))))
                << "game " << id << " counts whole chips";
            EXPECT_EQ(shownWithLeftOver("credits_txt"), lobbyTenths) << "game " << id;
            EXPECT_EQ(hasLeftOverLabel("credits_txt"), !whole)
                << "game " << id << ": a label only for a part of a chip";
        }
        host->initGambleBonus(0, GambleBonus::cardsBonusPage);
        loop.runPending();
        ASSERT_NE(gamble(), nullptr);
        EXPECT_EQ(shownWithLeftOver("balance_txt"), lobbyTenths) << "the gamble";
        EXPECT_EQ(hasLeftOverLabel("balance_txt"), !whole) << "the gamble";
        host.reset();
        SyncTimer::resetForTests();
    }
}

TEST_F(BalanceAgreementTest, TheLabelGoesWithThePartOfAChipAndTheCreditsGetTheirRoomBack) {
    open(sideRecord(10007, 100000));
    host->initGame(52);
    loop.runPending();
    const DisplayObject& credits = at("credits_txt");
    ASSERT_TRUE(hasLeftOverLabel("credits_txt"));
    const DisplayObject& label = *credits.parent()->child("left_over_txt");
    EXPECT_EQ(label.text(), "+0.70");
    // The label stands at the right end of the credits' box, clear of the credits.
    const double creditsRight = credits.x() + credits.textStyle()->boxWidth * credits.scale();
    EXPECT_GE(label.x(), creditsRight);
    EXPECT_DOUBLE_EQ(label.y(), credits.y());
    EXPECT_LT(label.textStyle()->fontSize, credits.textStyle()->fontSize);
    const double narrowed = credits.textStyle()->boxWidth;

    // A balance of whole chips again (a game never leaves one, but a record may):
    // the label goes and the credits' box is as wide as before.
    terminal().setCredits(10000);
    host->showCredits();
    EXPECT_FALSE(hasLeftOverLabel("credits_txt"));
    const double restored = credits.textStyle()->boxWidth;
    EXPECT_GT(restored, narrowed);
    host->initGameSelector();  // the page goes, with `credits`
    loop.runPending();
    host->initGame(52);
    loop.runPending();
    EXPECT_NEAR(at("credits_txt").textStyle()->boxWidth, restored, 1e-9)
        << "as wide as on a page that never had the label";
}

}  // namespace
}  // namespace corvana::test
