// The stored form of a round: every kind of round, written and read back, is the same
// round; rows of another shape are refused.

#include <gtest/gtest.h>

#include "history/StoredRound.h"

namespace corvana {
namespace {

using nlohmann::json;

// Builds sample rounds by hand and sends them through toJson and fromJson, comparing the JSON that
// goes in with the JSON that comes out. The builders supply a game, a card pick and a gamble with
// or without a collected amount, and one test reuses the card pick with its number removed.
// Literal rows cover the other direction: one must read and be written back unchanged, the rest
// must give an empty optional. The second argument of fromJson is the number a row gets when it
// has no seq of its own.
StoredRound gameRound() {
    StoredRound round;
    round.seq = 7;
    round.source = "48";
    round.time = 1700000000;
    round.clock = StoredRound::Clock::Synchronised;
    GameRoundPart game;
    game.game = 48;
    // The amounts agree with one another: 9 lines at 2 make the bet of 18, and 500 - 18 leaves
    // 482.
    game.lines = 9;
    game.betPerLine = 2;
    game.totalBet = 18;
    game.creditsBefore = 500;
    game.creditsAfterBet = 482;
    game.creditedMeanwhile = 40;
    game.reels = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4};
    game.lineWins = {{3, 2, 4, 40, {1, 4, 7, 10, 13}}, {0, 9, 3, 36, {2, 5, 14}}};
    game.bonusName = "VesperinFreeGames";
    game.bonus = {
        {FreeGameStep{1, 10, 4, 3, {4, 4, 4}, {{1, 4, 3, 20, {0, 6, 12}, true}}}, 60, true},
        {BonusPick{"rope", 2, 5}, 80},
        {BonusSpin{{3, 0, 7}, 2, 1, 5}, 90, true}};
    // One step of each gamble kind, chained: 90 becomes 180, 180 becomes 360, and 360 is what is
    // taken.
    game.gamble = {{ColourGuess{"red", 1}, 90, 180}, {DealerPick{3, 11, 12}, 180, 360}};
    game.taken = 360;
    game.takenAtRestore = true;
    round.part = game;
    round.state = StoredRound::State::Complete;
    round.interrupted = true;
    return round;
}

StoredRound cardPick() {
    StoredRound round;
    round.seq = 8;
    round.source = "cards_bonus";
    round.part = CardPickPart{"gold", 4, 100, 150, 15000};
    round.state = StoredRound::State::Complete;
    return round;
}

StoredRound gambleBonus(std::optional<double> collected) {
    StoredRound round;
    round.seq = 9;
    round.source = "gamble_bonus";
    round.part =
        GambleBonusPart{2,
                        500,
                        {{"red", "hearts", 500, 1000, true}, {"spades", "clubs", 1000, 0, false}},
                        collected};
    return round;
}

TEST(StoredRound, EveryKindOfRoundReadsBackAsWritten) {
    // A collected amount of 0 and no collected amount are separate cases, so a stored zero must
    // not turn into an absent value or the reverse.
    const StoredRound rounds[] = {gameRound(), cardPick(), gambleBonus(0), gambleBonus({}),
                                  StoredRound{}};
    for (const StoredRound& round : rounds) {
        const json written = round.toJson();
        SCOPED_TRACE(written.dump());
        const std::optional<StoredRound> read = StoredRound::fromJson(written, 0);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->toJson(), written);
        // Through the text the store keeps.
        const auto reparsed = StoredRound::fromJson(json::parse(written.dump()), 0);
        ASSERT_TRUE(reparsed.has_value());
        // The texts are compared here because json equality treats 1 and 1.0 as equal, while their
        // dumps differ.
        EXPECT_EQ(reparsed->toJson().dump(), written.dump());
    }
}

TEST(StoredRound, TheStoredNamesAreThoseOfTheRowsAlreadyStored) {
    // A row as the terminal has always stored it reads, and is written again the same.
    const json row = json::parse(R"({"bet_per_line":1,"bonus":[{"multiplier":5,"pick":2,
        "step":"rope","win":45}],"clock":"device","credits_after_bet":991.0,
        "credits_before":1000.0,"gamble":[{"after":90.0,"before":45.0,"card":12,"choice":3,
        "dealer":11}],"game":52,"kind":"game","line_wins":[{"length":3,"line":5,
        "positions":[0,3,6,9,12],"symbol":2,"win":10.0}],"lines":9,"reels":[1,2,3,4,5,6,7,8,
        9,1,2,3,4,5,6],"seq":3,"source":"52","state":"open","time":1700000000,
        "total_bet":9.0,"bonus_name":"KalimboGameBonus"})");
    const std::optional<StoredRound> read = StoredRound::fromJson(row, 0);
    ASSERT_TRUE(read.has_value());
    // The row has no interrupted or taken key, so equality also requires that writing adds neither
    // for a round that was read without them.
    EXPECT_EQ(read->toJson(), row);
    const GameRoundPart* game = read->game();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(read->isOpen());
    ASSERT_EQ(game->lineWins.size(), 1u);
    EXPECT_EQ(game->lineWins[0].positions, (std::vector<int>{0, 3, 6, 9, 12}));
    ASSERT_EQ(game->gamble.size(), 1u);
    // The stored gamble step names no kind, so its keys must lead to the right alternative;
    // std::get throws if the step was read as a ColourGuess.
    EXPECT_EQ(std::get<DealerPick>(game->gamble[0].what).dealer, 11);
}

TEST(StoredRound, ARowWithoutItsNumberTakesTheRowName) {
    json row = cardPick().toJson();
    row.erase("seq");
    EXPECT_EQ(StoredRound::fromJson(row, 42)->seq, 42);
}

TEST(StoredRound, RowsOfAnotherShapeAreRefused) {
    // Every text is valid JSON, so the refusal comes from fromJson and not from the parser. The
    // wrong value moves inwards down the list, from the row itself to a flag inside a line win of
    // a bonus step.
    const char* const rows[] = {
        R"([1, 2])",
        R"({"kind": "lottery", "seq": 1})",
        R"({"seq": 1})",
        R"({"kind": "game", "state": 1})",
        R"({"kind": "game", "interrupted": "yes"})",
        R"({"kind": "game", "time": "noon"})",
        R"({"kind": "game", "reels": 5})",
        R"({"kind": "game", "line_wins": [3]})",
        R"({"kind": "game", "line_wins": [{"positions": 4}]})",
        R"({"kind": "game", "bonus": [{"line_wins": [{"expanded": 1}]}]})",
        R"({"kind": "game", "gamble": ["red"]})",
        R"({"kind": "gamble_bonus", "steps": [{"won": "no"}]})",
    };
    for (const char* row : rows)
        EXPECT_FALSE(StoredRound::fromJson(json::parse(row), 1).has_value()) << row;
}

}  // namespace
}  // namespace corvana
