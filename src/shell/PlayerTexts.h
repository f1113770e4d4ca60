#pragma once

#include <string>

namespace corvana {

// The messages the pages write around numbers, in the display language (English, Russian,
// German, as Localization chooses). The English forms are the pages' own wording; the
// Russian forms take the case each number asks for.
class PlayerTexts {
public:
    PlayerTexts() = delete;

    // Russian nouns after a count: 1, 21 КРЕДИТ; 2-4, 22 КРЕДИТА; 5-20, 11-14 КРЕДИТОВ.
    enum class RussianCase { One, Few, Many };
    static RussianCase russianCase(long long count);

    // The book games' win field: "WIN 60", "WINNER PAID 60".
    static std::string win(long long amount);
    static std::string winnerPaid(long long amount);
    // What pays, left of the paid amount: "LINE PAYS", "SCATTER PAYS".
    static std::string linePays();
    static std::string scatterPays();
    // The message bar: "60 CREDITS WON" (CREDIT for a count ending in 1), "3 OF 10 FREE GAMES".
    static std::string creditsWon(long long credits);
    static std::string freeGameOf(int game, int games);
    // The nine-line first info page: the range of the total bet and the largest bet.
    static std::string betRange(long long largestTotal, int lines, int perLine);
    // "1 and 50": two numbers of a rule.
    static std::string twoNumbers(long long first, long long second);

    // Results of a gamble step said plainly.
    // The book games' plate after a lost colour guess, left of the amount lost.
    static std::string gambleLost();
    // The nine-line dealer gamble's result line after a lost pick.
    static std::string dealerLost(long long amount);
    // The stand-alone gamble's result line: the amount won, or the amount lost.
    static std::string stepWon(long long amount);
    static std::string stepLost(long long amount);
    // The stand-alone gamble's result line when a step's win would pass the largest
    // balance: the step cannot be played; the player collects.
    static std::string stepTooLarge();
    // The stand-alone gamble's result line while the whole balance counts over into the
    // amount at stake (a large one takes seconds): nothing can be chosen yet.
    static std::string stakeCounting();
    // A card-pick ticket kind in stock: touch to play, and how many are left.
    static std::string ticketsLeft(long long count);

    // The host's message after a bonus notification's chips are credited: "1000 BONUS
    // CREDITS ADDED"; Russian and German put the count after the table's own words, so
    // no count (64.7 near the balance's bound) needs a case of its own.
    static std::string bonusChipsAdded(const std::string& chips);
};

}  // namespace corvana
