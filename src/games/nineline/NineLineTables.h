#pragma once

#include <array>

#include "GamesData.h"
#include "account/Common.h"

namespace corvana {

// The bet steps per line and the line choices of every nine-line game (games.json).
inline constexpr const auto& korvelBets = gamesdata::nineline::bets;
inline constexpr const auto& korvel9Lines = gamesdata::nineline::lines;

inline int Common::initKorvelBet(double chips, int lines) {
    return initBet(korvelBets, chips, lines);
}

// What sets one nine-line game apart from the others: its pay table, the
// weights of its reel symbols and its budget correction. Lines, patterns and
// rules are the same for all of them (NineLineMath).
struct NineLineTables {
    int gameId;
    // payTable[symbol][run - 1], in bets per line.
    std::array<std::array<int, 5>, 9> payTable;
    // How often each symbol stands in the game's reel pool, symbols 0 to 8.
    std::array<int, 9> weights;
    // Sets the share of forced null results: 1 - percentage / percentageCorrection.
    int percentageCorrection;
};

namespace nineline {

inline constexpr std::array<std::array<int, 5>, 9> kalimboSorvettaPays{{
    {0, 0, 2, 3, 10},
    {0, 0, 3, 5, 20},
    {0, 0, 5, 10, 50},
    {0, 0, 10, 30, 100},
    {0, 0, 20, 50, 200},
    {0, 0, 30, 100, 500},
    {0, 0, 100, 500, 2000},
    {0, 0, 200, 1000, 5000},
    {0, 0, 0, 0, 0},
}};

inline constexpr std::array<std::array<int, 5>, 9> quillonPays{{
    {0, 0, 2, 5, 20},
    {0, 0, 5, 10, 50},
    {0, 0, 10, 50, 75},
    {0, 0, 10, 50, 100},
    {0, 0, 20, 50, 150},
    {0, 0, 20, 100, 250},
    {0, 0, 100, 250, 2500},
    {0, 0, 100, 1000, 10000},
    {0, 0, 0, 0, 0},
}};

inline constexpr NineLineTables kalimboTables{
    52, kalimboSorvettaPays, {56, 40, 28, 18, 13, 9, 10, 10, 6}, 163};
inline constexpr NineLineTables sorvettaTables{
    55, kalimboSorvettaPays, {131, 69, 27, 16, 12, 10, 7, 7, 7}, 114};
inline constexpr NineLineTables quillonTables{
    58, quillonPays, {131, 69, 27, 16, 12, 10, 7, 7, 8}, 120};

}  // namespace nineline
}  // namespace corvana
