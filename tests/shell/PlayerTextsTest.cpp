/*
 * Pins the wording of the messages shown to the player, in two tables. The first checks which
 * Russian noun form a count takes; the second builds whole messages with the device set to each
 * row's language and compares them letter for letter. The message functions take no language
 * argument: they follow the device, so the language has to be set before the text is made.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "shell/PlayerTexts.h"
#include "support/TestPlatform.h"

namespace corvana::test {
namespace {

class PlayerTextsTest : public PlatformFixture {};

TEST_F(PlayerTextsTest, RussianCountsTakeTheCaseOfTheirLastDigits) {
    using C = PlayerTexts::RussianCase;
    // The last two digits are looked at before the last one. 21 and 101 end in 1 and take One, but
    // 11 and 111 end in 11 and take Many, as 12, 14 and 112 do although they end in 2 or 4. The
    // sign does not count: -21 is treated like 21, which needs care in C++, where -21 % 10 is -1.
    const std::pair<long long, C> cases[] = {
        {0, C::Many},   {1, C::One},    {2, C::Few},     {4, C::Few},
        {5, C::Many},   {11, C::Many},  {12, C::Many},   {14, C::Many},
        {21, C::One},   {22, C::Few},   {101, C::One},   {111, C::Many},
        {112, C::Many}, {1001, C::One}, {4500, C::Many}, {-21, C::One},
    };
    for (const auto& [count, expected] : cases)
        EXPECT_EQ(PlayerTexts::russianCase(count), expected) << count;
}

// One message in one language. The text is held as a call and not as a string, because a string
// would be built with the table, before the row's language is set.
struct MessageCase {
    const char* language;
    std::function<std::string()> make;
    const char* expected;
};

TEST_F(PlayerTextsTest, EveryMessageReadsInTheDisplayLanguage) {
    using P = PlayerTexts;
    // The singular rule differs by language: 21 gives CREDIT in English and КРЕДИТ in Russian, but
    // KREDITE in German, where 1 is singular. In Russian the verb changes as well, ВЫИГРАН 21 but
    // ВЫИГРАНО 3 and 11. A bet range needs other endings than a win, since its counts follow "до":
    // 21 gives "кредита" there and 1 gives "линии". The "fr" rows show that a language without
    // texts of its own reads in English. Bonus amounts arrive as text, so 64.7 is shown as given.
    const MessageCase cases[] = {
        // English exactly as the pages always wrote it, CREDIT for counts ending in 1.
        {"en", [] { return P::win(400); }, "WIN 400"},
        {"en", [] { return P::winnerPaid(400); }, "WINNER PAID 400"},
        {"en", [] { return P::linePays(); }, "LINE PAYS"},
        {"en", [] { return P::scatterPays(); }, "SCATTER PAYS"},
        {"en", [] { return P::creditsWon(1); }, "1 CREDIT WON"},
        {"en", [] { return P::creditsWon(11); }, "11 CREDIT WON"},
        {"en", [] { return P::creditsWon(21); }, "21 CREDIT WON"},
        {"en", [] { return P::creditsWon(12); }, "12 CREDITS WON"},
        {"en", [] { return P::creditsWon(100); }, "100 CREDITS WON"},
        {"en", [] { return P::freeGameOf(3, 10); }, "3 OF 10 FREE GAMES"},
        {"en", [] { return P::betRange(4500, 9, 500); },
         "- Play 1 to 4500 credits\n- Bet to 9 lines and 500 per line"},
        {"en", [] { return P::twoNumbers(1, 50); }, "1 and 50"},
        {"fr", [] { return P::win(7); }, "WIN 7"},
        // Russian, each count with its own case.
        {"ru", [] { return P::win(400); }, "ВЫИГРЫШ 400"},
        {"ru", [] { return P::winnerPaid(400); }, "ВЫПЛАЧЕНО 400"},
        {"ru", [] { return P::linePays(); }, "ЛИНИЯ ПЛАТИТ"},
        {"ru", [] { return P::creditsWon(1); }, "ВЫИГРАН 1 КРЕДИТ"},
        {"ru", [] { return P::creditsWon(21); }, "ВЫИГРАН 21 КРЕДИТ"},
        {"ru", [] { return P::creditsWon(3); }, "ВЫИГРАНО 3 КРЕДИТА"},
        {"ru", [] { return P::creditsWon(11); }, "ВЫИГРАНО 11 КРЕДИТОВ"},
        {"ru", [] { return P::creditsWon(400); }, "ВЫИГРАНО 400 КРЕДИТОВ"},
        {"ru", [] { return P::freeGameOf(3, 10); }, "БЕСПЛАТНАЯ ИГРА 3 ИЗ 10"},
        {"ru", [] { return P::betRange(4500, 9, 500); },
         "- Ставка от 1 до 4500 кредитов\n- До 9 линий и до 500 на линию"},
        {"ru", [] { return P::betRange(21, 1, 21); },
         "- Ставка от 1 до 21 кредита\n- До 1 линии и до 21 на линию"},
        {"ru", [] { return P::twoNumbers(1, 50); }, "1 и 50"},
        // German.
        {"de", [] { return P::win(400); }, "GEWINN 400"},
        {"de", [] { return P::winnerPaid(400); }, "AUSGEZAHLT 400"},
        {"de", [] { return P::scatterPays(); }, "SCATTER ZAHLT"},
        {"de", [] { return P::creditsWon(1); }, "1 KREDIT GEWONNEN"},
        {"de", [] { return P::creditsWon(21); }, "21 KREDITE GEWONNEN"},
        {"de", [] { return P::freeGameOf(3, 10); }, "FREISPIEL 3 VON 10"},
        {"de", [] { return P::betRange(4500, 9, 500); },
         "- Einsatz 1 bis 4500 Kredite\n- Bis 9 Linien und 500 pro Linie"},
        {"de", [] { return P::twoNumbers(1, 50); }, "1 und 50"},
        // Gamble results with their amounts.
        {"en", [] { return P::gambleLost(); }, "GAMBLE LOST"},
        {"en", [] { return P::dealerLost(12); }, "YOU LOSE: THE WIN OF 12 IS GONE"},
        {"en", [] { return P::stepWon(120); }, "RIGHT! THE AMOUNT AT STAKE IS NOW 120"},
        {"en", [] { return P::stepLost(60); }, "WRONG: 60 LOST"},
        {"ru", [] { return P::gambleLost(); }, "РИСК ПРОИГРАН"},
        {"ru", [] { return P::dealerLost(12); }, "ПРОИГРЫШ: ВЫИГРЫШ 12 ПОТЕРЯН"},
        {"ru", [] { return P::stepWon(120); }, "ВЕРНО! НА КОНУ ТЕПЕРЬ 120"},
        {"ru", [] { return P::stepLost(60); }, "НЕВЕРНО: 60 ПРОИГРАНО"},
        {"de", [] { return P::gambleLost(); }, "RISIKO VERLOREN"},
        {"de", [] { return P::dealerLost(12); }, "VERLOREN: GEWINN VON 12 IST WEG"},
        {"de", [] { return P::stepWon(120); }, "RICHTIG! IM EINSATZ SIND JETZT 120"},
        {"de", [] { return P::stepLost(60); }, "FALSCH: 60 VERLOREN"},
        // The host's message after a bonus notification, also for a part of a chip.
        {"en", [] { return P::bonusChipsAdded("1000"); }, "1000 BONUS CREDITS ADDED"},
        {"fr", [] { return P::bonusChipsAdded("64.7"); }, "64.7 BONUS CREDITS ADDED"},
        {"ru", [] { return P::bonusChipsAdded("1000"); }, "БОНУСНЫЕ ФИШКИ ДОБАВЛЕНЫ: 1000"},
        {"ru", [] { return P::bonusChipsAdded("64.7"); }, "БОНУСНЫЕ ФИШКИ ДОБАВЛЕНЫ: 64.7"},
        {"de", [] { return P::bonusChipsAdded("2000"); }, "BONUS-CHIPS HINZUGEFÜGT: 2000"},
    };
    for (const auto& c : cases) {
        // Each row sets its own language, so rows can be added or moved without affecting their
        // neighbours.
        device.language = c.language;
        EXPECT_EQ(c.make(), c.expected) << c.language;
    }
}

}  // namespace
}  // namespace corvana::test
