/*
 * Builds the text and pictures of the history pages, each showing one round or the meters, and
 * writes them into a view whose elements are found by name. The constructor creates the view,
 * hooks up its clicks and shows page 0; from then on a page button goes through next() or
 * previous() to show(), which redraws the whole page. show() clears the reels, then showRound() or
 * showMeters() composes the strings and hands them to setTexts(). Rounds are read as JSON by key,
 * so an absent value turns into a dash or a default, and elements the view lacks are skipped.
 */
#include "history/HistoryOverlay.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "history/RoundLog.h"
#include "platform/AssetRegistry.h"
#include "platform/Platform.h"
#include "shell/GameRegistry.h"
#include "shell/Localization.h"

namespace corvana {

namespace {

using nlohmann::json;

// The overlay's words in one language.
struct Words {
    // The language tables below fill these fields by position, so a new field needs its text at
    // the same place in each table. A table that is one text short leaves the last pointer null,
    // which must not reach a std::string.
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
    // Follows the taken amount in brackets when the round has taken_at_restore set, meaning the
    // win was counted from the balance found after a restart.
    const char* atRestart;
    const char* line;
    const char* symbol;
    const char* bonus;
    const char* gamble;
    const char* dealer;
    const char* card;
    const char* cardPick;
    const char* ticket;
    // The title for kGambleBonusSource rounds; the gamble word above labels the gamble steps
    // inside a game's round.
    const char* standAloneGamble;
    const char* stake;
    const char* collected;
    const char* won;
    const char* lost;
    // Written once by the constructor, unlike the other words, which are looked up again for each
    // page drawn.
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
};

const Words kEnglish{"GAME HISTORY",
                     "METERS",
                     "ALL GAMES",
                     "No rounds played yet.",
                     "Round",
                     "device clock",
                     "INTERRUPTED",
                     "Lines",
                     "bet",
                     "Credits before",
                     "Taken",
                     "credited at the restart",
                     "Line",
                     "symbol",
                     "Bonus",
                     "Gamble",
                     "dealer",
                     "card",
                     "CARD PICK",
                     "ticket",
                     "GAMBLE",
                     "Stake",
                     "Collected",
                     "won",
                     "lost",
                     "Left / Right: page   H / Esc: close",
                     "Rounds",
                     "Total bet",
                     "Total won",
                     "Free games",
                     "Bonus rounds",
                     "Gamble steps won",
                     "Gamble steps lost",
                     "Card-pick wins",
                     "Largest win",
                     "Return so far"};
const Words kRussian{"ИСТОРИЯ ИГР",
                     "СЧЁТЧИКИ",
                     "ВСЕ ИГРЫ",
                     "Раундов ещё не было.",
                     "Раунд",
                     "часы устройства",
                     "ПРЕРВАН",
                     "Линии",
                     "ставка",
                     "Кредиты до",
                     "Получено",
                     "зачислено при перезапуске",
                     "Линия",
                     "символ",
                     "Бонус",
                     "Риск",
                     "дилер",
                     "карта",
                     "ВЫБОР КАРТЫ",
                     "билет",
                     "РИСК-ИГРА",
                     "Ставка",
                     "Забрано",
                     "выигрыш",
                     "проигрыш",
                     "Влево / вправо: листать   H / Esc: закрыть",
                     "Раунды",
                     "Всего ставок",
                     "Всего выиграно",
                     "Бесплатные игры",
                     "Бонусные раунды",
                     "Риск выигран",
                     "Риск проигран",
                     "Выигрыши карт",
                     "Крупнейший выигрыш",
                     "Возврат"};
// Two texts to a row here, still in field order: left to right, then down. Einsatz stands twice on
// purpose of position, once for bet and once for stake.
const Words kGerman{"SPIELVERLAUF",    "ZÄHLER",
                    "ALLE SPIELE",     "Noch keine Runden gespielt.",
                    "Runde",           "Geräteuhr",
                    "UNTERBROCHEN",    "Linien",
                    "Einsatz",         "Guthaben vorher",
                    "Ausgezahlt",      "beim Neustart gutgeschrieben",
                    "Linie",           "Symbol",
                    "Bonus",           "Risiko",
                    "Geber",           "Karte",
                    "KARTENWAHL",      "Los",
                    "RISIKOSPIEL",     "Einsatz",
                    "Kassiert",        "gewonnen",
                    "verloren",        "Links / Rechts: blättern   H / Esc: schließen",
                    "Runden",          "Einsätze gesamt",
                    "Gewinne gesamt",  "Freispiele",
                    "Bonusrunden",     "Risiko gewonnen",
                    "Risiko verloren", "Kartengewinne",
                    "Größter Gewinn",  "Auszahlungsquote"};

// Looked up again by each method that draws, so a page drawn after a language change has the new
// words. A language other than Russian and German gets English.
const Words& words() {
    switch (Localization::getLanguageID()) {
        case Localization::LANGUAGE_RU:
            return kRussian;
        case Localization::LANGUAGE_DE:
            return kGerman;
        default:
            return kEnglish;
    }
}

// A chip amount as the pages write it: whole numbers without a fraction.
std::string amount(const json& value) {
    if (!value.is_number()) return "-";
    char text[64];
    // Fifteen significant digits hide the tail of binary fractions: 0.1 + 0.2 shows as 0.3, and
    // 250 stays 250. From 1e15 upwards this format switches to an exponent.
    std::snprintf(text, sizeof text, "%.15g", value.get<double>());
    return text;
}
// Goes through the JSON overload so that meters and round values share one format.
std::string amount(double value) {
    return amount(json(value));
}

// "2026-12-26 03:52:10 UTC" for a time in seconds since 1970.
std::string clockText(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    // gmtime_r gives null when the year does not fit into std::tm; the page then has a dash for
    // the time.
    if (gmtime_r(&t, &utc) == nullptr) return "-";
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

// Strings come back as they are and numbers through amount(). A missing key gives a dash, and so
// do null, booleans and arrays, because amount() formats numbers only.
std::string valueText(const json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end()) return "-";
    if (found->is_string()) return found->get<std::string>();
    return amount(*found);
}

// The keys of a bonus step other than its kind and win, as "pick 2, multiplier 5".
std::string stepDetails(const json& step) {
    std::string text;
    for (const auto& [key, value] : step.items()) {
        // showRound() writes the step and win keys itself, so repeating them here would double
        // them. The other keys come in alphabetical order, as nlohmann::json keeps its objects
        // sorted: pick 2 and multiplier 5 give "multiplier 5, pick 2".
        if (key == "step" || key == "win" || key == "free_game") continue;
        if (!text.empty()) text += ", ";
        // An array is dumped as compact JSON such as [1,4], since valueText() would turn it into a
        // dash.
        text += key + " " + (value.is_array() ? value.dump() : valueText(step, key.c_str()));
    }
    return text;
}

constexpr double kSymbolScale = 0.56;
// Derived from the scale so that the grid follows when the scale changes: 100 x 0.56 = 56 units
// from one reel or row to the next.
constexpr double kSymbolStep = 100 * kSymbolScale;

}  // namespace

HistoryOverlay::HistoryOverlay(DisplayObject& layer, const GameRegistry& games, std::string source,
                               std::function<void()> close)
    : games_(games), source_(std::move(source)) {
    for (const json* round : RoundLog::instance().lastRounds(source_, kShownRounds))
        rounds_.push_back(*round);
    AssetRegistry* assets = Platform::current().assets;
    // Without an asset registry a bare object stands in for the view. That works because the
    // lookups by name in this class check for null before they use an element.
    view_ = assets ? assets->create("HistoryOverlay", "history_overlay")
                   : std::make_shared<DisplayObject>("history_overlay");
    layer.addChild(view_);
    // Both elements share one close function. When it is empty, listen() registers nothing for
    // them.
    listen("shade_mc", close);
    listen("close_btn", close);
    listen("prev_btn", [this] { previous(); });
    listen("next_btn", [this] { next(); });
    if (DisplayObject* hint = view_->find("hint_txt")) hint->setText(words().hint);
    show(0);
}

// The page listeners captured this, so they come off before the object goes. It has to happen
// while view_ is still held, because listeners_ keeps plain pointers to elements inside it.
HistoryOverlay::~HistoryOverlay() {
    for (auto& [element, id] : listeners_) element->off(id);
    view_->removeFromParent();
}

// Stores the element together with the id from on(), the pair the destructor needs to take the
// listener off. A missing element or an empty function leaves no entry.
void HistoryOverlay::listen(const char* name, std::function<void()> fn) {
    DisplayObject* element = view_->find(name);
    if (!element || !fn) return;
    listeners_.emplace_back(
        element, element->on(PointerEventType::Click, [fn](const PointerEvent&) { fn(); }));
}

// The last page leads back to the first: with 4 pages, (3 + 1) % 4 = 0. pageCount() must be at
// least 1 here and in previous(), or the remainder divides by zero.
void HistoryOverlay::next() {
    show((page_ + 1) % pageCount());
}

// The page count is added before the remainder is taken because -1 % 4 is -1 in C++. From page 0
// of 4 this gives (0 + 4 - 1) % 4 = 3.
void HistoryOverlay::previous() {
    show((page_ + pageCount() - 1) % pageCount());
}

// Pages count from 0 in the code and from 1 on screen, so page 0 of 4 reads "1 / 4". The reels are
// cleared for each page, as only game rounds draw new ones and the last page's symbols would
// otherwise stay behind.
void HistoryOverlay::show(int page) {
    page_ = page;
    clearReels();
    if (DisplayObject* counter = view_->find("page_txt"))
        counter->setText(std::to_string(page + 1) + " / " + std::to_string(pageCount()));
    // showsMeters() has to be true for a page without a round, since the other branch indexes
    // rounds_ unchecked.
    if (showsMeters())
        showMeters();
    else
        showRound(rounds_[static_cast<std::size_t>(page)]);
    // The reels' box frames drawn reels only (not the side pages' rounds nor the meters).
    const DisplayObject* reels = view_->find("reels_mc");
    // Tested after the page is drawn, because drawReels() may also give up on a game round and
    // leave no children.
    if (DisplayObject* box = view_->find("reels_box_mc"))
        box->setVisible(reels && reels->numChildren() > 0);
}

// The named sources are compared before atoi, which would turn their text into 0. A key such as
// "55" is looked up in the registry; without an entry or a title there it becomes "GAME 55",
// whatever the language.
std::string HistoryOverlay::sourceTitle(const std::string& source) const {
    if (source.empty()) return words().allGames;
    if (source == RoundLog::kCardsBonusSource) return words().cardPick;
    if (source == RoundLog::kGambleBonusSource) return words().standAloneGamble;
    const int id = std::atoi(source.c_str());
    const GameEntry* game = games_.find(id);
    if (game && game->title) return game->title;
    return "GAME " + source;
}

// Composes a summary common to each round, then the parts that belong to its kind; an unknown kind
// keeps just the number, time and flags. value() falls back to its default only for a missing key,
// while a key holding another type makes it throw.
void HistoryOverlay::showRound(const json& round) {
    const Words& w = words();
    const std::string source = round.value("source", "");
    std::string summary = std::string(w.round) + " #" + valueText(round, "seq") + "\n" +
                          clockText(round.value("time", std::int64_t{0}));
    // A round without a clock key is marked as device time too, so an unmarked time is one known
    // to be synchronised.
    if (round.value("clock", "") != "synchronised")
        summary += " (" + std::string(w.deviceClock) + ")";
    summary += "\n";
    if (round.value("interrupted", false)) summary += std::string(w.interrupted) + "\n";
    std::string details;
    const std::string kind = round.value("kind", "");
    if (kind == "game") {
        summary += std::string(w.lines) + " " + valueText(round, "lines") + " x " + w.bet + " " +
                   valueText(round, "bet_per_line") + " = " + valueText(round, "total_bet") + "\n" +
                   w.creditsBefore + ": " + valueText(round, "credits_before") + "\n" + w.taken +
                   ": " + valueText(round, "taken");
        if (round.value("taken_at_restore", false))
            summary += " (" + std::string(w.atRestart) + ")";
        for (const json& line : round.value("line_wins", json::array()))
            details += std::string(w.line) + " " + valueText(line, "line") + ": " +
                       valueText(line, "length") + " x " + w.symbol + " " +
                       valueText(line, "symbol") + " = " + valueText(line, "win") + "\n";
        for (const json& step : round.value("bonus", json::array()))
            details += std::string(w.bonus) + " " + valueText(step, "step") + " (" +
                       stepDetails(step) + "): " + valueText(step, "win") + "\n";
        for (const json& step : round.value("gamble", json::array()))
            details += std::string(w.gamble) + ": " + w.dealer + " " + valueText(step, "dealer") +
                       ", " + w.card + " " + valueText(step, "card") + ": " +
                       valueText(step, "before") + " -> " + valueText(step, "after") + "\n";
        drawReels(round);
    } else if (kind == "cards_bonus") {
        summary += std::string(w.ticket) + ": " + valueText(round, "ticket") + "\n" + w.card + " " +
                   valueText(round, "card") + ": " + valueText(round, "value") + " x " +
                   valueText(round, "multiplier") + " = " + valueText(round, "win");
    } else if (kind == "gamble_bonus") {
        summary += std::string(w.stake) + ": " + valueText(round, "stake") + "\n" + w.collected +
                   ": " + valueText(round, "collected");
        // Choice and card are shown in their stored wording, untranslated. A step without a won
        // flag reads as lost.
        for (const json& step : round.value("steps", json::array()))
            details += valueText(step, "choice") + " -> " + valueText(step, "card") + ": " +
                       valueText(step, "before") + " -> " + valueText(step, "after") + " (" +
                       (step.value("won", false) ? w.won : w.lost) + ")\n";
    }
    if (DisplayObject* title = view_->find("title_txt"))
        title->setText(std::string(w.history) + " - " + sourceTitle(source));
    // The empty third text wipes the meters left by an earlier page; showMeters() blanks the other
    // two fields in the same way.
    setTexts(summary, details, "");
}

void HistoryOverlay::showMeters() {
    const Words& w = words();
    const LifetimeMeters& meters = RoundLog::instance().meters();
    MeterSet set;
    if (source_.empty()) {
        set = meters.total();
    } else {
        // Searched with find() because the meters are const here and of() would add an entry. A
        // source that has no meters yet leaves the set at its zeros.
        const auto found = meters.bySource().find(source_);
        if (found != meters.bySource().end()) set = found->second;
    }
    char percent[32];
    // With 200 bet and 187 won this gives "93.50 %"; before the first bet returnPercent() is 0, so
    // it gives "0.00 %".
    std::snprintf(percent, sizeof percent, "%.2f %%", set.returnPercent());
    // The card-pick row joins two meters, the count and the chips: 3 picks worth 150 read "3
    // (150)".
    const std::pair<const char*, std::string> rows[] = {
        {w.rounds, std::to_string(set.rounds)},
        {w.totalBet, amount(set.totalBet)},
        {w.totalWon, amount(set.totalWon)},
        {w.freeGames, std::to_string(set.freeGames)},
        {w.bonusRounds, std::to_string(set.bonusRounds)},
        {w.gamblesWon, std::to_string(set.gambleWon)},
        {w.gamblesLost, std::to_string(set.gambleLost)},
        {w.cardPickWins, std::to_string(set.cardPickWins) + " (" + amount(set.cardPickChips) + ")"},
        {w.largestWin, amount(set.largestWin)},
        {w.returnSoFar, percent},
    };
    // Nothing played here yet: the meters page says so as well.
    std::string text = rounds_.empty() ? std::string(w.noRounds) + "\n\n" : std::string();
    for (const auto& [label, value] : rows) text += std::string(label) + ": " + value + "\n";
    if (DisplayObject* title = view_->find("title_txt"))
        title->setText(std::string(w.meters) + " - " + sourceTitle(source_));
    setTexts("", "", text);
}

void HistoryOverlay::setTexts(const std::string& summary, const std::string& details,
                              const std::string& meters) {
    // Pointers to the caller's strings, valid for this call only. Writing the three fields
    // together is what keeps text of one page kind from showing under the other.
    const std::pair<const char*, const std::string*> fields[] = {
        {"summary_txt", &summary}, {"details_txt", &details}, {"meters_txt", &meters}};
    for (const auto& [name, text] : fields)
        if (DisplayObject* field = view_->find(name)) field->setText(*text);
}

void HistoryOverlay::clearReels() {
    // Takes the first child until none is left, so no index has to follow the shrinking list.
    if (DisplayObject* reels = view_->find("reels_mc"))
        while (reels->numChildren() > 0) reels->removeChild(reels->childAt(0));
}

void HistoryOverlay::drawReels(const json& round) {
    DisplayObject* reels = view_->find("reels_mc");
    AssetRegistry* assets = Platform::current().assets;
    const GameEntry* game = games_.find(round.value("game", 0));
    const json symbols = round.value("reels", json::array());
    // Unless the view, the registry, the game's symbol class and exactly 15 entries are there,
    // nothing is drawn and show() hides the box.
    if (!reels || !assets || !game || !game->symbolClass || symbols.size() != 15) return;
    // The reels' entries are column by column: entry = 3 x reel + row.
    for (int entry = 0; entry < 15; ++entry) {
        // An entry that is not a whole number leaves its cell blank, and the others keep their
        // places.
        if (!symbols[static_cast<std::size_t>(entry)].is_number_integer()) continue;
        DisplayPtr symbol = assets->create(game->symbolClass, "symbol_" + std::to_string(entry));
        // Symbols are numbered from 0 and frames from 1, so symbol 0 stops at frame 1.
        symbol->gotoAndStop(symbols[static_cast<std::size_t>(entry)].get<int>() + 1);
        symbol->setScale(kSymbolScale);
        // Entry 7 is reel 7 / 3 = 2 and row 7 % 3 = 1, which puts it at x = 112, y = 56.
        symbol->setPosition(kSymbolStep * (entry / 3), kSymbolStep * (entry % 3));
        reels->addChild(symbol);
    }
    // Marks are added after the symbols and use the same numbering, so position 14 lands on reel
    // 4, row 2. A cell shared by two winning lines gets a mark from each.
    for (const json& line : round.value("line_wins", json::array()))
        for (const json& entry : line.value("positions", json::array())) {
            if (!entry.is_number_integer()) continue;
            const int at = entry.get<int>();
            // The positions come from stored data, so one outside the 15 cells is dropped before
            // it can place a mark off the grid.
            if (at < 0 || at >= 15) continue;
            DisplayPtr mark = assets->create("HistoryMark", "mark_" + std::to_string(at));
            mark->setScale(kSymbolScale);
            mark->setPosition(kSymbolStep * (at / 3), kSymbolStep * (at % 3));
            reels->addChild(mark);
        }
}

}  // namespace corvana
