/*
 * Tests how a terminal's account is read from its stored text and written back. The text is a row
 * of fields parted by '#': credits, maxWin, card stocks, two flags, allinCounter, then the block
 * link, message and button. The read tests build a Terminal from one record and compare its
 * fields; the save tests change a Terminal, look at the records its save callback collected and
 * often build a second Terminal from the last one to prove the round trip. The last tests cover
 * how game records are made from a list of makers, and the gamble's suits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "account/BlockText.h"
#include "account/RecordFormat.h"
#include "account/Terminal.h"
#include "registry/StandardGames.h"
#include "shell/GameRegistry.h"
#include "support/TestPlatform.h"

namespace corvana {
namespace {

// The records of the terminal's games, as the host has the account make them.
std::span<const Terminal::RecordMaker> games() {
    // A span owns nothing, so the list behind recordMakers() has to outlive the caller's use of
    // it.
    return standardGames().recordMakers();
}

// Collects the text of each save in order. The function from fn() keeps a pointer to this object,
// so a Saves must stay where it is and outlive the terminals that save through it.
struct Saves {
    std::vector<std::string> records;
    std::function<void(const std::string&)> fn() {
        return [this](const std::string& r) { records.push_back(r); };
    }
};

// What the account reads from one stored record.
struct ReadCase {
    const char* label;
    std::optional<std::string> record;
    std::int32_t credits;
    double maxWin;
    std::string cards;  // bronze,silver,gold,lastFreeTicketTime
    int allinCounter;
    std::string url, message, button;
};

class TerminalReadTest : public test::PlatformFixture,
                         public ::testing::WithParamInterface<ReadCase> {};

TEST_P(TerminalReadTest, BuildsTheAccountFieldByField) {
    const ReadCase& c = GetParam();
    Saves saves;
    Terminal terminal(c.record, saves.fn(), games());
    EXPECT_EQ(terminal.credits(), c.credits);
    EXPECT_DOUBLE_EQ(terminal.maxWin, c.maxWin);
    EXPECT_EQ(terminal.cardsBonusProperties.toString(), c.cards);
    EXPECT_EQ(terminal.allinCounter, c.allinCounter);
    EXPECT_EQ(terminal.blockingURL, c.url);
    EXPECT_EQ(terminal.blockingMessage, c.message);
    EXPECT_EQ(terminal.blockingButton, c.button);
    // Fields that are never stored always start fresh.
    EXPECT_EQ(terminal.denomination, 10);
    EXPECT_EQ(terminal.currencyId, 0);
    EXPECT_DOUBLE_EQ(terminal.percentage, 95);
    EXPECT_EQ(terminal.gameId, 0);
    // A won amount that was not yet taken is not restored as such: the save has already added it
    // to the stored credits, so a new account starts with nothing paid and the win marked as
    // taken.
    EXPECT_EQ(terminal.gameRecord(52)->paid(), 0);
    EXPECT_TRUE(terminal.gameRecord(48)->isTaken);
    EXPECT_TRUE(saves.records.empty()) << "construction does not save";
}

// The card field when it is missing or refused. One bad part refuses the whole field: "1,-2,3,4"
// gives this text, not the three good parts.
const std::string kDefaults = "0,0,0,-1";
constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
constexpr auto kMin = std::numeric_limits<std::int32_t>::min();

// Numbers are read from the front: spaces and a sign are accepted and reading stops at the first
// character that does not belong, so "123abc" gives 123 and "2.5e3xyz" gives 2500. Without a
// leading digit the default stands, as for "abc" or ".5". Credits out of range stop at the 32-bit
// bounds, and a negative allinCounter becomes -1 while 0 is kept. Of the block texts, a message is
// cut to 1000 characters and a button to 64, but a link of 3000 is replaced whole by kInertUrl,
// since a shortened link would point elsewhere.
INSTANTIATE_TEST_SUITE_P(
    Records, TerminalReadTest,
    ::testing::Values(
        ReadCase{"missing", std::nullopt, 10000, 20000, kDefaults, -1, "", "", ""},
        ReadCase{"empty", std::string(""), 10000, 20000, kDefaults, -1, "", "", ""},
        ReadCase{"two_fields", std::string("800#600"), 800, 600, kDefaults, -1, "", "", ""},
        ReadCase{"full", std::string("950#650#1,2,3,1700000000#1#1#4#http://x#Stop#OK"), 950, 650,
                 "1,2,3,1700000000", 4, "http://x", "Stop", "OK"},
        ReadCase{"credits_not_a_number", std::string("abc#600"), 10000, 600, kDefaults, -1, "", "",
                 ""},
        ReadCase{"credits_leading_digits", std::string("123abc#600"), 123, 600, kDefaults, -1, "",
                 "", ""},
        ReadCase{"credits_space_and_sign", std::string("  -45#+7"), -45, 7, kDefaults, -1, "", "",
                 ""},
        ReadCase{"credits_empty", std::string("#600"), 10000, 600, kDefaults, -1, "", "", ""},
        ReadCase{"credits_fraction_cut", std::string("12.9#600"), 12, 600, kDefaults, -1, "", "",
                 ""},
        ReadCase{"credits_beyond_32_bits", std::string("99999999999#1"), kMax, 1, kDefaults, -1, "",
                 "", ""},
        ReadCase{"credits_below_32_bits", std::string("-99999999999999999999999#1"), kMin, 1,
                 kDefaults, -1, "", "", ""},
        ReadCase{"maxwin_fraction", std::string("1#1234.5678"), 1, 1234.5678, kDefaults, -1, "", "",
                 ""},
        ReadCase{"maxwin_exponent_and_tail", std::string("1#2.5e3xyz"), 1, 2500, kDefaults, -1, "",
                 "", ""},
        ReadCase{"maxwin_not_a_number", std::string("1#.5"), 1, 20000, kDefaults, -1, "", "", ""},
        ReadCase{"maxwin_inf_is_not_a_number", std::string("1#inf"), 1, 20000, kDefaults, -1, "",
                 "", ""},
        ReadCase{"maxwin_negative", std::string("1#-250.25"), 1, -250.25, kDefaults, -1, "", "",
                 ""},
        ReadCase{"cards_three_parts", std::string("1#2#1,2,3"), 1, 2, kDefaults, -1, "", "", ""},
        ReadCase{"cards_five_parts", std::string("1#2#1,2,3,4,5"), 1, 2, kDefaults, -1, "", "", ""},
        ReadCase{"cards_negative_stock", std::string("1#2#1,-2,3,4"), 1, 2, kDefaults, -1, "", "",
                 ""},
        ReadCase{"cards_time_below_minus_one", std::string("1#2#1,2,3,-2"), 1, 2, kDefaults, -1, "",
                 "", ""},
        ReadCase{"cards_time_minus_one", std::string("1#2#5,0,7,-1"), 1, 2, "5,0,7,-1", -1, "", "",
                 ""},
        ReadCase{"cards_part_not_a_number", std::string("1#2#1,x,3,4"), 1, 2, kDefaults, -1, "", "",
                 ""},
        ReadCase{"cards_parts_with_tails", std::string("1#2# 1a,2b,3c,4d"), 1, 2, "1,2,3,4", -1, "",
                 "", ""},
        ReadCase{"flags_ignored", std::string("1#2#0,0,0,-1#zz#yy#3"), 1, 2, kDefaults, 3, "", "",
                 ""},
        ReadCase{"allin_negative", std::string("1#2#0,0,0,-1#1#1#-7"), 1, 2, kDefaults, -1, "", "",
                 ""},
        ReadCase{"allin_minus_one", std::string("1#2#0,0,0,-1#1#1#-1"), 1, 2, kDefaults, -1, "", "",
                 ""},
        ReadCase{"allin_zero", std::string("1#2#0,0,0,-1#1#1#0"), 1, 2, kDefaults, 0, "", "", ""},
        ReadCase{"allin_empty", std::string("1#2#0,0,0,-1#1#1#"), 1, 2, kDefaults, -1, "", "", ""},
        ReadCase{"block_fields_empty_kept", std::string("1#2#0,0,0,-1#1#1#0#"), 1, 2, kDefaults, 0,
                 "", "", ""},
        ReadCase{"fields_after_ninth_ignored", std::string("1#2#0,0,0,-1#1#1#0#u#m#b#extra#more"),
                 1, 2, kDefaults, 0, "u", "m", "b"},
        // Stored block texts are cleaned as the service's are: whatever was
        // written by hand or by an older build.
        ReadCase{"block_controls_and_bad_bytes_dropped",
                 std::string("1#2#0,0,0,-1#1#1#0#http://x\x1b[2J#Line\r\none\x07\xff#GO\n!"), 1, 2,
                 kDefaults, 0, "http://x[2J", "Line\r\none", "GO!"},
        ReadCase{"block_texts_cut_to_their_limits",
                 "1#2#0,0,0,-1#1#1#0#" + std::string(3000, 'u') + "#" + std::string(1200, 'm') +
                     "#" + std::string(100, 'b'),
                 1, 2, kDefaults, 0, std::string(blocktext::kInertUrl), std::string(1000, 'm'),
                 std::string(64, 'b')}),
    [](const auto& info) { return std::string(info.param.label); });

class TerminalSaveTest : public test::PlatformFixture {
protected:
    // Declared before terminal on purpose: members are built in this order and destroyed in
    // reverse, so the list exists as long as the terminal can save into it.
    Saves saves;
    Terminal terminal{std::nullopt, saves.fn(), games()};
};

TEST_F(TerminalSaveTest, UnpaidWinsAreCreditedInTheSavedTextOnly) {
    terminal.setCredits(900);
    terminal.maxWin = 700;
    terminal.cardsBonusProperties.bronzeTicketsCount = 1;
    terminal.allinCounter = 2;
    terminal.gameRecord(52)->setPaid(3);
    terminal.gameRecord(52)->isTaken = false;
    terminal.gameRecord(55)->setPaid(5);  // taken: not counted whatever paid holds
    terminal.gameRecord(48)->setPaid(2);
    terminal.gameRecord(48)->isTaken = false;
    // The set-up above has already saved, through setCredits and setPaid; clearing leaves the one
    // record of onSave() to be counted.
    saves.records.clear();

    terminal.onSave();
    ASSERT_EQ(saves.records.size(), 1u);
    // Games 52 and 48 have 3 and 2 chips not yet taken, together 50 units at denomination 10. The
    // text therefore holds 900 + 50 credits and a budget of 700 - 50. The three '#' at the end
    // stand before the empty block fields.
    EXPECT_EQ(saves.records[0], "950#650#1,0,0,-1#1#1#2###");
    // The live account must stay as it was: the wins are still open there, so a save that also
    // changed it would let the next save add the same 50 units again.
    EXPECT_EQ(terminal.credits(), 900);
    EXPECT_DOUBLE_EQ(terminal.maxWin, 700);

    // A launch after an interruption finds the wins already credited.
    Terminal next(saves.records[0], {}, games());
    EXPECT_EQ(next.credits(), 950);
    EXPECT_DOUBLE_EQ(next.maxWin, 650);
    EXPECT_EQ(next.cardsBonusProperties.bronzeTicketsCount, 1);
    EXPECT_EQ(next.allinCounter, 2);
}

TEST_F(TerminalSaveTest, SavesExactlyOnTheChangesThatSave) {
    struct Step {
        const char* change;
        std::function<void(Terminal&)> apply;
        bool saves;
    };
    // The steps run in this order on one terminal, and the "same" steps rely on the one before.
    // Credits are compared after the cut, so 9000.9 equals 9000 and does not save.
    // setLastFreeTicketTime() saves even for an unchanged time, while assigning a plain field
    // waits for the next save.
    const std::vector<Step> steps = {
        {"credits changed", [](Terminal& t) { t.setCredits(9000); }, true},
        {"credits same", [](Terminal& t) { t.setCredits(9000); }, false},
        {"credits same after cut", [](Terminal& t) { t.setCredits(9000.9); }, false},
        {"paid changed", [](Terminal& t) { t.gameRecord(58)->setPaid(4); }, true},
        {"paid same", [](Terminal& t) { t.gameRecord(58)->setPaid(4); }, false},
        {"free ticket time", [](Terminal& t) { t.cardsBonusProperties.setLastFreeTicketTime(77); },
         true},
        {"free ticket time same",
         [](Terminal& t) { t.cardsBonusProperties.setLastFreeTicketTime(77); }, true},
        {"plain fields",
         [](Terminal& t) {
             t.maxWin = 1;
             t.allinCounter = 3;
             t.cardsBonusProperties.goldTicketsCount = 2;
             t.blockingURL = "u";
             // An open win with nothing paid adds nothing, and the 4 chips paid on 58 still count
             // as taken, so the last record shows 9000 credits.
             t.gameRecord(32)->isTaken = false;
             t.gameId = 52;
         },
         false},
        {"page asks", [](Terminal& t) { t.onSave(); }, true},
    };
    for (const auto& step : steps) {
        const auto before = saves.records.size();
        step.apply(terminal);
        EXPECT_EQ(saves.records.size() - before, step.saves ? 1u : 0u) << step.change;
    }
    // The record of a save reflects the state right after the change.
    EXPECT_EQ(saves.records.back(), "9000#1#0,0,2,77#1#1#3#u##");
}

TEST_F(TerminalSaveTest, CreditsCutTowardZeroAndSaturate) {
    // The cut goes toward zero, not down: -12.99 gives -12 and -0.5 gives 0. The large values
    // matter because C++ leaves the conversion of a double outside the integer's range undefined,
    // so they must be limited first.
    const std::vector<std::pair<double, std::int32_t>> cases = {
        {12.99, 12}, {-12.99, -12}, {3e10, kMax}, {-3e10, kMin}, {2147483647.5, kMax}, {-0.5, 0}};
    for (const auto& [value, expected] : cases) {
        terminal.setCredits(value);
        EXPECT_EQ(terminal.credits(), expected) << value;
    }
}

TEST_F(TerminalSaveTest, UnpaidWinsSaturateTheStoredCredits) {
    terminal.setCredits(kMax - 5);
    // 100 chips are 1000 units, of which the balance has room for 5.
    terminal.gameRecord(52)->setPaid(100);
    terminal.gameRecord(52)->isTaken = false;
    terminal.maxWin = 20000;
    terminal.onSave();
    const std::string& saved = saves.records.back();
    EXPECT_EQ(saved.substr(0, saved.find('#')), std::to_string(kMax));
    // The budget gives up only the 5 units the balance could take, as the take would.
    const Terminal reread(saved, {}, games());
    EXPECT_DOUBLE_EQ(reread.maxWin, 20000 - 5);
}

TEST_F(TerminalSaveTest, MaxWinIsWrittenInTheShortestPlainDecimalThatReadsBack) {
    // Plain decimal, never an exponent: a whole budget has no point and no fraction.
    const std::vector<std::pair<double, std::string>> cases = {{20000, "20000"},
                                                               {100000, "100000"},
                                                               {0.1, "0.1"},
                                                               {1234.5678, "1234.5678"},
                                                               {-250.25, "-250.25"},
                                                               {1.0 / 3.0, "0.3333333333333333"},
                                                               {1e21, "1000000000000000000000"},
                                                               {1.5e-7, "0.00000015"}};
    for (const auto& [value, text] : cases) {
        terminal.maxWin = value;
        terminal.onSave();
        const std::string& record = saves.records.back();
        const auto first = record.find('#');
        // Takes the text between the first and the second '#', which is maxWin.
        EXPECT_EQ(record.substr(first + 1, record.find('#', first + 1) - first - 1), text);
        // Compared with EXPECT_EQ, not EXPECT_DOUBLE_EQ: the text must give back exactly the same
        // double, with no tolerance.
        EXPECT_EQ(Terminal(record, {}, games()).maxWin, value) << text;
    }
    // The bounds of a double too: digits only, and the same value read back.
    for (const double value :
         {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
          std::numeric_limits<double>::denorm_min()}) {
        terminal.maxWin = value;
        terminal.onSave();
        const std::string field = record::split(saves.records.back(), '#')[1];
        // An 'e' is not in this set, so an exponent fails the test; the largest double has to be
        // written out with all its 309 digits.
        EXPECT_EQ(field.find_first_not_of("-0123456789."), std::string::npos) << field;
        EXPECT_EQ(Terminal(saves.records.back(), {}, games()).maxWin, value) << field;
    }
}

TEST_F(TerminalSaveTest, AHugeStoredBlockIsCutAtReadAndNeverWrittenBackWhole) {
    // 50 MB of message, as a damaged or hostile record may hold.
    const std::string huge = "1#2#0,0,0,-1#1#1#0#https://x/#" + std::string(50u << 20, 'm') + "#OK";
    Terminal account(huge, saves.fn(), games());
    EXPECT_EQ(account.blockingMessage.size(), blocktext::kMaxMessageChars);
    account.setCredits(5);
    // Reading the huge record saved nothing; the single record comes from setCredits(). The
    // fixture's own terminal shares this list but is not changed here.
    ASSERT_EQ(saves.records.size(), 1u);
    EXPECT_LT(saves.records.back().size(), 1200u);
    EXPECT_EQ(Terminal(saves.records.back(), {}, games()).blockingMessage, account.blockingMessage);
}

TEST_F(TerminalSaveTest, HashInBlockFieldsNeverShiftsTheRecord) {
    terminal.setBlocking("http://a/b#c", "Stop#now", "#OK#");
    EXPECT_EQ(terminal.blockingURL, "http://a/b") << "a link loses only its fragment";
    // Assigning the field bypasses setBlocking(), so the save has to drop the '#' itself. Left in,
    // the text would split in two on reading: the message would be "set" and the button
    // "directly".
    terminal.blockingMessage = "set#directly";  // kept out of the record too
    terminal.allinCounter = 5;
    terminal.onSave();
    Terminal next(saves.records.back(), {}, games());
    EXPECT_EQ(next.allinCounter, 5);
    EXPECT_EQ(next.blockingURL, "http://a/b");
    EXPECT_EQ(next.blockingMessage, "setdirectly");
    EXPECT_EQ(next.blockingButton, "OK");
}

TEST(TerminalRecords, EachGameHasOneRecordInTheOrderGiven) {
    std::vector<int> made;
    // Being static, the pointer can be used inside the maker lambdas without a capture, which a
    // local such as made could not. The makers stay captureless, as a lambda must be to convert to
    // a plain function pointer.
    static std::vector<int>* log = nullptr;
    log = &made;
    const auto maker = [](int id) { return Terminal::RecordMaker{id, nullptr}; };
    std::vector<Terminal::RecordMaker> games = {maker(55), maker(52), maker(55), maker(9)};
    // The hook is the account's own save function; the record must keep it, or setPaid() on that
    // record would not save.
    games[0].make = [](std::function<void()> hook) -> std::unique_ptr<GameRecord> {
        log->push_back(55);
        return std::make_unique<GameRecord>(std::move(hook));
    };
    games[1].make = [](std::function<void()> hook) -> std::unique_ptr<GameRecord> {
        log->push_back(52);
        return std::make_unique<GameRecord>(std::move(hook));
    };
    games[2].make = games[0].make;  // a second row of 55 is not made again
    Saves saves;
    Terminal terminal(std::nullopt, saves.fn(), games);
    EXPECT_EQ(made, (std::vector<int>{55, 52}));
    ASSERT_NE(terminal.gameRecord(52), nullptr);
    EXPECT_EQ(terminal.gameRecord(9), nullptr) << "a row without a maker makes no record";
    EXPECT_EQ(terminal.gameRecord(58), nullptr);
    EXPECT_EQ(terminal.gameRecord<CardsBonusProperties>(52), nullptr) << "not of that class";
    // The records save through the account.
    terminal.gameRecord(55)->setPaid(4);
    terminal.gameRecord(55)->isTaken = false;
    terminal.gameRecord(52)->setPaid(1);
    ASSERT_EQ(saves.records.size(), 2u);
    // Written by setPaid(1) on game 52, while the 4 chips of 55 are open: 10000 + 40 credits and
    // 20000 - 40 of budget. Game 52 is still marked as taken, so its own chip is not added.
    // Setting isTaken did not save, which leaves two records.
    EXPECT_EQ(saves.records.back(), "10040#19960#0,0,0,-1#1#1#-1###");
    // The static outlives made, so it must not keep pointing at it after the test.
    log = nullptr;
}

TEST_F(TerminalSaveTest, GambleHistoryHoldsFourSuits) {
    // The suits are numbered 0 to 3. Which ones a new account shows is left open; the test fixes
    // the range.
    for (int suit : terminal.gambleBonusProperties.gambleIcons) {
        EXPECT_GE(suit, 0);
        EXPECT_LE(suit, 3);
    }
}

}  // namespace
}  // namespace corvana
