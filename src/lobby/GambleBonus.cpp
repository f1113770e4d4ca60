#include "lobby/GambleBonus.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "account/Common.h"
#include "account/Terminal.h"
#include "history/RoundLog.h"
#include "platform/AssetRegistry.h"
#include "platform/DebugLog.h"
#include "platform/Platform.h"
#include "shell/ArtLookup.h"
#include "shell/GameClient.h"
#include "shell/InputInterface.h"
#include "shell/IntervalsHolder.h"
#include "shell/LanguageTitles.h"
#include "shell/LeftOverChips.h"
#include "shell/PlayerTexts.h"
#include "shell/SoundManager.h"

namespace corvana {

namespace {

constexpr const char* kClickBlock = "click";
constexpr const char* kShowAllInName = "GambleBonusShowAllIn";  // interval and block
// Raised in select and lifted in afterStep, so it covers the whole time the drawn card is on show.
constexpr const char* kSelectCardBlock = "GambleBonusSelectCard";
constexpr const char* kTakeWinName = "GambleBonusTakeWin";  // interval and block
constexpr const char* kContinueTimer = "GableBonusContinueGamble";
constexpr const char* kCloseTimer = "GableBonusClose";

constexpr const char* kWaitSound = "SoundDrumroll";
constexpr const char* kWonSound = "SoundGambleWin1";

// The choice buttons, their indices and what each stakes on; the marks are
// named after the buttons ("red_btn" -> "select_red_mc").
struct Button {
    const char* name;
    const char* mark;
    int index;
    GambleChoice choice;
};
// One table drives the touch areas, the marks and the dispatch in onCtrlInput, so a choice is
// added or changed here in one place.
const std::array<Button, 6> kButtons{{
    {"red_btn", "select_red_mc", GambleBonus::kIndexRed, GambleChoice::colour(CardColour::Red)},
    {"black_btn", "select_black_mc", GambleBonus::kIndexBlack,
     GambleChoice::colour(CardColour::Black)},
    {"diamonds_btn", "select_diamonds_mc", GambleBonus::kIndexDiamonds,
     GambleChoice::suit(CardSuit::Diamonds)},
    {"hearts_btn", "select_hearts_mc", GambleBonus::kIndexHearts,
     GambleChoice::suit(CardSuit::Hearts)},
    {"clubs_btn", "select_clubs_mc", GambleBonus::kIndexClubs, GambleChoice::suit(CardSuit::Clubs)},
    {"spades_btn", "select_spades_mc", GambleBonus::kIndexSpades,
     GambleChoice::suit(CardSuit::Spades)},
}};

// Finds the button by kind and value together, since a colour and a suit may share a number. The
// pointer leads into the constant table and stays valid; nullptr means no button stakes on that
// choice, and select then does nothing.
const Button* buttonOf(const GambleChoice& choice) {
    for (const Button& b : kButtons)
        if (b.choice.kind == choice.kind && b.choice.value == choice.value) return &b;
    return nullptr;
}

// Seven controls, the six choices and collect, are on while the page waits; in other statuses the
// mask is all 0.
std::vector<int> maskFor(int status) {
    std::vector<int> mask(20, 0);
    if (status != GambleBonus::kStatusWaiting) return mask;
    for (int index : {0, 1, 2, 6, 7, 8, 9}) mask[index] = 1;
    return mask;
}

// The choice as the history names it: "red", "black", "diamonds", ...
std::string choiceName(const GambleChoice& choice) {
    static const char* const colours[] = {"red", "black"};
    static const char* const suits[] = {"diamonds", "hearts", "clubs", "spades"};
    if (choice.kind == GambleChoice::Kind::Colour) return colours[choice.value & 1];
    return suits[choice.value & 3];
}

// Handed to GambleBonusMath::play as its source of random numbers, which keeps the kind of draw
// out of the rules.
int directRange(int min, int max) {
    return Common::randRange(min, max, Draw::Direct);
}

}  // namespace

GambleBonus::GambleBonus(GameClient& host, int win, int fromPage, int fromGame)
    : Page(host),
      win_(std::max(0, win)),
      fromPage_(fromPage),
      fromGame_(fromGame),
      history_(host.terminal().gambleBonusProperties),
      touch_(host.inputInterface()),
      showAllIn_(host.intervalsHolder(), kShowAllInName, "SoundTakeSlow", "SoundTakeFast",
                 takeVolume),
      takeWin_(host.intervalsHolder(), kTakeWinName, "SoundTakeSlow", "SoundTakeFast", takeVolume) {
    if (win < 0) debug::line("GambleBonus: a stake of " + std::to_string(win) + " counts as 0");
    if (AssetRegistry* assets = Platform::current().assets)
        view_ = assets->create("GambleBonus", "GambleBonus");
    RoundLog::instance().beginGambleBonus(fromPage_, static_cast<double>(win_));
    // 1. The title (and the page's other titles) in the language.
    showLanguageTitles(*view_);
    // 2. The balance, the listener and the buttons; each sends in status 0 only.
    host_.showCredits = whileAlive([this] { showCredits(); });
    showCredits();
    host_.inputInterface().ctrlInputListener =
        whileAlive([this](int index) { onCtrlInput(index); });
    const auto waiting = [this] { return gameStatus_ == kStatusWaiting; };
    for (const Button& b : kButtons) touch_.connect(element(b.name), b.index, waiting);
    touch_.connect(element("collect_btn"), kIndexCollect, waiting);
    focus_ = std::make_unique<KeyFocus>(*view_);
    if (host_.keysUsed()) focus_->keysInUse();
    // 3.
    if (fromPage_ == mainPage)
        showAllIn();
    else
        showGamble();
}

GambleBonus::~GambleBonus() = default;

DisplayObject& GambleBonus::element(std::string_view path) {
    return artElement(*view_, path);
}

void GambleBonus::setGameStatus(int status) {
    gameStatus_ = status;
    host_.inputInterface().setCtrlBtnsEnabled(maskFor(status));
    // The focus mark goes with what can be touched now (none while busy).
    if (focus_) focus_->setTargets(focusTargets());
}

void GambleBonus::showCredits() {
    const Terminal& terminal = host_.terminal();
    const double chips =
        static_cast<double>(terminal.credits()) / terminal.denomination - static_cast<double>(win_);
    element("balance_txt").setText(std::to_string(static_cast<long long>(std::floor(chips))));
    // The amount at stake is whole chips, so what the balance leaves out is the credits'.
    showLeftOverBeside(element("balance_txt"), terminal.credits(), terminal.denomination);
}

// Shows the stake with its double and quadruple: 50 gives 50, 100 and 200.
void GambleBonus::showAmounts(std::int64_t amount) {
    element("gamble_amount_txt").setText(std::to_string(amount));
    element("double_win_txt").setText(std::to_string(2 * amount));
    element("quadruple_win_txt").setText(std::to_string(4 * amount));
}

// The icons' states count from 1, so a stored 0 is shown by state 1.
void GambleBonus::drawHistory() {
    for (int i = 0; i < 4; ++i)
        element("card_icon_" + std::to_string(i)).gotoAndStop(history_.gambleIcons[i] + 1);
}

void GambleBonus::hideMarks() {
    for (const Button& b : kButtons) element(b.mark).setVisible(false);
}

// --- opening ---------------------------------------------------------------------------

void GambleBonus::showAllIn() {
    // 1. The whole balance moves into the amount at stake.
    setGameStatus(kStatusBusy);
    DisplayObject& card = element("card_mc");
    card.setVisible(true);
    card.gotoAndStop(kCardBackState);
    hideMarks();
    for (const char* field : {"gamble_amount_txt", "double_win_txt", "quadruple_win_txt"})
        element(field).setText("");
    drawHistory();
    host_.inputInterface().setCtrlBlocking(kShowAllInName, true);
    // Counting a large balance over takes seconds, while no choice can be made.
    element("result_txt").setText(PlayerTexts::stakeCounting());
    host_.showCredits = [] {};
    // 2. and 3.
    showAllIn_.start(
        static_cast<int>(win_),
        [this](int collected, int) {
            const Terminal& terminal = host_.terminal();
            const auto shown = static_cast<long long>(
                std::floor(static_cast<double>(terminal.credits()) / terminal.denomination));
            element("balance_txt").setText(std::to_string(shown - collected));
            showAmounts(collected);
        },
        [this] {
            host_.inputInterface().setCtrlBlocking(kShowAllInName, false);
            element("result_txt").setText("");
            SoundManager::removeAllSounds();
            host_.showCredits = whileAlive([this] { showCredits(); });
            showCredits();
            showAmounts(win_);
            SoundManager::initBackgroundSound(kWaitSound);
            setGameStatus(kStatusWaiting);
        });
}

void GambleBonus::showGamble() {
    // Serves both as an opening and as the return from a won step. The last card is turned back
    // and its mark hidden before the waiting status lets the next choice in.
    setGameStatus(kStatusBusy);
    SoundManager::removeAllSounds();
    DisplayObject& card = element("card_mc");
    card.setVisible(true);
    card.gotoAndStop(kCardBackState);
    hideMarks();
    showAmounts(win_);
    drawHistory();
    SoundManager::initBackgroundSound(kWaitSound);
    setGameStatus(kStatusWaiting);
}

// --- a step ------------------------------------------------------------------------------

void GambleBonus::select(const GambleChoice& choice) {
    const Button* button = buttonOf(choice);
    if (gameStatus_ != kStatusWaiting || button == nullptr) return;
    Terminal& terminal = host_.terminal();
    if (!GambleBonusMath::creditable(choice, win_, terminal.denomination, terminal.credits())) {
        // The balance could not hold the win; the step is not played, and the player
        // is told so.
        debug::line("GambleBonus: a win of this step would pass the largest balance; not played");
        element("result_txt").setText(PlayerTexts::stepTooLarge());
        return;
    }
    // 1.
    setGameStatus(kStatusBusy);
    host_.inputInterface().setCtrlBlocking(kSelectCardBlock, true);
    SoundManager::removeAllSounds();
    DisplayObject& card = element("card_mc");
    card.setVisible(false);
    hideMarks();
    element(button->mark).setVisible(true);
    element("result_txt").setText("");
    // 2.-8.
    const GambleTerms terms{terminal.denomination, terminal.percentage, terminal.maxWin};
    const std::int64_t stake = win_;
    const GambleStep step = GambleBonusMath::play(choice, win_, terms, directRange);
    const bool won = step.result == GambleStep::Result::Won;
    win_ = step.newWin;
    // 9.-11. The all-in counter first: the ledger's move of budget and credits
    // saves it with them. It stops at its largest value.
    if (fromPage_ == mainPage)
        terminal.allinCounter =
            won ? terminal.allinCounter + (terminal.allinCounter < kMaxAllinCounter ? 1 : 0) : 0;
    const std::int32_t before = terminal.credits();
    if (won)
        terminal.takeWin(static_cast<double>(step.chipsMoved));
    else
        terminal.loseStake(static_cast<double>(step.chipsMoved));
    // A step that leaves the balance as it was (a stake of 0) still saves
    // what it changed.
    if (terminal.credits() == before) terminal.onSave();
    RoundLog::instance().addGambleBonusStep(
        choiceName(choice), step.shownSuit, static_cast<double>(stake), static_cast<double>(win_),
        static_cast<double>(terminal.credits() - before) / terminal.denomination);
    // The card is shown once the step is stored.
    afterStored([this, suit = step.shownSuit, won, stake] { showStep(suit, won, stake); });
}

void GambleBonus::showStep(int shownSuit, bool won, std::int64_t stake) {
    DisplayObject& card = element("card_mc");
    card.gotoAndStop(shownSuit + 2);
    card.setVisible(true);
    // 12.
    showCredits();
    showAmounts(win_);
    // Said in words: what is at stake now, or what was lost; nothing is left to collect then.
    element("result_txt").setText(won ? PlayerTexts::stepWon(win_) : PlayerTexts::stepLost(stake));
    if (win_ == 0) element("collect_btn").setVisible(false);
    // 13.
    history_.addCard(shownSuit);
    drawHistory();
    // 14.
    if (won) SoundManager::initSimpleSound(kWonSound);
    // 15.
    host_.intervalsHolder().addTimeout(kContinueTimer, waitContinueGambleTimeout,
                                       [this] { afterStep(); });
}

void GambleBonus::afterStep() {
    host_.intervalsHolder().removeTimeout(kContinueTimer);
    host_.inputInterface().setCtrlBlocking(kSelectCardBlock, false);
    if (win_ == 0) {
        // The page closes a second after the loss. A lost all in took the whole balance
        // and the lobby opens on 0: the host's message box keeps saying what was lost.
        if (fromPage_ == mainPage) host_.showMessage(element("result_txt").text());
        closeGamble();
    } else
        showGamble();
}

// --- collect and close ------------------------------------------------------------------

void GambleBonus::takeGambleWin() {
    if (gameStatus_ != kStatusWaiting) return;
    setGameStatus(kStatusBusy);
    host_.inputInterface().setCtrlBlocking(kTakeWinName, true);
    host_.showCredits = [] {};
    // Nothing is staked any more: the win plates and the last step's words go blank
    // rather than keep amounts that no longer stand.
    for (const char* field : {"double_win_txt", "quadruple_win_txt", "result_txt"})
        element(field).setText("");
    takeWin_.start(static_cast<int>(win_),
                   TakeWinCounter::balanceAndRemainder(host_.terminal(), element("balance_txt"),
                                                       element("gamble_amount_txt")),
                   [this] {
                       // Nothing moves in the account: every step was credited when played.
                       RoundLog::instance().finishGambleBonus(static_cast<double>(win_));
                       win_ = 0;
                       showCredits();
                       element("gamble_amount_txt").setText("0");
                       SoundManager::removeAllSounds();
                       host_.inputInterface().setCtrlBlocking(kTakeWinName, false);
                       host_.intervalsHolder().addTimeout(kCloseTimer, waitCloseGambleTimeout,
                                                          [this] { closeGamble(); });
                   });
}

// Nothing is left to book here, as each step was settled in select. The close timer is removed
// first; after a step that ended at 0 the call comes from afterStep, and that timer was not set.
void GambleBonus::closeGamble() {
    host_.intervalsHolder().removeTimeout(kCloseTimer);
    // A game page is reopened only if the registry knows the game. Otherwise the lobby opens, as
    // it does for a gamble begun from mainPage.
    if (fromPage_ == gamePage && host_.gameRegistry().isGame(fromGame_)) {
        host_.initGame(fromGame_);
    } else if (fromPage_ == cardsBonusPage) {
        host_.initCardsBonus();
    } else {
        if (fromPage_ == gamePage)
            debug::line("GambleBonus: " + std::to_string(fromGame_) +
                        " is not a game to return to; the lobby opens");
        host_.initGameSelector();
    }
}

// Input outside the waiting status is dropped before the click block is raised. An index that
// matches neither collect nor a button falls through the loop without effect.
void GambleBonus::onCtrlInput(int index) {
    if (gameStatus_ != kStatusWaiting) return;
    InputInterface& input = host_.inputInterface();
    input.setCtrlBlocking(kClickBlock, true);
    if (index == kIndexCollect) {
        takeGambleWin();
    } else {
        for (const Button& b : kButtons) {
            if (b.index != index) continue;
            select(b.choice);
            break;
        }
    }
    input.setCtrlBlocking(kClickBlock, false);
}

// --- keyboard -----------------------------------------------------------------

std::vector<DisplayObject*> GambleBonus::focusTargets() {
    std::vector<DisplayObject*> targets;
    if (gameStatus_ != kStatusWaiting) return targets;
    for (const Button& b : kButtons) targets.push_back(&element(b.name));
    targets.push_back(&element("collect_btn"));
    return targets;
}

bool GambleBonus::moveFocus(KeyFocus::Move move) {
    focus_->setTargets(focusTargets());
    focus_->move(move);
    return true;
}

DisplayObject* GambleBonus::focusedTarget() {
    focus_->setTargets(focusTargets());
    return focus_->focused();
}

DisplayObject* GambleBonus::indexTarget(int index) {
    if (gameStatus_ != kStatusWaiting) return nullptr;
    if (index == kIndexCollect) return &element("collect_btn");
    for (const Button& b : kButtons)
        if (b.index == index) return &element(b.name);
    return nullptr;
}

DisplayObject* GambleBonus::backTarget() {
    return gameStatus_ == kStatusWaiting ? &element("collect_btn") : nullptr;
}

}  // namespace corvana
