/*
 * Turns a stopped reel result into a list of paying items, logs it and plays the items one after
 * another. showWin builds winActions_ from the record's slots, then the cycle calls back by index:
 * showing an item starts its sound and texts and returns its duration, hiding clears it, and
 * endWinCycle picks what follows. winnerPaid_ grows as items are shown while totalWin_ is fixed
 * beforehand, and the running win text is worked out from both. The "ShowWin" input block set at
 * the start is lifted before the page moves on.
 */
#include "games/book/BookWinCycle.h"

#include <algorithm>

#include "account/Terminal.h"
#include "games/book/BookFreeGames.h"
#include "games/book/BookGame.h"
#include "games/book/ExpandingSymbolAction.h"
#include "games/book/ExpansionShow.h"
#include "history/RoundLog.h"
#include "shell/ArtLookup.h"
#include "shell/InputInterface.h"
#include "shell/PlayerTexts.h"
#include "shell/SoundManager.h"

namespace corvana {

namespace {

// Shares its indexes with combsTimeouts: 0 to 3 are chosen by combination length, 4 to 6 by
// ringIndex. Change both arrays together.
constexpr const char* combsSounds[] = {"Win0", "Win1", "Win2", "Win3", "Ring0", "Ring1", "Ring2"};

// A combination of n symbols (a run or a scatter count) sounds and lasts as entry n - 2.
int combsTimeoutIndexes(const BookWinCycle::WinAction& action) {
    // The upper bound keeps a long scatter count out of the ring entries that start at 4; the
    // lower one turns a single symbol's -1 into 0.
    return std::clamp(action.slots - 2, 0, 3);
}

}  // namespace

// The callbacks get only an index into winActions_, so that list must stay unchanged while the
// cycle runs. The expansion has its own timer name, which lets its steps run inside the one cycle
// item that shows it.
BookWinCycle::BookWinCycle(BookGame& page)
    : page_(page),
      cycle_(page.timers(), page.named("WinAnimation"),
             {[this](std::size_t i) { return showWinAction(winActions_[i]); },
              [this](std::size_t i) { hideWinAction(winActions_[i]); }, [this] { endWinCycle(); }}),
      expansion_(std::make_unique<ExpansionShow>(
          page.timers(), page.named("BonusWinAction"),
          ExpansionShow::Hooks{
              .elementAt = [this](int position) { return page_.elementAtPosition(position); },
              .showIndicator = [this](int line) { page_.betLines_->showWinLine(line); },
              .removeIndicator = [this](int line) { page_.betLines_->hideWinLine(line); },
              .linePaid =
                  [this](int perLineWin) {
                      // The expansion's credits are added here, line by line, and not in
                      // showWinAction; adding them in both places would count them twice.
                      winnerPaid_ += perLineWin;
                      page_.element("win_action_type_txt").setText(PlayerTexts::linePays());
                      page_.element("win_action_paid_txt").setText(std::to_string(perLineWin));
                      showWinnerPaid();
                  },
              .finished =
                  [this] {
                      page_.element("win_action_type_txt").setText("");
                      page_.element("win_action_paid_txt").setText("");
                  }})) {}

// Defined here because the header only forward-declares ExpansionShow, and the unique_ptr needs
// the complete type to delete it.
BookWinCycle::~BookWinCycle() = default;

// The trigger spin, whose award has just been made, pays as a base spin.
int BookWinCycle::multiplier(int bonusSymbols) const {
    return page_.math_.winCheckMultiplier(page_.record_.freeGames, bonusSymbols);
}

void BookWinCycle::showWin() {
    page_.input().setCtrlBlocking(page_.named("ShowWin"), true);
    winActions_.clear();
    winnerPaid_ = 0;
    marked_.clear();

    const BookSlots& slots = page_.record_.slots;
    std::vector<int> bonusPositions;
    for (int i = 0; i < 15; ++i)
        if (slots[i] == page_.math_.bonusSlotIndex()) bonusPositions.push_back(i);
    const int c = static_cast<int>(bonusPositions.size());
    const int m = multiplier(c);
    // Tests freeGame, not freeGames: on the trigger spin the award already stands in freeGames,
    // but no free game has started, so nothing expands yet.
    const int expanding = page_.record_.freeGame > 0 ? page_.record_.expandingSymbol() : -1;
    // Must be set before logSpinWin and the cycle, since the free-game log step and showWinnerPaid
    // both read it.
    totalWin_ =
        page_.math_.getWin(slots, page_.record_.lines, expanding) * page_.record_.betPerLine * m;
    std::vector<StoredLine> logged;

    const auto paid = BookMath::payLines.paidLines(
        slots, page_.record_.lines,
        [this](std::span<const int, 5> line) { return page_.math_.getLineWin(line); },
        // Runs pay from the left.
        [](std::span<const int, 5>) { return 0; });
    for (const PayLines::PaidLine& line : paid) {
        // The run's win is in bets per line: a run worth 10 at a bet of 2 with m = 3 gives 60
        // credits.
        const int win = line.win.win * page_.record_.betPerLine * m;
        winActions_.push_back({WinAction::Type::Line, line.line, win, line.win.length});
        marked_.insert(marked_.end(), line.positions.begin(), line.positions.end());
        logged.push_back({line.line, line.win.symbol, line.win.length, static_cast<double>(win),
                          line.positions});
    }
    if (expanding >= 0) {
        const ExpandingSymbolAction expansion(page_.math_, slots, expanding, page_.record_.lines,
                                              page_.record_.betPerLine);
        if (expansion.shown()) {
            // Holds the win of one line, not of the whole expansion, because each line step pays
            // that amount separately.
            winActions_.push_back(
                {WinAction::Type::Expansion, 0, expansion.perLineWin(), expansion.reels()});
            logExpansion(expansion, m, logged);
        }
    }
    const auto& pays = page_.math_.tables().payTable;
    // The test c > 0 keeps the column index from becoming -1, and the cap at 5 keeps it inside the
    // five-entry row. With three bonus symbols in tirvaneTables the entry is 5, so 9 lines at a
    // bet of 1 pay 45 times m.
    if (c > 0 && pays[page_.math_.bonusSlotIndex()][std::min(c, 5) - 1] > 0) {
        winActions_.push_back({WinAction::Type::Scatter, 0,
                               pays[page_.math_.bonusSlotIndex()][std::min(c, 5) - 1] *
                                   page_.record_.lines * page_.record_.betPerLine * m,
                               c});
        marked_.insert(marked_.end(), bonusPositions.begin(), bonusPositions.end());
        // Line 0: the bonus symbol paying anywhere, ringed where it lies.
        logged.push_back({0, page_.math_.bonusSlotIndex(), c,
                          static_cast<double>(winActions_.back().win), bonusPositions});
    }
    // Logged before the empty check below, so that a result without a win is recorded too.
    logSpinWin(c, std::move(logged));

    // No award is checked here: three or more bonus symbols have a nonzero entry in both tables,
    // so a trigger always has a scatter item and reaches endWinCycle instead.
    if (winActions_.empty()) {
        page_.input().setCtrlBlocking(page_.named("ShowWin"), false);
        if (page_.record_.freeGames > 0) {
            if (page_.record_.freeGames == page_.record_.freeGame)
                page_.freeGames_->endBonus();
            else
                page_.startScrolling();
            return;
        }
        page_.waitForSpin();
        return;
    }
    // Positions can repeat in marked_ when lines cross or a bonus symbol also lies on a paying
    // line. Those showing the expanding symbol are left out, as ExpansionShow sets their frames
    // itself.
    for (int position : marked_) {
        const bool expandingHere = expanding >= 0 && slots[position] == expanding;
        if (!expandingHere) page_.playMarked(position, "f1");
    }
    cycle_.start(winActions_.size());
}

// A free game becomes a step of the running bonus and returns early; otherwise the spin is logged
// as a base spin, with a bonus name only when three or more bonus symbols started the free games.
void BookWinCycle::logSpinWin(int bonusSymbols, std::vector<StoredLine> lines) {
    RoundLog& log = RoundLog::instance();
    if (page_.record_.freeGame > 0) {
        log.addBonusStep(
            page_.gameId(),
            {FreeGameStep{page_.record_.freeGame, page_.record_.freeGames,
                          page_.record_.expandingSymbol(), multiplier(bonusSymbols),
                          std::vector<int>(page_.record_.slots.begin(), page_.record_.slots.end()),
                          std::move(lines)},
             totalWin_},
            RoundLog::BonusStep::FreeGame);
        return;
    }
    GamePage::logSpinWin(page_.gameId(), std::move(lines),
                         bonusSymbols >= 3 ? page_.config_.prefix + "FreeGames" : "");
}

void BookWinCycle::logExpansion(const ExpandingSymbolAction& expansion, int multiplier,
                                std::vector<StoredLine>& lines) const {
    // Each played line pays the expanded symbol over the reels it fills; the line runs
    // through those reels' entries.
    std::vector<int> reels;
    // Positions run down each reel in turn, so with three rows position 7 lies on reel 2.
    for (int position : expansion.holding()) reels.push_back(position / BookMath::rowCount);
    for (const ExpandingSymbolAction::Step& step : expansion.steps()) {
        if (step.kind != ExpandingSymbolAction::Step::Kind::PayLine) continue;
        std::vector<int> positions;
        // Steps number lines from 1 while lineEntry counts from 0, hence the minus one; the logged
        // line keeps the 1-based number.
        for (int reel : reels) positions.push_back(BookMath::lineEntry(step.line - 1, reel));
        lines.push_back({step.line, expansion.symbol(), expansion.reels(),
                         static_cast<double>(expansion.perLineWin() * multiplier), positions,
                         true});
    }
}

// Tests the highest threshold first, so 1000 credits give 5 and 99 give none.
int BookWinCycle::ringIndex(int credits) {
    if (credits >= 10000) return 6;
    if (credits >= 1000) return 5;
    if (credits >= 100) return 4;
    return -1;
}

void BookWinCycle::showWinnerPaid() {
    page_.setMessage(1, PlayerTexts::creditsWon(winnerPaid_));
    // paid() already includes this result's whole win, so the part not yet shown is taken off:
    // with 150 paid, a win of 50 and 20 shown so far, the text reads 120. It reaches paid() when
    // winnerPaid_ equals totalWin_.
    const std::string soFar = std::to_string(page_.record_.paid() + winnerPaid_ - totalWin_);
    page_.element("win_txt").setText(
        PlayerTexts::win(page_.record_.paid() + winnerPaid_ - totalWin_));
    if (DisplayObject* bonusWin = page_.view_->find("win_bonus_message_mc");
        bonusWin && bonusWin->visible())
        artElement(*bonusWin, "win_txt").setText(soFar);
}

int BookWinCycle::showWinAction(const WinAction& action) {
    if (action.type == WinAction::Type::Expansion) {
        // Its line steps add to the credits won one line at a time.
        const ExpandingSymbolAction expansion(page_.math_, page_.record_.slots,
                                              page_.record_.expandingSymbol(), page_.record_.lines,
                                              page_.record_.betPerLine);
        // Returns before winnerPaid_ is touched; the linePaid hook adds the credits as the steps
        // play.
        return expansion_->start(expansion, page_.record_.slots);
    }
    winnerPaid_ += action.win;
    const bool line = action.type == WinAction::Type::Line;
    page_.element("win_action_type_txt")
        .setText(line ? PlayerTexts::linePays() : PlayerTexts::scatterPays());
    page_.element("win_action_paid_txt").setText(std::to_string(action.win));
    showWinnerPaid();
    if (line) page_.betLines_->showWinLine(action.line, action.slots);

    const std::string combination = std::string("Sound") + combsSounds[combsTimeoutIndexes(action)];
    const int ring = ringIndex(action.win);
    if (ring < 0) {
        SoundManager::initSimpleSound(combination);
        return actionDuration(action);
    }
    // The combination sound waits in the ring's callback, which can run after this call has
    // returned. It therefore holds its own copy of the name and goes through the page's life
    // guard.
    SoundManager::initSimpleSound(std::string("Sound") + combsSounds[ring], 0,
                                  page_.life_.guard([combination](const SoundEvent*) {
                                      SoundManager::initSimpleSound(combination);
                                  }));
    return actionDuration(action);
}

// A run of 3 paying 1500 takes 743 for the combination plus 2591 for ring 5, 3334 in all.
int BookWinCycle::actionDuration(const WinAction& action) {
    const int ring = ringIndex(action.win);
    return combsTimeouts[combsTimeoutIndexes(action)] + (ring < 0 ? 0 : combsTimeouts[ring]);
}

void BookWinCycle::hideWinAction(const WinAction& action) {
    if (action.type == WinAction::Type::Expansion) expansion_->stop();
    page_.element("win_action_type_txt").setText("");
    page_.element("win_action_paid_txt").setText("");
    if (action.type == WinAction::Type::Line) page_.betLines_->hideWinLine(action.line);
}

void BookWinCycle::endWinCycle() {
    const int c = page_.math_.countBonusSymbols(page_.record_.slots);
    // Items may already have been hidden by the cycle's own hook, so hideWinAction has to stand
    // being called twice for the same item.
    for (const WinAction& action : winActions_) hideWinAction(action);
    page_.input().setCtrlBlocking(page_.named("ShowWin"), false);
    // Comes before the free-game tests because a retrigger also has freeGames above 0; tested
    // later, its award would be passed over for the next free game.
    if (c >= 3) {
        page_.freeGames_->showBonusWin();
        return;
    }
    if (page_.record_.freeGames > 0 && page_.record_.freeGames == page_.record_.freeGame) {
        page_.freeGames_->endBonus();
    } else if (page_.record_.freeGames > 0) {
        page_.startScrolling();
    } else {
        page_.waitForTake();
    }
}

}  // namespace corvana
