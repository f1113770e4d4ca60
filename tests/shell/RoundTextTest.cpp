// The recall screen's texts written from stored rounds, without a display.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "shell/GameRegistry.h"
#include "shell/Localization.h"
#include "shell/RoundText.h"

namespace corvana::test {
namespace {

// A symbol's number is its index here, and each row holds the English, Russian and German name.
// Symbols from 3 up have no name, which the tests below rely on.
constexpr std::array<SymbolName, 3> kNames{{
    {"Cherry", "Вишня", "Kirsche"},
    {"Bell", "Колокол", "Glocke"},
    {"Star", "Звезда", "Stern"},
}};

// Knows game 52 alone, so any other id stands for a game the terminal does not have.
GameRegistry registry() {
    GameEntry game{.id = 52, .title = "KALIMBO", .symbolNames = kNames};
    return GameRegistry({game}, {});
}

// A stored round of the given game with fixed stakes, 9 lines at 1 credit making 9. Tests vary the
// game and the winning lines.
StoredRound gameRound(int game, std::vector<StoredLine> lines) {
    GameRoundPart part;
    part.game = game;
    part.lines = 9;
    part.betPerLine = 1;
    part.totalBet = 9;
    part.creditsBefore = 100;
    part.taken = 35;
    part.lineWins = std::move(lines);
    StoredRound round;
    round.seq = 4;
    round.source = std::to_string(game);
    round.part = std::move(part);
    return round;
}

StoredLine line(int number, int symbol, int length, double win, std::vector<int> positions) {
    return {number, symbol, length, win, std::move(positions)};
}

TEST(RoundText, PaidLinesNameTheirSymbolsAndTheScatterIsSaidAsOne) {
    const GameRegistry games = registry();
    // Number 0 marks the scatter, which is named without a line number. Symbol 9 is past the three
    // names and falls back to its number. The lines come out in stored order, 7, scatter, 2, and
    // are not sorted.
    const std::vector<StoredLine> lines = {line(7, 0, 4, 15, {1, 4, 7, 10}),
                                           line(0, 1, 3, 20, {0, 8, 14}),
                                           line(2, 9, 3, 5, {0, 3, 6})};
    struct Case {
        int language;
        const char* title;
        const char* details;
    };
    const Case cases[] = {
        {Localization::LANGUAGE_EN, "GAME HISTORY - KALIMBO",
         "Line 7: 4 × Cherry = 15\nScatter: 3 × Bell = 20\nLine 2: 3 × symbol 9 = 5\n"},
        {Localization::LANGUAGE_RU, "ИСТОРИЯ ИГР - KALIMBO",
         "Линия 7: 4 × Вишня = 15\nСкаттер: 3 × Колокол = 20\nЛиния 2: 3 × символ 9 = 5\n"},
        {Localization::LANGUAGE_DE, "SPIELVERLAUF - KALIMBO",
         "Linie 7: 4 × Kirsche = 15\nScatter: 3 × Glocke = 20\nLinie 2: 3 × Symbol 9 = 5\n"},
    };
    for (const Case& c : cases) {
        const RoundText::Page page = RoundText(games, c.language).round(gameRound(52, lines));
        EXPECT_EQ(page.title, c.title);
        EXPECT_EQ(page.details, c.details);
    }
    // A game the terminal does not have keeps its numbers and says its id.
    const RoundText english(games, Localization::LANGUAGE_EN);
    // Symbol 2 is Star in game 52, but must not borrow that name for game 61.
    const RoundText::Page unknown = english.round(gameRound(61, {line(1, 2, 3, 5, {0, 3, 6})}));
    EXPECT_EQ(unknown.title, "GAME HISTORY - GAME 61");
    EXPECT_EQ(unknown.details, "Line 1: 3 × symbol 2 = 5\n");
    EXPECT_EQ(english.symbolName(52, -1), "symbol -1") << "a symbol the game has no name for";
}

TEST(RoundText, OnlyThePlacesThatPaidAreRinged) {
    struct Case {
        const char* what;
        std::vector<StoredLine> lines;
        std::vector<int> places;
    };
    // Places run from 0 to 14, three to a reel, so {0, 3, 6, 9, 12} is one place on each of five
    // reels. With length 3 the first three are kept, 0, 3 and 6. A win of length -3 is dropped
    // whole, so its place 2 is missing from the result, while 15 and -1 are dropped singly and 1
    // stays.
    const Case cases[] = {
        {"a run stored as its places", {line(1, 0, 3, 5, {1, 4, 7})}, {1, 4, 7}},
        {"a run ending on the right", {line(1, 0, 3, 5, {7, 10, 13})}, {7, 10, 13}},
        {"a line stored with all five places: its run from the left",
         {line(2, 0, 3, 5, {0, 3, 6, 9, 12})},
         {0, 3, 6}},
        {"a scatter where it lies", {line(0, 1, 3, 20, {2, 8, 14})}, {2, 8, 14}},
        {"places two wins share, once",
         {line(1, 0, 3, 5, {1, 4, 7}), line(4, 0, 3, 5, {1, 4, 8})},
         {1, 4, 7, 8}},
        {"places off the reels and bad entries left out",
         {line(1, 0, 3, 5, {1, 15, -1}), line(2, 0, -3, 5, {2})},
         {1}},
        {"no paying line", {}, {}},
    };
    // The round is a temporary that lives until the comparison ends, so the part game() points to
    // is still there while it is read.
    for (const Case& c : cases)
        EXPECT_EQ(RoundText::paidPlaces(*gameRound(52, c.lines).game()), c.places) << c.what;
}

TEST(RoundText, TheMetersPageSaysWhenNothingWasPlayed) {
    const GameRegistry games = registry();
    MeterSet set;
    // The round count alone separates the two pages: 0 brings the sentence about no rounds, 3
    // leaves it out.
    set.rounds = 3;
    const RoundText::Page empty =
        RoundText(games, Localization::LANGUAGE_DE).meters(MeterSet{}, "", true);
    EXPECT_EQ(empty.title, "ZÄHLER - ALLE SPIELE");
    // rfind with position 0 tests for a prefix, so the meters that follow on the page are left
    // open.
    EXPECT_EQ(empty.meters.rfind("Noch keine Runden gespielt.\n\nRunden: 0\n", 0), 0u)
        << empty.meters;
    const RoundText::Page played =
        RoundText(games, Localization::LANGUAGE_EN).meters(set, "52", false);
    EXPECT_EQ(played.title, "METERS - KALIMBO");
    EXPECT_EQ(played.meters.rfind("Rounds: 3\n", 0), 0u) << played.meters;
}

}  // namespace
}  // namespace corvana::test
