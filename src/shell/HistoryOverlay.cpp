/*
 * Draws stored rounds and the lifetime meters into one view, a page at a time. The constructor
 * copies the rounds, builds the view, connects its buttons and ends in show, which every page
 * change also goes through: it empties the reels, then fills the text fields from RoundText and,
 * for a game round, draws the symbols. Elements are looked up by name when needed, and one that is
 * not found is skipped.
 */
#include "shell/HistoryOverlay.h"

#include "history/RoundLog.h"
#include "platform/AssetRegistry.h"
#include "platform/Platform.h"
#include "shell/GameRegistry.h"
#include "shell/Localization.h"
#include "shell/RecallWords.h"
#include "shell/RoundText.h"

namespace corvana {

namespace {

// The small reels: symbols at this scale of the game's own, one step apart.
constexpr double kSymbolScale = 0.56;
constexpr double kSymbolStep = 100 * kSymbolScale;

}  // namespace

HistoryOverlay::HistoryOverlay(DisplayObject& layer, const GameRegistry& games, std::string source,
                               const std::function<void()>& close)
    : games_(games), source_(std::move(source)) {
    for (const StoredRound* round : RoundLog::instance().lastRounds(source_, kShownRounds))
        rounds_.push_back(*round);
    // Without an asset registry a bare object stands in, so the lookups and the paging still have
    // a view to work on.
    AssetRegistry* assets = Platform::current().assets;
    view_ = assets ? assets->create("HistoryOverlay", "history_overlay")
                   : std::make_shared<DisplayObject>("history_overlay");
    layer.addChild(view_);
    listen("shade_mc", close);
    listen("close_btn", close);
    listen("prev_btn", [this] { previous(); });
    listen("next_btn", [this] { next(); });
    if (DisplayObject* hint = view_->find("hint_txt"))
        hint->setText(RecallWords::of(Localization::getLanguageID()).hint);
    show(0);
}

HistoryOverlay::~HistoryOverlay() {
    // The paging handlers capture this, and the view is shared, so another holder could keep its
    // elements alive longer than the overlay. Taking the listeners off keeps a later click from
    // reaching a destroyed object.
    for (auto& [element, id] : listeners_) element->off(id);
    view_->removeFromParent();
}

void HistoryOverlay::listen(const char* name, const std::function<void()>& fn) {
    DisplayObject* element = view_->find(name);
    // An empty function is not connected, since calling it on a click would throw.
    if (!element || !fn) return;
    listeners_.emplace_back(
        element, element->on(PointerEventType::Click, [fn](const PointerEvent&) { fn(); }));
}

void HistoryOverlay::next() {
    show((page_ + 1) % pageCount());
}

void HistoryOverlay::previous() {
    // Adding the page count first keeps the dividend from going negative: with 10 rounds there are
    // 11 pages, and from page 0 this gives (0 + 11 - 1) % 11 = 10, the meters.
    show((page_ + pageCount() - 1) % pageCount());
}

void HistoryOverlay::show(int page) {
    // Must be set before showsMeters is asked, as that reads page_. With no rounds page 0 is
    // already the meters, so rounds_ is not indexed.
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

void HistoryOverlay::showRound(const StoredRound& round) {
    setTexts(RoundText(games_, Localization::getLanguageID()).round(round));
    if (const GameRoundPart* game = round.game()) drawReels(*game);
}

void HistoryOverlay::showMeters() {
    const LifetimeMeters& meters = RoundLog::instance().meters();
    MeterSet set;
    if (source_.empty()) {
        set = meters.total();
    } else {
        const auto found = meters.bySource().find(source_);
        // A source without an entry keeps the default-constructed set.
        if (found != meters.bySource().end()) set = found->second;
    }
    setTexts(
        RoundText(games_, Localization::getLanguageID()).meters(set, source_, rounds_.empty()));
}

void HistoryOverlay::setTexts(const RoundText::Page& page) {
    const std::pair<const char*, const std::string*> fields[] = {{"title_txt", &page.title},
                                                                 {"summary_txt", &page.summary},
                                                                 {"details_txt", &page.details},
                                                                 {"meters_txt", &page.meters}};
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
    // 15 entries are 5 reels of 3 rows; a round of another size shows its texts without reels.
    if (!reels || !assets || !game || !game->symbolClass || round.reels.size() != 15) return;
    // The reels' entries are column by column: entry = 3 x reel + row.
    for (int entry = 0; entry < 15; ++entry) {
        const int shown = round.reels[static_cast<std::size_t>(entry)];
        // A negative entry leaves its place empty.
        if (shown < 0) continue;
        DisplayPtr symbol = assets->create(game->symbolClass, "symbol_" + std::to_string(entry));
        symbol->gotoAndStop(shown + 1);
        symbol->setScale(kSymbolScale);
        // The captions would be a few pixels high; the lines below name the symbols.
        symbol->setCaptions(DisplayObject::Captions::Left);
        // Entry 7 is reel 2, row 1, so it lands at x = 112, y = 56 with the step of 56.
        const int reel = entry / 3;
        const int row = entry % 3;
        symbol->setPosition(kSymbolStep * reel, kSymbolStep * row);
        reels->addChild(symbol);
    }
    // Only the places that paid are ringed: a line's run, a scatter where it lies.
    for (const int at : RoundText::paidPlaces(round)) {
        // Marks use the same numbering as the entries, and go into the same container, so
        // clearReels removes them together with the symbols.
        DisplayPtr mark = assets->create("HistoryMark", "mark_" + std::to_string(at));
        mark->setScale(kSymbolScale);
        const int reel = at / 3;
        const int row = at % 3;
        mark->setPosition(kSymbolStep * reel, kSymbolStep * row);
        reels->addChild(mark);
    }
}

}  // namespace corvana
