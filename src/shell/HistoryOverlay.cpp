#include "shell/HistoryOverlay.h"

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

// The words a round stores as its values and keys ("gold", "red", "hearts", "rope",
// "multiplier"), in the order of Words::stored.
constexpr const char* kStoredWords[] = {
    "free",     "bronze",     "silver",     "gold",   "unknown",    "red",   "black",
    "diamonds", "hearts",     "clubs",      "spades", "none",       "rope",  "frame",
    "jump",     "side",       "bonus_spin", "pick",   "multiplier", "stops", "target",
    "matches",  "total_bets", "number",     "of",     "expanding",  "reels",
};
constexpr std::size_t kStoredWordCount = std::size(kStoredWords);

// The overlay's words in one language.
struct Words {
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
    const char* expanded;
    const char* reels;
    // "GAME 52" for a game without a title.
    const char* game;
    // The words of kStoredWords as this language writes them.
    const char* stored[kStoredWordCount];
};

const Words kEnglish{
    .history = "GAME HISTORY",
    .meters = "METERS",
    .allGames = "ALL GAMES",
    .noRounds = "No rounds played yet.",
    .round = "Round",
    .deviceClock = "device clock",
    .interrupted = "INTERRUPTED",
    .lines = "Lines",
    .bet = "bet",
    .creditsBefore = "Credits before",
    .taken = "Taken",
    .atRestart = "credited at the restart",
    .line = "Line",
    .symbol = "symbol",
    .bonus = "Bonus",
    .gamble = "Gamble",
    .dealer = "dealer",
    .card = "card",
    .cardPick = "CARD PICK",
    .ticket = "ticket",
    .standAloneGamble = "GAMBLE",
    .stake = "Stake",
    .collected = "Collected",
    .won = "won",
    .lost = "lost",
    .hint = "Left / Right: page   H / Esc: close",
    .rounds = "Rounds",
    .totalBet = "Total bet",
    .totalWon = "Total won",
    .freeGames = "Free games",
    .bonusRounds = "Bonus rounds",
    .gamblesWon = "Gamble steps won",
    .gamblesLost = "Gamble steps lost",
    .cardPickWins = "Card-pick wins",
    .largestWin = "Largest win",
    .returnSoFar = "Return so far",
    .freeGame = "Free game",
    .expanded = "expanded",
    .reels = "reels",
    .game = "GAME",
    .stored = {"free",     "bronze",     "silver",     "gold",   "unknown",    "red",   "black",
               "diamonds", "hearts",     "clubs",      "spades", "none",       "rope",  "frame",
               "jump",     "side",       "bonus spin", "pick",   "multiplier", "stops", "target",
               "matches",  "total bets", "number",     "of",     "expanding",  "reels"},
};
const Words kRussian{
    .history = "ИСТОРИЯ ИГР",
    .meters = "СЧЁТЧИКИ",
    .allGames = "ВСЕ ИГРЫ",
    .noRounds = "Раундов ещё не было.",
    .round = "Раунд",
    .deviceClock = "часы устройства",
    .interrupted = "ПРЕРВАН",
    .lines = "Линии",
    .bet = "ставка",
    .creditsBefore = "Кредиты до",
    .taken = "Получено",
    .atRestart = "зачислено при перезапуске",
    .line = "Линия",
    .symbol = "символ",
    .bonus = "Бонус",
    .gamble = "Риск",
    .dealer = "дилер",
    .card = "карта",
    .cardPick = "ВЫБОР КАРТЫ",
    .ticket = "билет",
    .standAloneGamble = "РИСК-ИГРА",
    .stake = "Ставка",
    .collected = "Забрано",
    .won = "выигрыш",
    .lost = "проигрыш",
    .hint = "Влево / вправо: листать   H / Esc: закрыть",
    .rounds = "Раунды",
    .totalBet = "Всего ставок",
    .totalWon = "Всего выиграно",
    .freeGames = "Бесплатные игры",
    .bonusRounds = "Бонусные раунды",
    .gamblesWon = "Риск выигран",
    .gamblesLost = "Риск проигран",
    .cardPickWins = "Выигрыши карт",
    .largestWin = "Крупнейший выигрыш",
    .returnSoFar = "Возврат",
    .freeGame = "Бесплатная игра",
    .expanded = "раскрыт",
    .reels = "барабаны",
    .game = "ИГРА",
    .stored = {"бесплатный",
               "бронзовый",
               "серебряный",
               "золотой",
               "неизвестный",
               "красное",
               "чёрное",
               "бубны",
               "червы",
               "трефы",
               "пики",
               "нет",
               "верёвка",
               "рамка",
               "прыжок",
               "сторона",
               "бонусное вращение",
               "выбор",
               "множитель",
               "остановки",
               "цель",
               "совпадения",
               "ставок всего",
               "номер",
               "из",
               "раскрывающийся",
               "барабаны"},
};
const Words kGerman{
    .history = "SPIELVERLAUF",
    .meters = "ZÄHLER",
    .allGames = "ALLE SPIELE",
    .noRounds = "Noch keine Runden gespielt.",
    .round = "Runde",
    .deviceClock = "Geräteuhr",
    .interrupted = "UNTERBROCHEN",
    .lines = "Linien",
    .bet = "Einsatz",
    .creditsBefore = "Guthaben vorher",
    .taken = "Ausgezahlt",
    .atRestart = "beim Neustart gutgeschrieben",
    .line = "Linie",
    .symbol = "Symbol",
    .bonus = "Bonus",
    .gamble = "Risiko",
    .dealer = "Geber",
    .card = "Karte",
    .cardPick = "KARTENWAHL",
    .ticket = "Los",
    .standAloneGamble = "RISIKOSPIEL",
    .stake = "Einsatz",
    .collected = "Kassiert",
    .won = "gewonnen",
    .lost = "verloren",
    .hint = "Links / Rechts: blättern   H / Esc: schließen",
    .rounds = "Runden",
    .totalBet = "Einsätze gesamt",
    .totalWon = "Gewinne gesamt",
    .freeGames = "Freispiele",
    .bonusRounds = "Bonusrunden",
    .gamblesWon = "Risiko gewonnen",
    .gamblesLost = "Risiko verloren",
    .cardPickWins = "Kartengewinne",
    .largestWin = "Größter Gewinn",
    .returnSoFar = "Auszahlungsquote",
    .freeGame = "Freispiel",
    .expanded = "erweitert",
    .reels = "Walzen",
    .game = "SPIEL",
    .stored = {"Gratis",
               "Bronze",
               "Silber",
               "Gold",
               "unbekannt",
               "rot",
               "schwarz",
               "Karo",
               "Herz",
               "Kreuz",
               "Pik",
               "keine",
               "Seil",
               "Rahmen",
               "Sprung",
               "Seite",
               "Bonusdrehung",
               "Wahl",
               "Multiplikator",
               "Stopps",
               "Ziel",
               "Treffer",
               "Einsätze gesamt",
               "Nummer",
               "von",
               "erweiternd",
               "Walzen"},
};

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
std::string amount(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}
std::string amount(const std::optional<double>& value) {
    return value ? amount(*value) : "-";
}

// "2026-12-26 03:52:10 UTC" for a time in seconds since 1970.
std::string clockText(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    if (gmtime_r(&t, &utc) == nullptr) return "-";
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

// A word a round stores, as the display language writes it; any other text as stored.
std::string shownWord(const std::string& stored) {
    for (std::size_t i = 0; i < kStoredWordCount; ++i)
        if (stored == kStoredWords[i]) return words().stored[i];
    return stored;
}

// "[3,0,7]".
std::string listText(const std::vector<int>& values) {
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i)
        text += (i > 0 ? "," : "") + std::to_string(values[i]);
    return text + "]";
}

// What a bonus step was beside its kind and win, as "multiplier 5, pick 2".
std::string stepDetails(const BonusPick& pick) {
    return shownWord("multiplier") + " " + amount(pick.multiplier) + ", " + shownWord("pick") +
           " " + amount(pick.pick);
}
std::string stepDetails(const BonusSpin& spin) {
    return shownWord("matches") + " " + amount(spin.matches) + ", " + shownWord("stops") + " " +
           listText(spin.stops) + ", " + shownWord("target") + " " + amount(spin.target) + ", " +
           shownWord("total_bets") + " " + amount(spin.totalBets);
}

// "Line 5: 3 x symbol 2 = 10".
std::string lineText(const StoredLine& line) {
    const Words& w = words();
    return std::string(w.line) + " " + amount(line.line) + ": " + amount(line.length) + " x " +
           w.symbol + " " + amount(line.symbol) + " = " + amount(line.win);
}

// A book game's free game on one row: "Free game 3 / 10 (x3): 75 - line 5: 3 x symbol 2 =
// 15; symbol 4 expanded (reels 1, 3, 5): 9 x 20 = 180". The expanded symbol's lines are
// stored one by one and written together. Rows stored without their lines show the total.
std::string freeGameText(const FreeGameStep& step, int win) {
    const Words& w = words();
    std::string text =
        std::string(w.freeGame) + " " + amount(step.number) + " / " + amount(step.of);
    if (step.multiplier != 1) text += " (x" + amount(step.multiplier) + ")";
    text += ": " + amount(win);
    std::string lines;
    int expandedLines = 0;
    const StoredLine* expanded = nullptr;  // the last of them
    for (const StoredLine& line : step.lineWins) {
        if (line.expanded) {
            ++expandedLines;
            expanded = &line;
            continue;
        }
        lines += (lines.empty() ? "" : "; ") + lineText(line);
    }
    if (expanded) {
        std::string reels;
        for (int at : expanded->positions)
            if (at >= 0) reels += (reels.empty() ? "" : ", ") + std::to_string(at / 3 + 1);
        lines += std::string(lines.empty() ? "" : "; ") + w.symbol + " " +
                 amount(expanded->symbol) + " " + w.expanded + " (" + w.reels + " " + reels +
                 "): " + std::to_string(expandedLines) + " x " + amount(expanded->win) + " = " +
                 amount(expandedLines * expanded->win);
    }
    if (!lines.empty()) text += " - " + lines;
    return text;
}

std::string bonusStepText(const StoredBonusStep& step) {
    const Words& w = words();
    if (const auto* freeGame = std::get_if<FreeGameStep>(&step.what))
        return freeGameText(*freeGame, step.win);
    const std::string details = std::visit(
        [](const auto& what) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(what)>, FreeGameStep>)
                return "";
            else
                return stepDetails(what);
        },
        step.what);
    const auto* spin = std::get_if<BonusSpin>(&step.what);
    const std::string name = spin ? "bonus_spin" : std::get<BonusPick>(step.what).step;
    return std::string(w.bonus) + " " + shownWord(name) + " (" + details + "): " + amount(step.win);
}

std::string gambleStepText(const StoredGambleStep& step) {
    const Words& w = words();
    const auto* dealer = std::get_if<DealerPick>(&step.what);
    const auto* colour = std::get_if<ColourGuess>(&step.what);
    return std::string(w.gamble) + ": " +
           (dealer ? std::string(w.dealer) + " " + amount(dealer->dealer)
                   : shownWord(colour->choice)) +
           ", " + w.card + " " + amount(dealer ? dealer->card : colour->card) + ": " +
           amount(step.before) + " -> " + amount(step.after) + "\n";
}

constexpr double kSymbolScale = 0.56;
constexpr double kSymbolStep = 100 * kSymbolScale;

}  // namespace

HistoryOverlay::HistoryOverlay(DisplayObject& layer, const GameRegistry& games, std::string source,
                               std::function<void()> close)
    : games_(games), source_(std::move(source)) {
    for (const StoredRound* round : RoundLog::instance().lastRounds(source_, kShownRounds))
        rounds_.push_back(*round);
    AssetRegistry* assets = Platform::current().assets;
    view_ = assets ? assets->create("HistoryOverlay", "history_overlay")
                   : std::make_shared<DisplayObject>("history_overlay");
    layer.addChild(view_);
    listen("shade_mc", close);
    listen("close_btn", close);
    listen("prev_btn", [this] { previous(); });
    listen("next_btn", [this] { next(); });
    if (DisplayObject* hint = view_->find("hint_txt")) hint->setText(words().hint);
    show(0);
}

HistoryOverlay::~HistoryOverlay() {
    for (auto& [element, id] : listeners_) element->off(id);
    view_->removeFromParent();
}

void HistoryOverlay::listen(const char* name, std::function<void()> fn) {
    DisplayObject* element = view_->find(name);
    if (!element || !fn) return;
    listeners_.emplace_back(
        element, element->on(PointerEventType::Click, [fn](const PointerEvent&) { fn(); }));
}

void HistoryOverlay::next() {
    show((page_ + 1) % pageCount());
}

void HistoryOverlay::previous() {
    show((page_ + pageCount() - 1) % pageCount());
}

void HistoryOverlay::show(int page) {
    page_ = page;
    clearReels();
    if (DisplayObject* counter = view_->find("page_txt"))
        counter->setText(std::to_string(page + 1) + " / " + std::to_string(pageCount()));
    if (showsMeters())
        showMeters();
    else
        showRound(rounds_[static_cast<std::size_t>(page)]);
    // The reels' box frames drawn reels only (not the side pages' rounds nor the meters).
    const DisplayObject* reels = view_->find("reels_mc");
    if (DisplayObject* box = view_->find("reels_box_mc"))
        box->setVisible(reels && reels->numChildren() > 0);
}

std::string HistoryOverlay::sourceTitle(const std::string& source) const {
    if (source.empty()) return words().allGames;
    if (source == RoundLog::kCardsBonusSource) return words().cardPick;
    if (source == RoundLog::kGambleBonusSource) return words().standAloneGamble;
    const int id = std::atoi(source.c_str());
    const GameEntry* game = games_.find(id);
    if (game && game->title) return game->title;
    return std::string(words().game) + " " + source;
}

void HistoryOverlay::showRound(const StoredRound& round) {
    const Words& w = words();
    std::string summary =
        std::string(w.round) + " #" + std::to_string(round.seq) + "\n" + clockText(round.time);
    if (round.clock != StoredRound::Clock::Synchronised)
        summary += " (" + std::string(w.deviceClock) + ")";
    summary += "\n";
    if (round.interrupted) summary += std::string(w.interrupted) + "\n";
    std::string details;
    if (const auto* game = std::get_if<GameRoundPart>(&round.part)) {
        summary += std::string(w.lines) + " " + amount(game->lines) + " x " + w.bet + " " +
                   amount(game->betPerLine) + " = " + amount(game->totalBet) + "\n" +
                   w.creditsBefore + ": " + amount(game->creditsBefore) + "\n" + w.taken + ": " +
                   amount(game->taken);
        if (game->takenAtRestore) summary += " (" + std::string(w.atRestart) + ")";
        for (const StoredLine& line : game->lineWins) details += lineText(line) + "\n";
        for (const StoredBonusStep& step : game->bonus) details += bonusStepText(step) + "\n";
        for (const StoredGambleStep& step : game->gamble) details += gambleStepText(step);
        drawReels(*game);
    } else if (const auto* pick = std::get_if<CardPickPart>(&round.part)) {
        summary += std::string(w.ticket) + ": " + shownWord(pick->ticket) + "\n" + w.card + " " +
                   amount(pick->card) + ": " + amount(pick->value) + " x " +
                   amount(pick->multiplier) + " = " + amount(pick->win);
    } else if (const auto* gamble = std::get_if<GambleBonusPart>(&round.part)) {
        summary += std::string(w.stake) + ": " + amount(gamble->stake) + "\n" + w.collected + ": " +
                   amount(gamble->collected);
        for (const GambleBonusStep& step : gamble->steps)
            details += shownWord(step.choice) + " -> " + shownWord(step.card) + ": " +
                       amount(step.before) + " -> " + amount(step.after) + " (" +
                       (step.won ? w.won : w.lost) + ")\n";
    }
    if (DisplayObject* title = view_->find("title_txt"))
        title->setText(std::string(w.history) + " - " + sourceTitle(round.source));
    setTexts(summary, details, "");
}

void HistoryOverlay::showMeters() {
    const Words& w = words();
    const LifetimeMeters& meters = RoundLog::instance().meters();
    MeterSet set;
    if (source_.empty()) {
        set = meters.total();
    } else {
        const auto found = meters.bySource().find(source_);
        if (found != meters.bySource().end()) set = found->second;
    }
    char percent[32];
    std::snprintf(percent, sizeof percent, "%.2f %%", set.returnPercent());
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
    const std::pair<const char*, const std::string*> fields[] = {
        {"summary_txt", &summary}, {"details_txt", &details}, {"meters_txt", &meters}};
    for (const auto& [name, text] : fields)
        if (DisplayObject* field = view_->find(name)) field->setText(*text);
}

void HistoryOverlay::clearReels() {
    if (DisplayObject* reels = view_->find("reels_mc"))
        while (reels->numChildren() > 0) reels->removeChild(reels->childAt(0));
}

void HistoryOverlay::drawReels(const GameRoundPart& round) {
    DisplayObject* reels = view_->find("reels_mc");
    AssetRegistry* assets = Platform::current().assets;
    const GameEntry* game = games_.find(round.game);
    if (!reels || !assets || !game || !game->symbolClass || round.reels.size() != 15) return;
    // The reels' entries are column by column: entry = 3 x reel + row.
    for (int entry = 0; entry < 15; ++entry) {
        const int shown = round.reels[static_cast<std::size_t>(entry)];
        if (shown < 0) continue;
        DisplayPtr symbol = assets->create(game->symbolClass, "symbol_" + std::to_string(entry));
        symbol->gotoAndStop(shown + 1);
        symbol->setScale(kSymbolScale);
        symbol->setPosition(kSymbolStep * (entry / 3), kSymbolStep * (entry % 3));
        reels->addChild(symbol);
    }
    for (const StoredLine& line : round.lineWins)
        for (int at : line.positions) {
            if (at < 0 || at >= 15) continue;
            DisplayPtr mark = assets->create("HistoryMark", "mark_" + std::to_string(at));
            mark->setScale(kSymbolScale);
            mark->setPosition(kSymbolStep * (at / 3), kSymbolStep * (at % 3));
            reels->addChild(mark);
        }
}

}  // namespace corvana
