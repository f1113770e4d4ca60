// Game 48's free games on the page, on virtual time: the intro of a first award, a
// retrigger, the bonus look a page resumes with, and the total the end hands to the take.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "BookFixture.h"
#include "games/book/VesperinFreeGames.h"
#include "platform/DisplayObject.h"

namespace corvana::test {
namespace {

constexpr const char* kFrameParts[] = {"top_mc", "bottom_mc", "left_mc", "right_mc"};
constexpr const char* kSeparators[] = {"sep0_mc", "sep1_mc", "sep2_mc", "sep3_mc"};

class VesperinFreeGamesTest : public BookFixture {
protected:
    // Game 48 at nine lines, the bet per line chosen from `credits` chips, under a budget
    // that pays any result.
    BookGame& openAtNineLines(int credits) {
        recordOf(48).lines = 9;
        terminal().setCredits(credits * terminal().denomination);
        terminal().maxWin = 1e12;
        return open(48);
    }
    // A stored bonus of ten free games, `played` of them played, with its expanding symbol
    // and its total so far.
    void storeBonus(int played, int symbol, int paid) {
        BookProperties& record = recordOf(48);
        record.freeGames = 10;
        record.freeGame = played;
        record.setExpandingSymbol(symbol);
        record.setPaid(paid);
        record.isTaken = false;
    }
    // Advances 1 ms at a time until `done` holds, at most `maxMs`.
    bool advanceUntil(const std::function<bool()>& done, int maxMs) {
        for (int t = 0; t < maxMs && !done(); ++t) loop.advance(1);
        return done();
    }
    DisplayObject& element(std::string_view path) {
        DisplayObject* el = page().view().find(path);
        if (el == nullptr) throw std::runtime_error("no element " + std::string(path));
        return *el;
    }
    DisplayObject& book() { return element("bonus_book_mc"); }
    bool blocked(const std::string& name) { return input().blockingNames().count(name) != 0; }
    // The side book shows `symbol` with its pays at the record's bet.
    void expectSideBook(int symbol) {
        EXPECT_TRUE(book().visible());
        EXPECT_EQ(book().currentFrame(), book().totalFrames()) << "the book rests at the side";
        EXPECT_EQ(state("bonus_book_mc/book_mc/bonus_sym_mc"), 1 + 3 * symbol);
        EXPECT_EQ(text("bonus_book_mc/book_mc/book_txt"),
                  page().math().getBonusSymbolPaymentsText(symbol, page().record().betPerLine));
    }
    void expectBonusFrame() {
        for (const char* name : kFrameParts) {
            DisplayObject& part = element(std::string("background_mc/") + name);
            EXPECT_EQ(part.currentFrame(), part.totalFrames()) << name << " shows the night frame";
        }
        for (const char* name : kSeparators) {
            DisplayObject& bar = element(std::string("background_mc/") + name);
            EXPECT_EQ(bar.currentFrame(), bar.totalFrames()) << name << " glows";
        }
    }
    // Plays the running free games to the end display (pressing on after a retrigger),
    // adding up what each free game's result pays by the engine's own evaluation; returns
    // that sum and the games seen.
    std::pair<int, int> playToTheEnd() {
        const BookProperties& r = page().record();
        int sum = 0, seen = 0, symbol = r.expandingSymbol();
        for (int t = 0; t < 2000000 && r.freeGames > 0; t += 20) {
            // A retrigger waits for its own press.
            if (page().gameStatus() == BookGame::kWaitForFreeGames) press(7);
            if (r.freeGame > seen) {
                seen = r.freeGame;
                sum += page().math().getWin(r.slots, r.lines, symbol) * r.betPerLine;
            }
            loop.advance(20);
        }
        return {sum, seen};
    }
};

// Three books and no line win at nine lines and bet 1: the spin pays 18 before the intro,
// the intro runs on its times to the wait for the press, and the bonus total that the end
// shows, and the take stores, starts from those 18.
TEST_F(VesperinFreeGamesTest, AFirstAwardOpensTheBookOnTheDrawnSymbolAndTheTotalStartsFromTheSpin) {
    BookGame& game = openAtNineLines(180);
    const BookProperties& r = game.record();
    ASSERT_EQ(r.betPerLine, 1);
    seedNextDraw([](const BookSpin& s) { return s.bonusSymbols == 3 && s.win == 18; });
    press(7);
    ASSERT_EQ(r.freeGames, 10);
    EXPECT_EQ(r.paid(), 18) << "the books pay 2 x 9 lines";
    const int symbol = r.expandingSymbol();
    ASSERT_GE(symbol, 0);
    ASSERT_LE(symbol, 8);
    const std::int64_t creditsAfterBet = terminal().credits();

    ASSERT_TRUE(advanceUntil([&] { return audio.startCount("SoundVSBonusInit") == 1; }, 30000));
    EXPECT_EQ(game.gameStatus(), -1);
    EXPECT_TRUE(blocked("VesperinBonus"));
    EXPECT_EQ(text("win_txt"), "WIN 18");
    EXPECT_EQ(state("message_mc"), 7);
    EXPECT_EQ(state("message_mc/message_mc"), 1);
    for (int p = 0; p < 15; ++p) {
        DisplayObject* el = game.reels().elementAt(p / 3, p % 3);
        ASSERT_NE(el, nullptr);
        if (r.slots[p] == game.math().bonusSlotIndex()) {
            EXPECT_EQ(el->childAt(0)->currentLabel(), "f3") << "the book at " << p << " lights up";
        }
    }
    for (const char* name : kFrameParts)
        EXPECT_EQ(element(std::string("background_mc/") + name).currentLabel(), "f1") << name;
    for (const char* name : kSeparators) {
        DisplayObject& bar = element(std::string("background_mc/") + name);
        EXPECT_EQ(bar.currentFrame(), bar.frameOfLabel("f1")) << name;
    }
    EXPECT_FALSE(book().visible());

    loop.advance(VesperinFreeGames::bookAnimationTimeout - 1);
    EXPECT_FALSE(book().visible()) << "the lit books and the frame show 10500 ms";
    EXPECT_EQ(audio.startCount("SoundVSBonusBookOpen"), 0);
    loop.advance(1);
    EXPECT_TRUE(book().visible());
    EXPECT_EQ(audio.startCount("SoundVSBonusBookOpen"), 1);
    EXPECT_TRUE(element("main_bonus_message_mc").visible());
    EXPECT_EQ(state("main_bonus_message_mc/message_mc"), 1);
    EXPECT_EQ(element("background_mc/top_mc").currentLabel(), "f0");

    // Watched frame by frame, the book holds at its open state while the page flips.
    ASSERT_TRUE(advanceUntil([&] { return book().currentFrame() >= 50; }, 10000));
    EXPECT_EQ(book().currentFrame(), VesperinFreeGames::bookOpenedFrame);
    EXPECT_FALSE(book().isPlaying());
    DisplayObject& flipping = element("bonus_book_mc/bonus_sym_mc");
    EXPECT_TRUE(flipping.isPlaying());
    EXPECT_TRUE(audio.isPlayingClip("SoundVSBonusSymbolChange"));
    loop.advance(VesperinFreeGames::symbolAnimationTimeout - 1);
    EXPECT_EQ(book().currentFrame(), VesperinFreeGames::bookOpenedFrame);
    EXPECT_TRUE(flipping.isPlaying()) << "the symbols flip for 4000 ms";
    EXPECT_EQ(audio.startCount("SoundVSBonusStart"), 0);
    loop.advance(1);
    EXPECT_FALSE(audio.isPlayingClip("SoundVSBonusSymbolChange"));
    EXPECT_EQ(audio.startCount("SoundVSBonusStart"), 1);
    EXPECT_FALSE(flipping.isPlaying());
    EXPECT_EQ(flipping.currentFrame(), 1 + symbol) << "the page stops on the drawn symbol";
    EXPECT_EQ(element("background_mc/top_mc").currentLabel(), "f2");
    EXPECT_GT(book().currentFrame(), VesperinFreeGames::bookOpenedFrame) << "the book moves aside";

    // The book rests at the side with the symbol drawn at the trigger, 2500 ms after the
    // choice the page waits for the press.
    ASSERT_TRUE(advanceUntil([&] { return !book().isPlaying(); }, 5000));
    expectSideBook(symbol);
    EXPECT_EQ(r.expandingSymbol(), symbol) << "nothing is drawn at the choice";
    ASSERT_TRUE(advanceUntil([&] { return game.gameStatus() == BookGame::kWaitForFreeGames; },
                             VesperinFreeGames::waitBonusTimeout));
    EXPECT_FALSE(blocked("VesperinBonus"));
    EXPECT_TRUE(element("red_bonus_message_mc").visible());
    EXPECT_TRUE(element("message_mc/message_mc").isPlaying());
    EXPECT_EQ(enabledIndices().size(), 20u);
    EXPECT_TRUE(audio.playingClips().empty());

    press(5);
    EXPECT_EQ(r.freeGame, 1);
    EXPECT_EQ(text("message_mc/message_txt"), "1 OF 10 FREE GAMES");
    EXPECT_FALSE(element("main_bonus_message_mc").visible());
    EXPECT_TRUE(audio.isPlayingClip("SoundVSBonusBackground"));
    expectBonusFrame();

    const auto [freeGameWins, played] = playToTheEnd();
    EXPECT_GE(played, 10);
    const int total = r.paid();
    EXPECT_EQ(total, 18 + freeGameWins);
    EXPECT_EQ(text("main_bonus_message_mc/message_mc/win_txt"), std::to_string(total));
    ASSERT_EQ(settle(), BookGame::kWaitForTake);
    for (const char* name : kFrameParts)
        EXPECT_EQ(element(std::string("background_mc/") + name).currentFrame(), 1) << name;
    for (const char* name : kSeparators)
        EXPECT_EQ(element(std::string("background_mc/") + name).currentFrame(), 1) << name;
    EXPECT_FALSE(book().visible());
    press(7);
    ASSERT_EQ(settle(600000), BookGame::kWaitForSpin);
    EXPECT_EQ(terminal().credits(), creditsAfterBet + total * terminal().denomination);
    EXPECT_EQ(storedCredits(), terminal().credits());
}

// Three books on the tenth free game: ten more, the expanding symbol kept, the short
// message, and the press continues with the eleventh of twenty.
TEST_F(VesperinFreeGamesTest, ThreeBooksOnTheTenthFreeGameAddTenAndKeepTheSymbol) {
    storeBonus(9, 6, 40);
    BookGame& game = openAtNineLines(1800);
    const BookProperties& r = game.record();
    ASSERT_EQ(game.gameStatus(), BookGame::kWaitForFreeGames);
    seedNextDraw([](const BookSpin& s) { return s.bonusSymbols >= 3; });
    press(2);
    EXPECT_EQ(text("message_mc/message_txt"), "10 OF 10 FREE GAMES") << "counted before the draw";
    ASSERT_EQ(r.freeGames, 20);
    audio.clear();

    ASSERT_TRUE(advanceUntil([&] { return audio.startCount("SoundVSBonusStart") == 1; }, 60000));
    EXPECT_EQ(game.gameStatus(), -1);
    EXPECT_TRUE(blocked("VesperinBonus"));
    EXPECT_TRUE(element("main_bonus_message_mc").visible());
    EXPECT_EQ(state("main_bonus_message_mc/message_mc"), 3);
    EXPECT_EQ(state("message_mc"), 7);
    EXPECT_EQ(audio.startCount("SoundVSBonusInit"), 0) << "no second book opening";
    expectSideBook(6);
    loop.advance(VesperinFreeGames::waitBonusTimeout - 1);
    EXPECT_EQ(game.gameStatus(), -1);
    loop.advance(1);
    EXPECT_EQ(game.gameStatus(), BookGame::kWaitForFreeGames);
    EXPECT_FALSE(blocked("VesperinBonus"));

    press(9);
    EXPECT_EQ(r.freeGame, 11);
    EXPECT_EQ(r.expandingSymbol(), 6);
    EXPECT_EQ(text("message_mc/message_txt"), "11 OF 20 FREE GAMES");
    EXPECT_FALSE(element("main_bonus_message_mc").visible());
}

// A budget that covers no further win: every remaining free game draws a result without a
// win, no expansion shows, and the bonus ends on the total it had, which the take adds.
TEST_F(VesperinFreeGamesTest, ABudgetThatCoversNothingMoreEndsTheBonusOnItsTotal) {
    storeBonus(6, 8, 25);
    BookGame& game = openAtNineLines(1800);
    terminal().maxWin = 0;
    const std::int64_t credits = terminal().credits();
    press(7);
    int expansions = 0;
    for (int t = 0; t < 600000 && game.record().freeGames > 0; t += 20) {
        EXPECT_EQ(game.record().paid(), 25) << "free game " << game.record().freeGame;
        for (const BookGame::WinAction& a : game.winActions())
            if (a.type == BookGame::WinAction::Type::Expansion) ++expansions;
        loop.advance(20);
    }
    ASSERT_EQ(game.record().freeGames, 0) << "the bonus ended";
    EXPECT_EQ(expansions, 0);
    EXPECT_EQ(text("main_bonus_message_mc/message_mc/win_txt"), "25");
    ASSERT_EQ(settle(), BookGame::kWaitForTake);
    press(7);
    ASSERT_EQ(settle(), BookGame::kWaitForSpin);
    EXPECT_EQ(terminal().credits(), credits + 25 * terminal().denomination);
    EXPECT_EQ(storedCredits(), terminal().credits());
}

struct PendingCase {
    const char* name;
    int symbol;
    int freeGame;
    // Chips: the bet per line the page chooses from them at nine lines.
    int credits;
    int bet;
};

class VesperinPendingFreeGames : public VesperinFreeGamesTest,
                                 public ::testing::WithParamInterface<PendingCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, VesperinPendingFreeGames,
                         ::testing::Values(PendingCase{"NoneStartedSymbolZero", 0, 0, 180, 1},
                                           PendingCase{"FourPlayedSymbolEight", 8, 4, 900, 5},
                                           PendingCase{"NinePlayedSymbolThree", 3, 9, 90000, 500}),
                         [](const auto& info) { return std::string(info.param.name); });

// A page built over a record with free games pending shows the bonus look the intro left,
// the book's pays at the bet chosen now, and any press continues with the next free game.
TEST_P(VesperinPendingFreeGames, APageResumesInTheBonusLookAndContinuesOnAnyPress) {
    const PendingCase& c = GetParam();
    storeBonus(c.freeGame, c.symbol, 25);
    BookGame& game = openAtNineLines(c.credits);
    ASSERT_EQ(game.record().betPerLine, c.bet);
    EXPECT_EQ(game.gameStatus(), BookGame::kWaitForFreeGames);
    EXPECT_EQ(state("message_mc"), 7);
    EXPECT_EQ(enabledIndices().size(), 20u);
    EXPECT_TRUE(element("red_bonus_message_mc").visible());
    EXPECT_FALSE(element("main_bonus_message_mc").visible());
    expectBonusFrame();
    expectSideBook(c.symbol);

    const std::int64_t credits = terminal().credits();
    press(11);
    EXPECT_EQ(game.record().freeGame, c.freeGame + 1);
    EXPECT_EQ(text("message_mc/message_txt"), std::to_string(c.freeGame + 1) + " OF 10 FREE GAMES");
    EXPECT_EQ(terminal().credits(), credits) << "a free game costs nothing";
    EXPECT_TRUE(game.reels().running()) << "game 48's free games roll";
    EXPECT_TRUE(audio.isPlayingClip("SoundVSBonusBackground"));
}

}  // namespace
}  // namespace corvana::test
