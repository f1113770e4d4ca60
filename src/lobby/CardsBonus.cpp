/*
 * Runs the card-pick bonus as a state machine: a chosen ticket starts a timed deal, a picked card
 * uses up the ticket and credits the win, and that win is then counted up or passed on as a
 * gamble's stake. gameStatus_ steers it: setGameStatus renews the button mask, hints and focus,
 * and onCtrlInput reads the same control index differently by status. Between the states that wait
 * for the player the page is busy, and timers and frame listeners carry it on. The account holds
 * the win from the pick on, while the balance shown leaves out currentWin_ until the player takes
 * it.
 */
#include "lobby/CardsBonus.h"

#include <cmath>
#include <cstdio>

#include "account/Common.h"
#include "account/Terminal.h"
#include "history/RoundLog.h"
#include "lobby/GambleBonus.h"
#include "platform/AssetRegistry.h"
#include "platform/DebugLog.h"
#include "platform/Platform.h"
#include "shell/ArtLookup.h"
#include "shell/GameClient.h"
#include "shell/InputInterface.h"
#include "shell/IntervalsHolder.h"
#include "shell/LanguageTitles.h"
#include "shell/PlayerTexts.h"
#include "shell/SoundManager.h"
#include "timesync/SyncTimer.h"

namespace corvana {

namespace {

// The block names are keys for setCtrlBlocking: a block set under one name has to be lifted under
// the same name. ShowCards lasts from initTicket to the last tick of dealNextCard, SelectCard from
// selectCard to showWin.
constexpr const char* kClickBlock = "click";
constexpr const char* kShowCardsBlock = "ShowCards";
constexpr const char* kSelectCardBlock = "SelectCard";
constexpr const char* kTakeWinName = "CardsBonusTakeWin";  // interval and block
constexpr const char* kShowCardTimer = "ShowCard";
constexpr const char* kShowOtherCardsTimer = "ShowOtherCards";
constexpr const char* kShowWinTimer = "ShowWin";
constexpr const char* kHideWinMessageTimer = "CardsBonusHideWinMessage";

constexpr const char* kDealSound = "SoundChangeCard";
constexpr const char* kWinSound = "SoundWin1";

// The ticket buttons and labels, by ticket kind.
constexpr std::array<const char*, 4> kTicketButtons{"free_btn_mc", "bronze_btn_mc", "silver_btn_mc",
                                                    "gold_btn_mc"};
// These two tables start at bronze, since the free ticket has neither a stock nor a multiplier
// text, so they are read with kind - 1: gold, kind 3, is entry 2.
constexpr std::array<const char*, 3> kStockLabels{"bronze_lbl_mc", "silver_lbl_mc", "gold_lbl_mc"};
constexpr std::array<const char*, 3> kMultiplierTexts{
    "multipliers_mc/bronze_txt", "multipliers_mc/silver_txt", "multipliers_mc/gold_txt"};

// Builds the enable mask of 20 control indexes, 1 for enabled. The indexes are not checked, so
// each must lie in 0 to 19.
std::vector<int> maskOf(std::initializer_list<int> indices) {
    std::vector<int> mask(20, 0);
    for (int i : indices) mask[i] = 1;
    return mask;
}

// While a card is picked the mask holds the sixteen indexes of cardsButtonsIndexes and 0 for the
// way back, so a change to that table needs the same change here. The busy status falls to the
// default and enables nothing.
std::vector<int> maskFor(int status) {
    switch (status) {
        case CardsBonus::kStatusChooseTicket:
            return maskOf({0, 3, 4, 5, 6});
        case CardsBonus::kStatusPickCard:
            return maskOf({0, 1, 3, 4, 5, 6, 7, 8, 9, 11, 13, 14, 15, 16, 17, 18, 19});
        case CardsBonus::kStatusWinShown:
            return maskOf({7, 8});
        default:
            return maskOf({});
    }
}

// The enum's number is the table index, so the order of Ticket and that of the multipliers must
// stay the same.
int multiplierOf(CardsBonus::Ticket ticket) {
    return CardsBonus::cardsBonusMultiplier[static_cast<std::size_t>(ticket)];
}

}  // namespace

CardsBonus::CardsBonus(GameClient& host)
    : Page(host),
      touch_(host.inputInterface()),
      takeWin_(host.intervalsHolder(), kTakeWinName, "SoundTakeSlow", "SoundTakeFast", takeVolume) {
    if (AssetRegistry* assets = Platform::current().assets)
        view_ = assets->create("CardsBonus", "CardsBonus");
    // 1. The titles, the first free-ticket state and the status.
    showLanguageTitles(*view_);
    // showChooseHint, run by setGameStatus on the next line, already reads this value. The undrawn
    // state counts as neither ready nor offline, so with empty stocks the hint for the next free
    // ticket stands until the first onTick.
    freeTicketTime_ = kFreeTicketUndrawn;
    setGameStatus(kStatusChooseTicket);
    // 2. The host's slots and the clock's tick, each run once.
    host_.updateCardsBonus = whileAlive([this] { updateBonus(); });
    // The slot only serves later changes, so the first drawing is made by hand; the same goes for
    // showCredits and onTick below.
    updateBonus();
    currentWin_ = 0;
    host_.showCredits = whileAlive([this] { showCredits(); });
    showCredits();
    SyncTimer::sharedInstance().onTick = whileAlive([this] { onTick(); });
    onTick();
    // 3. The multipliers of bronze, silver and gold.
    for (int kind = 1; kind <= 3; ++kind)
        element(kMultiplierTexts[kind - 1])
            .setText(std::to_string(CardsBonus::cardsBonusMultiplier[kind]));
    // 4.
    element("message_mc").setVisible(false);
    showBackgrounds(1);
    // 5. The listener and the touch areas: tickets and back in status 0, the
    // message's buttons in status 2.
    host_.inputInterface().ctrlInputListener =
        whileAlive([this](int index) { onCtrlInput(index); });
    // The returned check reads gameStatus_ each time it is called, not once when the control is
    // connected, so the controls need no reconnecting when the status changes.
    const auto inStatus = [this](int status) {
        return [this, status] { return gameStatus_ == status; };
    };
    touch_.connect(element("back_btn_mc"), kIndexBack, inStatus(kStatusChooseTicket));
    for (int kind = 0; kind < 4; ++kind)
        touch_.connect(element(kTicketButtons[kind]), kIndexFree + kind,
                       inStatus(kStatusChooseTicket));
    touch_.connect(element("message_mc/close_mc"), kIndexTake, inStatus(kStatusWinShown));
    touch_.connect(element("message_mc/double_mc"), kIndexGamble, inStatus(kStatusWinShown));
    // The setGameStatus call above ran while focus_ was still null and skipped the targets, so
    // they are set here for the first time.
    focus_ = std::make_unique<KeyFocus>(*view_);
    focus_->setTargets(focusTargets());
    if (host_.keysUsed()) focus_->keysInUse();
}

CardsBonus::~CardsBonus() {
    // The frame listeners capture this page, so those of cards still turning must go before it
    // does.
    for (auto& [card, id] : turning_) card->removeFrameListener(id);
}

DisplayObject& CardsBonus::element(std::string_view path) {
    return artElement(*view_, path);
}

CardsBonusProperties& CardsBonus::tickets() const {
    return host_.terminal().cardsBonusProperties;
}

// Only cards already dealt count: after five ticks of the deal, numbers 0 to 4 give a card and 5
// gives nullptr.
DisplayObject* CardsBonus::card(int number) const {
    if (number < 0 || number >= currentShowCardIndex()) return nullptr;
    return cards_[number].get();
}

std::string CardsBonus::winText(Ticket ticket, int value, int win) {
    if (ticket == Ticket::Free) return std::to_string(win);
    return std::to_string(value) + " x " + std::to_string(multiplierOf(ticket)) + " = " +
           std::to_string(win);
}

std::string CardsBonus::chipsText(double chips) {
    return Common::chipsText(chips);
}

void CardsBonus::setGameStatus(int status) {
    // The status is stored before anything else because showChooseHint and focusTargets below read
    // it.
    gameStatus_ = status;
    host_.inputInterface().setCtrlBtnsEnabled(maskFor(status));
    // The table's hints follow the status: choose a ticket, then a card.
    showChooseHint();
    element("pick_card_text").setVisible(status == kStatusPickCard);
    // The focus mark goes with what can be touched now (none while busy).
    if (focus_) focus_->setTargets(focusTargets());
}

// --- tickets ------------------------------------------------------------------------

int* CardsBonus::stockOf(Ticket ticket) const {
    CardsBonusProperties& stocks = tickets();
    switch (ticket) {
        case Ticket::Bronze:
            return &stocks.bronzeTicketsCount;
        case Ticket::Silver:
            return &stocks.silverTicketsCount;
        case Ticket::Gold:
            return &stocks.goldTicketsCount;
        case Ticket::Free:
            break;
    }
    return nullptr;
}

bool CardsBonus::available(Ticket ticket) const {
    // The free ticket is judged by the state last fetched in onTick, not by asking the clock
    // again, so what can be played agrees with what the label shows.
    if (ticket == Ticket::Free) return freeTicketTime_ == CardsBonusProperties::kFreeTicketReady;
    return *stockOf(ticket) > 0;
}

void CardsBonus::updateBonus() {
    for (int kind = 1; kind <= 3; ++kind) {
        const int stock = *stockOf(static_cast<Ticket>(kind));
        DisplayObject& label = element(kStockLabels[kind - 1]);
        // The label is moved to its state first, and the text is looked up and written only in the
        // state for a stock that is not empty.
        label.gotoAndStop(stock == 0 ? kStockEmpty : kStockAvailable);
        // A kind in stock says how many are left.
        if (stock > 0) artElement(label, "stock_txt").setText(PlayerTexts::ticketsLeft(stock));
    }
}

void CardsBonus::showCredits() {
    // The cast keeps the fraction of a chip that integer division would drop. With 150050 credits,
    // a denomination of 100 and a win of 1000 waiting, the text is for 1500.5 - 1000 = 500.5
    // chips.
    const Terminal& terminal = host_.terminal();
    element("balance_txt")
        .setText(chipsText(static_cast<double>(terminal.credits()) / terminal.denomination -
                           currentWin_));
}

void CardsBonus::onTick() {
    const std::int64_t wait =
        tickets().updateFreeTicket(SyncTimer::sharedInstance().time, Common::bonusInterval);
    // An unchanged state, such as a ticket that stays ready, costs no redraw. During a countdown
    // the value changes with the seconds, so the label follows it.
    if (wait == freeTicketTime_) return;
    freeTicketTime_ = wait;
    drawFreeLabel();
    showChooseHint();
}

void CardsBonus::showChooseHint() {
    // With no ticket to play there is nothing to choose: the table says what the tickets
    // wait for instead, the clock while it is down, else the free ticket (its label shows
    // the time left). Below it, while a ticket is chosen, three lines say where the
    // tickets come from: the clock, the operator.
    bool playable = false;
    // One playable ticket of any kind is enough. While a ticket is being chosen, exactly one of
    // the first three texts below is visible, as their conditions exclude each other; in the other
    // statuses all six are hidden.
    for (std::size_t kind = 0; kind < kTicketButtons.size(); ++kind)
        playable = playable || available(static_cast<Ticket>(kind));
    const bool clockDown = freeTicketTime_ == CardsBonusProperties::kFreeTicketOffline;
    const bool choosing = gameStatus_ == kStatusChooseTicket;
    element("choose_ticket_text").setVisible(choosing && playable);
    element("wait_ticket_text").setVisible(choosing && !playable && clockDown);
    element("next_free_ticket_text").setVisible(choosing && !playable && !clockDown);
    element("earn_free_text").setVisible(choosing);
    element("earn_stock_text").setVisible(choosing);
    element("earn_stock_giver_text").setVisible(choosing);
}

void CardsBonus::drawFreeLabel() {
    DisplayObject& label = element("free_lbl_mc");
    if (freeTicketTime_ == CardsBonusProperties::kFreeTicketOffline) {
        label.gotoAndStop(kFreeLabelOffline);
    } else if (freeTicketTime_ == CardsBonusProperties::kFreeTicketReady) {
        label.gotoAndStop(kFreeLabelReady);
    } else {
        // time_txt is looked up only once the label stands in its countdown state; the other two
        // states get no time.
        label.gotoAndStop(kFreeLabelCountdown);
        artElement(label, "time_txt")
            .setText(Common::secToString(static_cast<double>(freeTicketTime_)));
    }
}

void CardsBonus::showBackgrounds(int state) {
    element("multipliers_mc/background_mc").gotoAndStop(state);
    element("cards_background_mc").gotoAndStop(state);
}

void CardsBonus::initTicket(Ticket ticket) {
    // A request in the wrong status or for a ticket that cannot be played is dropped without a
    // message. The ticket is not used up here but in selectCard, so leaving the page before a pick
    // costs nothing.
    if (gameStatus_ != kStatusChooseTicket || !available(ticket)) return;
    setGameStatus(kStatusBusy);
    host_.inputInterface().setCtrlBlocking(kShowCardsBlock, true);
    currentTicketIndex_ = ticket;
    // The background states count from 1 in ticket order: free is 1, gold is 3 + 1 = 4. State 1 is
    // also the one shown while no ticket is played.
    showBackgrounds(static_cast<int>(ticket) + 1);
    // The values are fixed here, before the first card is dealt; the pick only reads them.
    currentCardsWins_ = Common::shuffleIndexes(kCardCount);
    clearTable();
    host_.intervalsHolder().addInterval(kShowCardTimer, kShowCardMs, [this] { dealNextCard(); });
}

// --- the deal and the pick ------------------------------------------------------------

void CardsBonus::clearTable() {
    // The listeners hold references to the cards, so they are removed before cards_ lets the cards
    // go. Both callers have left the pick status by then, so the focus no longer lists any of
    // these cards.
    for (auto& [card, id] : turning_) card->removeFrameListener(id);
    turning_.clear();
    for (const DisplayPtr& card : cards_) card->removeFromParent();
    cards_.clear();
    selectedCardIndex_ = -1;
}

// Runs once per tick of the ShowCard interval. The size of cards_ is the only counter: sixteen
// ticks add one card each, and the seventeenth stops the interval and opens the pick.
void CardsBonus::dealNextCard() {
    if (currentShowCardIndex() < kCardCount) {
        SoundManager::initSimpleSound(kDealSound);
        const int number = currentShowCardIndex();
        DisplayPtr made = Platform::current().assets->create(
            "CardsBonusCard", "card_" + std::to_string(number) + "_mc");
        made->gotoAndStop(1);
        // Card 6 lands in column 2 of row 1, at x = 170 and y = 115, and sends control index 19.
        const int column = number % 4;
        const int row = number / 4;
        made->setPosition(kCardStepX * column, kCardStepY * row);
        element("cards_layer_mc").addChild(made);
        // A card sends its index only while a card is to be picked: in the
        // other states its index means something else (7 take, 8 gamble).
        touch_.connect(*made, cardsButtonsIndexes[number],
                       [this] { return gameStatus_ == kStatusPickCard; });
        cards_.push_back(std::move(made));
        return;
    }
    host_.intervalsHolder().removeInterval(kShowCardTimer);
    setGameStatus(kStatusPickCard);
    host_.inputInterface().setCtrlBlocking(kShowCardsBlock, false);
}

void CardsBonus::selectCard(int card) {
    // The upper bound is the number of cards on the table. It also turns away the -1 that
    // buttonsCardsIndexes gives for an index without a card.
    if (gameStatus_ != kStatusPickCard || card < 0 || card >= currentShowCardIndex()) return;
    // 1.
    setGameStatus(kStatusBusy);
    // This block outlasts the method: showWin lifts it once the message is up.
    host_.inputInterface().setCtrlBlocking(kSelectCardBlock, true);
    selectedCardIndex_ = card;
    // 2.-4. The ticket is used up and the win credited, outside the budget, in one save.
    useTicket();
    // currentCardsWins_ holds positions in cardsWins, not values, hence the double lookup: a card
    // whose value is 1000 wins 25000 at a multiplier of 25. currentWin_ is set before the credit,
    // so a balance drawn after the credit already leaves the win out.
    currentWin_ = cardsWins[currentCardsWins_[card]] * multiplierOf(currentTicketIndex_);
    Terminal& terminal = host_.terminal();
    const std::int32_t before = terminal.credits();
    const double credited = terminal.creditOutsideBudget(currentWin_);
    // A balance at its bound does not change and so does not save; the used
    // ticket must still reach the store.
    if (terminal.credits() == before) terminal.onSave();
    // The log gets the amount the terminal reports as credited beside the card's value and the
    // multiplier, as the balance may be at its bound.
    RoundLog::instance().recordCardPick(static_cast<int>(currentTicketIndex_), card,
                                        cardsWins[currentCardsWins_[card]],
                                        multiplierOf(currentTicketIndex_), credited);
    // 5. The card turns once the pick is stored.
    afterStored([this, card] {
        // Both timers start when the picked card has stopped turning: the other cards follow after
        // 500 ms and the message after 2000 ms. The message does not wait for the other cards to
        // finish.
        turnCard(card, [this] {
            SoundManager::initSimpleSound(kWinSound);
            host_.intervalsHolder().addTimeout(kShowOtherCardsTimer, kShowOtherCardsMs,
                                               [this] { showOtherCards(); });
            host_.intervalsHolder().addTimeout(kShowWinTimer, kShowWinMs, [this] { showWin(); });
        });
    });
}

void CardsBonus::useTicket() {
    if (currentTicketIndex_ == Ticket::Free) {
        // A free ticket has no stock to lower; using it means storing the present clock time as
        // its last use. freeTicketTime_ stays as it is until the next onTick asks for the wait
        // again.
        tickets().setLastFreeTicketTime(
            CardsBonusProperties::clockSeconds(SyncTimer::sharedInstance().time));
        return;
    }
    int* stock = stockOf(currentTicketIndex_);
    // The pointer leads to the terminal's counter, so selectCard has to store the terminal
    // afterwards.
    if (*stock > 0) --*stock;
    updateBonus();
}

void CardsBonus::turnCard(int number, std::function<void()> atEnd) {
    DisplayObject& turning = *cards_[number];
    // Positions count from 0 and display states from 1, so position 0 shows state 1 and position
    // 15 shows state 16.
    const int value = currentCardsWins_[number] + 1;
    turning.gotoAndPlay(2);
    auto follow = [this, &turning, value, atEnd = std::move(atEnd)] {
        const int state = turning.currentFrame();
        // Before this state the card does not show its value yet, so the inner picture is left
        // alone; from here on it is set again on every frame of the turn.
        if (state >= kValueFirstState)
            artElement(turning, "card_mc/multiplier_mc").gotoAndStop(value);
        if (state < turning.totalFrames()) return;
        turning.stop();
        // A finished card takes itself off the list, so that turning_ names only cards that still
        // have a listener for clearTable and the destructor to remove.
        for (auto it = turning_.begin(); it != turning_.end(); ++it) {
            if (it->first != &turning) continue;
            turning.removeFrameListener(it->second);
            turning_.erase(it);
            break;
        }
        if (atEnd) atEnd();
    };
    turning_.emplace_back(&turning, turning.addFrameListener(std::move(follow)));
}

void CardsBonus::showOtherCards() {
    host_.intervalsHolder().removeTimeout(kShowOtherCardsTimer);
    // The cards that were not picked turn without an end action, since showWin runs on its own
    // timer.
    for (int number = 0; number < currentShowCardIndex(); ++number)
        if (number != selectedCardIndex_) turnCard(number, {});
}

void CardsBonus::showWin() {
    host_.intervalsHolder().removeTimeout(kShowWinTimer);
    const int value = cardsWins[currentCardsWins_[selectedCardIndex_]];
    element("message_mc").setVisible(true);
    element("message_mc/win_txt").setText(winText(currentTicketIndex_, value, currentWin_));
    // The status comes before the block is lifted, so the mask for take and gamble is in place
    // when input is let through again.
    setGameStatus(kStatusWinShown);
    SoundManager::initSimpleSound(kWinSound);
    host_.inputInterface().setCtrlBlocking(kSelectCardBlock, false);
}

// --- take, gamble, back ---------------------------------------------------------------

void CardsBonus::takeWin() {
    setGameStatus(kStatusBusy);
    host_.inputInterface().setCtrlBlocking(kTakeWinName, true);
    // While the count runs, the counter writes balance_txt itself. The host's slot is emptied so
    // that a credit update in between does not overwrite the running figure.
    host_.showCredits = [] {};
    const int paid = currentWin_;
    // The count works on the copy in paid. currentWin_ is cleared now, so that showCredits at the
    // end of the count shows the whole balance. Nothing is credited here, as selectCard has done
    // that.
    currentWin_ = 0;
    takeWin_.start(paid,
                   TakeWinCounter::balanceAndRemainder(host_.terminal(), element("balance_txt"),
                                                       element("message_mc/win_txt")),
                   [this] {
                       host_.showCredits = whileAlive([this] { showCredits(); });
                       showCredits();
                       element("message_mc/win_txt").setText("0");
                       SoundManager::removeAllSounds();
                       // Lifting the block does not open the page yet: the status stays busy until
                       // hideWinMessage runs 500 ms later, and onCtrlInput ignores every index
                       // until then.
                       host_.inputInterface().setCtrlBlocking(kTakeWinName, false);
                       host_.intervalsHolder().addTimeout(kHideWinMessageTimer, hideMessageTimeout,
                                                          [this] { hideWinMessage(); });
                   });
}

void CardsBonus::hideWinMessage() {
    host_.intervalsHolder().removeTimeout(kHideWinMessageTimer);
    setGameStatus(kStatusChooseTicket);
    element("message_mc").setVisible(false);
    showBackgrounds(1);
    clearTable();
}

void CardsBonus::gambleWin() {
    // The win is in the credits already and is the gamble's stake.
    host_.initGambleBonus(currentWin_, GambleBonus::cardsBonusPage);
}

// Reached only while a ticket is chosen or a card is still to be picked, so no win is waiting to
// be taken at this point.
void CardsBonus::backToLobby() {
    host_.initGameSelector();
}

// The status decides what an index means: 7 picks card 15 while a card is to be picked and takes
// the win once it is shown, and 3 is the free ticket or card 0. The click block covers the whole
// handling.
void CardsBonus::onCtrlInput(int index) {
    InputInterface& input = host_.inputInterface();
    input.setCtrlBlocking(kClickBlock, true);
    switch (gameStatus_) {
        case kStatusChooseTicket:
            if (index == kIndexBack)
                backToLobby();
            else if (index >= kIndexFree && index < kIndexFree + 4)
                initTicket(static_cast<Ticket>(index - kIndexFree));
            break;
        case kStatusPickCard:
            if (index == kIndexBack)
                backToLobby();
            else if (index > 0 && index < static_cast<int>(buttonsCardsIndexes.size()))
                selectCard(buttonsCardsIndexes[index]);
            break;
        case kStatusWinShown:
            if (index == kIndexTake)
                takeWin();
            else if (index == kIndexGamble)
                gambleWin();
            break;
        default:
            break;
    }
    // Uses the local reference rather than a member, since the handler above may have sent the
    // host to another page.
    input.setCtrlBlocking(kClickBlock, false);
}

// --- keyboard -----------------------------------------------------------------

std::vector<DisplayObject*> CardsBonus::focusTargets() {
    std::vector<DisplayObject*> targets;
    switch (gameStatus_) {
        case kStatusChooseTicket:
            // Only the tickets that can be played now, then the way back: the focus never
            // rests on a ticket that would do nothing.
            for (std::size_t kind = 0; kind < kTicketButtons.size(); ++kind)
                if (available(static_cast<Ticket>(kind)))
                    targets.push_back(&element(kTicketButtons[kind]));
            targets.push_back(&element("back_btn_mc"));
            break;
        case kStatusPickCard:
            // The pointers do not own the cards and hold only as long as cards_ keeps them.
            for (const DisplayPtr& card : cards_) targets.push_back(card.get());
            break;
        case kStatusWinShown:
            targets.push_back(&element("message_mc/close_mc"));
            targets.push_back(&element("message_mc/double_mc"));
            break;
        default:
            break;
    }
    return targets;
}

bool CardsBonus::moveFocus(KeyFocus::Move move) {
    // The targets are built anew because onTick can make the free ticket ready, and so playable,
    // without a change of status; setGameStatus alone would leave the list out of date.
    focus_->setTargets(focusTargets());
    focus_->move(move);
    return true;
}

DisplayObject* CardsBonus::focusedTarget() {
    focus_->setTargets(focusTargets());
    return focus_->focused();
}

// Finds the element an index stands for in the present status, with the same tables as
// onCtrlInput. A ticket button is returned even when its ticket cannot be played; initTicket turns
// that down later.
DisplayObject* CardsBonus::indexTarget(int index) {
    switch (gameStatus_) {
        case kStatusChooseTicket:
            if (index >= kIndexFree && index < kIndexFree + static_cast<int>(kTicketButtons.size()))
                return &element(kTicketButtons[static_cast<std::size_t>(index - kIndexFree)]);
            return nullptr;
        case kStatusPickCard: {
            if (index < 0 || index >= static_cast<int>(buttonsCardsIndexes.size())) return nullptr;
            const int card = buttonsCardsIndexes[static_cast<std::size_t>(index)];
            // The table gives -1 for an index without a card, and a card number counts only once
            // that card is on the table.
            return card >= 0 && card < static_cast<int>(cards_.size())
                       ? cards_[static_cast<std::size_t>(card)].get()
                       : nullptr;
        }
        case kStatusWinShown:
            return index == kIndexTake     ? &element("message_mc/close_mc")
                   : index == kIndexGamble ? &element("message_mc/double_mc")
                                           : nullptr;
        default:
            return nullptr;
    }
}

DisplayObject* CardsBonus::backTarget() {
    // The back button is connected for status 0 alone, so there is no target in the others.
    // Control index 0 still leaves the page during the pick, through onCtrlInput.
    return gameStatus_ == kStatusChooseTicket ? &element("back_btn_mc") : nullptr;
}

}  // namespace corvana
