#pragma once

#include <cstddef>
#include <string>

namespace corvana {

// The number of words a round stores as its values and keys.
inline constexpr std::size_t kStoredWordCount = 27;

// The recall screen's words in one language.
struct RecallWords {
    const char* history;
    const char* meters;
    const char* allGames;
    const char* noRounds;
    const char* round;
    const char* deviceClock;
    const char* interrupted;
    const char* lines;
    const char* bet;
    const char* creditsBefore;
    const char* taken;
    const char* atRestart;
    const char* line;
    const char* symbol;
    const char* bonus;
    const char* gamble;
    const char* dealer;
    const char* card;
    const char* cardPick;
    const char* ticket;
    const char* standAloneGamble;
    const char* stake;
    const char* collected;
    const char* won;
    const char* lost;
    const char* hint;
    // The meters, in the order shown.
    const char* rounds;
    const char* totalBet;
    const char* totalWon;
    const char* freeGames;
    const char* bonusRounds;
    const char* gamblesWon;
    const char* gamblesLost;
    const char* cardPickWins;
    const char* largestWin;
    const char* returnSoFar;
    // A free game of a book game and its expanded symbol's lines.
    const char* freeGame;
    // The expanded symbol's name between these two ("Key expanded", and in Russian
    // "раскрыт символ «Зелье»", which agrees with every symbol's gender).
    const char* expandedBefore;
    const char* expandedAfter;
    const char* reels;
    // "GAME 52" for a game without a title.
    const char* game;
    // A win of the bonus symbol anywhere on the reels.
    const char* scatter;
    // The words a round stores ("gold", "red", "multiplier", ...), in the order of
    // kStoredWords, as this language writes them.
    const char* stored[kStoredWordCount];

    // The words of a language (Localization's ids); English for any other.
    static const RecallWords& of(int language);
    // A word a round stores, as this language writes it; any other text as stored.
    std::string shown(const std::string& storedWord) const;
};

}  // namespace corvana
