/*
 * Builds the short messages a player reads around numbers, in English, Russian or German. A
 * typical method writes all three forms in full and hands them to pick, which returns the one for
 * the display language, so the choice is made anew on each call and no text is kept here. Russian
 * nouns and verbs that follow a count go through russianCase, the one place that knows the number
 * rules. Only the bonus credits message takes some of its words from the Localization table.
 */
#include "shell/PlayerTexts.h"

#include "shell/Localization.h"

namespace corvana {

namespace {

// Plain digits without grouping, so 12500 is written "12500"; int arguments widen to long long and
// share this one helper.
std::string n(long long value) {
    return std::to_string(value);
}

// The form of the display language: English, Russian or German.
const std::string& pick(const std::string& english, const std::string& russian,
                        const std::string& german) {
    // The result is a reference and the callers pass temporaries, so it has to be copied or joined
    // within the same expression, as each method below does by returning a std::string.
    return Localization::inDisplayLanguage(english, russian, german);
}

std::string russianNoun(long long count, const char* one, const char* few, const char* many) {
    switch (PlayerTexts::russianCase(count)) {
        case PlayerTexts::RussianCase::One:
            return one;
        case PlayerTexts::RussianCase::Few:
            return few;
        case PlayerTexts::RussianCase::Many:
            break;
    }
    // Many leaves the switch and ends here, so the function returns a form on every path.
    return many;
}

// After "до" (up to) a Russian noun is genitive: singular after 1, 21, plural otherwise.
std::string russianUpTo(long long count, const char* singular, const char* plural) {
    // Few and Many share the plural here: 21 takes the singular, while 3, 11 and 22 take the
    // plural.
    return PlayerTexts::russianCase(count) == PlayerTexts::RussianCase::One ? singular : plural;
}

}  // namespace

// Sorts a count by its last two digits; the steps are ordered, since 11 to 14 are exceptions to
// the last-digit rules below them.
PlayerTexts::RussianCase PlayerTexts::russianCase(long long count) {
    // The sign is dropped first because % keeps it in C++: -21 % 10 is -1 and would miss the test
    // for One.
    const long long last = (count < 0 ? -count : count) % 100;
    // 112 leaves 12 and is Many here; tested later, its final 2 would make it Few.
    if (last >= 11 && last <= 14) return RussianCase::Many;
    if (last % 10 == 1) return RussianCase::One;
    if (last % 10 >= 2 && last % 10 <= 4) return RussianCase::Few;
    // What remains ends in 0 or 5 to 9, so 0, 25 and 100 are Many.
    return RussianCase::Many;
}

std::string PlayerTexts::win(long long amount) {
    return pick("WIN ", "ВЫИГРЫШ ", "GEWINN ") + n(amount);
}

std::string PlayerTexts::winnerPaid(long long amount) {
    return pick("WINNER PAID ", "ВЫПЛАЧЕНО ", "AUSGEZAHLT ") + n(amount);
}

std::string PlayerTexts::linePays() {
    return pick("LINE PAYS", "ЛИНИЯ ПЛАТИТ", "LINIE ZAHLT");
}

std::string PlayerTexts::scatterPays() {
    return pick("SCATTER PAYS", "СКАТТЕР ПЛАТИТ", "SCATTER ZAHLT");
}

std::string PlayerTexts::creditsWon(long long credits) {
    // Each language has its own rule for the singular. For 21 they give "21 CREDIT WON", "ВЫИГРАН
    // 21 КРЕДИТ" and "21 KREDITE GEWONNEN": German keeps the singular for exactly 1, and in
    // Russian the verb changes along with the noun.
    return pick(n(credits) + " CREDIT" + (credits % 10 == 1 ? "" : "S") + " WON",
                (russianCase(credits) == RussianCase::One ? "ВЫИГРАН " : "ВЫИГРАНО ") + n(credits) +
                    " " + russianNoun(credits, "КРЕДИТ", "КРЕДИТА", "КРЕДИТОВ"),
                n(credits) + (credits == 1 ? " KREDIT" : " KREDITE") + " GEWONNEN");
}

std::string PlayerTexts::freeGameOf(int game, int games) {
    return pick(n(game) + " OF " + n(games) + " FREE GAMES",
                "БЕСПЛАТНАЯ ИГРА " + n(game) + " ИЗ " + n(games),
                "FREISPIEL " + n(game) + " VON " + n(games));
}

std::string PlayerTexts::betRange(long long largestTotal, int lines, int perLine) {
    // Two lines of text joined by a line break. With 450, 9 and 50 the Russian nouns become
    // "кредитов" and "линий"; the bet per line has no noun of its own that must agree with it.
    return pick("- Play 1 to " + n(largestTotal) + " credits\n" + "- Bet to " + n(lines) +
                    " lines and " + n(perLine) + " per line",
                "- Ставка от 1 до " + n(largestTotal) + " " +
                    russianUpTo(largestTotal, "кредита", "кредитов") + "\n- До " + n(lines) + " " +
                    russianUpTo(lines, "линии", "линий") + " и до " + n(perLine) + " на линию",
                "- Einsatz 1 bis " + n(largestTotal) +
                    (largestTotal == 1 ? " Kredit" : " Kredite") + "\n- Bis " + n(lines) +
                    (lines == 1 ? " Linie" : " Linien") + " und " + n(perLine) + " pro Linie");
}

std::string PlayerTexts::twoNumbers(long long first, long long second) {
    return n(first) + pick(" and ", " и ", " und ") + n(second);
}

std::string PlayerTexts::gambleLost() {
    return pick("GAMBLE LOST", "РИСК ПРОИГРАН", "RISIKO VERLOREN");
}

std::string PlayerTexts::dealerLost(long long amount) {
    return pick("YOU LOSE: THE WIN OF " + n(amount) + " IS GONE",
                "ПРОИГРЫШ: ВЫИГРЫШ " + n(amount) + " ПОТЕРЯН",
                "VERLOREN: GEWINN VON " + n(amount) + " IST WEG");
}

std::string PlayerTexts::stepWon(long long amount) {
    return pick("RIGHT! THE AMOUNT AT STAKE IS NOW " + n(amount),
                "ВЕРНО! НА КОНУ ТЕПЕРЬ " + n(amount),
                "RICHTIG! IM EINSATZ SIND JETZT " + n(amount));
}

std::string PlayerTexts::stepLost(long long amount) {
    return pick("WRONG: " + n(amount) + " LOST", "НЕВЕРНО: " + n(amount) + " ПРОИГРАНО",
                "FALSCH: " + n(amount) + " VERLOREN");
}

std::string PlayerTexts::ticketsLeft(long long count) {
    return pick("PLAY · " + n(count) + " LEFT", "ИГРАТЬ · ЕЩЁ " + n(count),
                "SPIELEN · NOCH " + n(count));
}

std::string PlayerTexts::stakeCounting() {
    return pick("YOUR CHIPS GO TO THE STAKE: PLEASE WAIT", "ФИШКИ ПЕРЕХОДЯТ НА КОН: ПОДОЖДИТЕ",
                "DIE CHIPS GEHEN IN DEN EINSATZ: BITTE WARTEN");
}

std::string PlayerTexts::stepTooLarge() {
    return pick("THE BALANCE CANNOT HOLD THIS WIN: COLLECT",
                "БАЛАНС НЕ ВМЕСТИТ ЭТОТ ВЫИГРЫШ: ЗАБЕРИТЕ",
                "DAS GUTHABEN FASST DIESEN GEWINN NICHT: KASSIEREN");
}

std::string PlayerTexts::bonusChipsAdded(const std::string& chips) {
    // One text serves both Russian and German, and it is fetched even when English is picked. If
    // the table has no entry, the message still carries the count.
    const std::string tableWords =
        Localization::getText(Localization::BONUS_CREDITS_ADDED).value_or("") + ": " + chips;
    return pick(chips + " BONUS CREDITS ADDED", tableWords, tableWords);
}

}  // namespace corvana
