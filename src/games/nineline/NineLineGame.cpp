/*
 * Runs the page and the round that the nine-line games share. A spin takes the bet, draws and
 * stores the result, and then turns the reels; checkSpinWin works out the winning lines for
 * showing, and the win cycle presents them one after another. From there endWinCycle leads to take
 * or gamble or into the game's own bonus, and endBonus leads back to taking the win. The page
 * status decides which buttons act, with -1 as busy. What a rebuilt page needs to go on is in
 * record_, which start() reads to choose the state it opens in.
 */
#include "games/nineline/NineLineGame.h"

#include <algorithm>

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
#include "shell/PlayerTexts.h"
#include "shell/SoundManager.h"

namespace corvana {

namespace {

constexpr const char* kTakeWinBlock = "TakeWin";
constexpr const char* kStartAutoPlayTimer = "StartAutoPlay";
// spin() cancels this timer by name, so the name given to round_ and the one removed there must
// stay the same.
constexpr const char* kInitSpinTimer = "InitSpin";
constexpr const char* kTakeWinTimer = "TakeWin";
constexpr const char* kShowWinTimer = "ShowWin";

// The bet texts, the play lines (states 10..18 of the line artwork) and the win lines
// (states 1..9) in lines_layer_mc, and the line numbers of lines_nums_mc.
BetLinesDisplay::Config linesDisplay(const std::string& linesClass) {
    using D = BetLinesDisplay;
    const auto lineArt = [&linesClass](D::Shows shows, const char* name, int firstState) {
        return D::LineElements{.shows = shows,
                               .kind = D::Kind::Kept,
                               .layer = "lines_layer_mc",
                               .artClass = linesClass,
                               .name = name,
                               .firstState = firstState,
                               .pointer = D::Pointer::PassesThrough};
    };
    // The order of the line sets is fixed by the header's indices: playLines 0, winLines 1,
    // lineNumbers 2.
    return {
        .texts = {{"bet_line_txt", D::Figure::BetPerLine}, {"total_bet_txt", D::Figure::TotalBet}},
        .lines = {lineArt(D::Shows::PlayLines, "play_line_", NineLineMath::lineCount + 1),
                  lineArt(D::Shows::WinLines, "win_line_", 1),
                  {.shows = D::Shows::PlayLines,
                   .kind = D::Kind::Artwork,
                   .layer = "lines_nums_mc",
                   .name = "num_",
                   .suffix = "_mc"}},
        .lineCount = NineLineMath::lineCount};
}

// Takes the last entry, so korvelBets has to stay in ascending order; korvel9Lines below has the
// same need.
constexpr int largestBet() {
    return korvelBets.back();
}
constexpr int largestLines() {
    return korvel9Lines.back();
}

}  // namespace

// Wires the parts together, but leaves the display and the resuming of a round to start(), because
// virtual calls made here would not reach the game class. The callbacks capture this and are meant
// to run later; betLines_, which several of them lead to, does not exist until start(). The
// initialisers read config_ and not the parameter, which has been moved from by then.
NineLineGame::NineLineGame(GameClient& host, NineLineProperties& record, const NineLineMath& math,
                           Config config)
    : GamePage(host),
      record_(record),
      math_(math),
      config_(std::move(config)),
      round_(host.inputInterface(), host.intervalsHolder(),
             {kStartAutoPlayTimer, kStartAutoPlayMs, kInitSpinTimer, kInitSpinMs, kSwipeDistance},
             {[this] { spin(); }, [this] { return spinAffordable(); },
              [this](bool shown) { element("auto_mc").setVisible(shown); }}),
      bets_(korvelBets, &Common::initKorvelBet),
      takeWin_(host, {kTakeWinBlock, kTakeWinTimer, "SoundKTakeSlow", "SoundKTakeFast"},
               [this] { showCredits(); }),
      winCycle_(
          host.intervalsHolder(), kShowWinTimer,
          {[this](std::size_t i) { return showWinAction(i); }, nullptr, [this] { endWinCycle(); }}),
      // One info element whose frames are the pages, with buttons for previous, close, next.
      infoPages_(
          host.inputInterface(), host.intervalsHolder(),
          {.infoPagesClass = {config_.infoClass},
           .instanceNames = {"info"},
           .sound = "SoundKOpenCard",
           .form = InfoPages::Form::FramesOfOne,
           .otherSounds = InfoPages::OtherSounds::Playing,
           .buttons = {{"button_left_mc", 2}, {"button_center_mc", 7}, {"button_right_mc", 6}}},
          {.fill = [this](int page, DisplayObject& info) { fillInfo(page, info); },
           .opening = [this] { setLook(Look::Hidden); },
           .shown = [this] { setGameStatus(kInfo); },
           .closed = [this] { initWaitForSpin(); }}) {
    view_ = Platform::current().assets->create(config_.pageClass, config_.pageClass);
    reels_ = std::make_unique<NineLineReels>(element("slots_mc/slots_layer"), config_.slotClass,
                                             math_, timers());
    gamble_ = std::make_unique<DealerGamble>(*this, config_.gambleClass, config_.cardDraws,
                                             config_.gambleFigure);
}

NineLineGame::~NineLineGame() = default;

// Order matters here. The controls are filled first and listened to last, so no button acts before
// a status is set. betLines_ must exist before showBets(), and the host's three display slots are
// filled before they are called. The calls to bonusIndices() and onTotalBetShown() reach the game
// class, so its own members must be ready.
void NineLineGame::start() {
    fillControls(round_.controls());
    record_.betPerLine = bets_.initialBet(terminal(), record_.lines);
    reels_->initSlots(record_.slots);
    betLines_ = std::make_unique<BetLinesDisplay>(*view_, linesDisplay(config_.linesClass));
    round_.attachSwipe(element("spin_area_mc"));

    host_.showCredits = [this] { showCredits(); };
    host_.showCurrency = [this] { element("currency_mc").setVisible(false); };
    host_.showDenomination = [this] { element("denomination_txt").setText(""); };
    host_.showCredits();
    host_.showCurrency();
    host_.showDenomination();
    showBets();
    element("auto_mc").setVisible(false);

    // A due bonus comes before a pending win, since its wins are still being added to paid.
    // Without a bonus, a paid sum of 120 that is not taken yet reopens take or gamble, while 0 or
    // a taken win waits for a spin.
    if (!record_.bonus) {
        if (record_.paid() == 0 || record_.isTaken)
            initWaitForSpin();
        else
            initWaitForGamble();
    } else {
        resumeBonus();
    }
    round_.listenToControls();
}

// ------------------------------------------------------------------ controls

// What each status enables and does; autoplay's button 7 comes first (GameRound).
void NineLineGame::fillControls(ControlTable& controls) {
    round_.fillWaitingForSpin(
        korvel9Lines,
        {.leave = [this] { host_.initGameSelector(); },
         .openInfo = [this] { infoPages_.openInfoPages(element("info_layer_mc")); },
         .selectLines = [this](int lines) { selectLines(lines); },
         .nextBet =
             [this] { applyBet(bets_.nextBet(record_.betPerLine, record_.lines, terminal())); },
         .maximumBet = [this] { applyBet(bets_.maximumBet(record_.lines, terminal())); }});
    // The indices match the info buttons given to infoPages_ in the constructor: 2 left, 7 centre,
    // 6 right.
    controls.on(kInfo, {6}, [this](int) { infoPages_.nextInfoPage(); })
        .on(kInfo, {2}, [this](int) { infoPages_.previousInfoPage(); })
        .on(kInfo, {7}, [this](int) { infoPages_.closeInfoPages(); });
    controls.on(kWaitForGamble, {7}, [this](int) { initTakeWin(); })
        .on(kWaitForGamble, {8}, [this](int) { gamble_->open(); });
    controls.on(kGamble, {3, 4, 5, 6, 7}, [this](int index) { gamble_->onInput(index); });
    // bonusIndices() is read once, while the table is filled, so a later change in what it returns
    // has no effect.
    controls.on(kBonus, bonusIndices(), [this](int index) { onBonusInput(index); });
    // Both bonus statuses call onBonusInput with the bare index; a game class that uses both tells
    // them apart by gameStatus().
    controls.on(kExtraBonus, {2, 6}, [this](int index) { onBonusInput(index); });
}

// ------------------------------------------------------------------ waiting

void NineLineGame::initWaitForSpin() {
    SoundManager::removeAllSounds();
    setLook(Look::Waiting);
    showPlayLines();
    setBottomMessage(1);
    // The status comes last, when the look, lines and messages already fit the waiting state.
    setGameStatus(0);
}

// Entered with a win in paid: hideLines(true) puts that sum in the top message, where the take-win
// count then runs.
void NineLineGame::initWaitForGamble() {
    SoundManager::removeAllSounds();
    setLook(Look::Waiting);
    hideLines(true);
    setBottomMessage(3);
    setGameStatus(2);
}

// ------------------------------------------------------------------ lines and bets

void NineLineGame::selectLines(int lines) {
    // On false the display stays as it is; otherwise both the lines shown and the total bet have
    // to follow the new count.
    if (!BetSelector::chooseLines(record_.lines, lines, record_.betPerLine, terminal(),
                                  "SoundKLines" + std::to_string(lines)))
        return;
    showPlayLines();
    showBets();
}

// The bet is expected to come from bets_, which is given the terminal to choose it; this method
// makes no check of its own. showBets() reads the record, so it shows the bet that is really in
// force.
void NineLineGame::applyBet(int bet) {
    BetSelector::chooseBet(record_.betPerLine, bet, "SoundKBet");
    showBets();
}

void NineLineGame::showBets() {
    betLines_->showBets(record_.lines, record_.betPerLine);
    // Line and bet changes both pass through showBets(), so a game class needs this one hook to
    // follow the total bet.
    onTotalBetShown();
}

// ------------------------------------------------------------------ credits

void NineLineGame::showCredits() {
    showCreditsIn(element("credits_txt"));
}

void NineLineGame::installShowCredits(std::function<void()> show) {
    host_.showCredits = std::move(show);
}

void NineLineGame::restoreShowCredits() {
    host_.showCredits = [this] { showCredits(); };
}

// ------------------------------------------------------------------ spin

bool NineLineGame::spinAffordable() const {
    // Asked by round_ through its callback and again by spin(), as the credits or the bet may have
    // changed since a spin was scheduled.
    return BetSelector::linesFit(record_.lines, record_.betPerLine, terminal());
}

// Carries one spin from the bet to the turning reels. The outcome is fixed and stored before
// anything moves, so the animation shows a result that already stands in the record and cannot
// change it.
void NineLineGame::spin() {
    // A start by button may come while a delayed start is pending; without this the timer would
    // call spin() a second time.
    timers().removeTimeout(kInitSpinTimer);
    // Leaves before the status, the record or the credits are touched.
    if (!spinAffordable()) return;
    Terminal& t = terminal();
    // Busy from here on, so no input can change lines or bet between taking the bet and showing
    // the result.
    setGameStatus(-1);
    hideLines(false);
    setLook(Look::Spin);

    const double creditsBefore = placeSpinBet(record_.lines, record_.betPerLine);

    // The old round must be cleared before the new result is written; the game classes clear their
    // bonus fields in the same call.
    record_.resetRound();
    // The dealer card is drawn with the spin and kept in the record, whether or not the player
    // gambles later.
    record_.gambleCard = gamble_->drawSpinDealerCard();

    math_.getSpinResult(record_, t.maxWin, t.denomination, t.percentage);
    // The log follows the account's own writes of this spin.
    logSpin(gameId(), record_.lines, record_.betPerLine, creditsBefore, record_.slots);
    // The bet, its share and the drawn win are stored together before the reels turn.
    afterStored([this] {
        // Credits are redrawn after the store, and checkSpinWin() waits for the reels to stop.
        host_.showCredits();
        SoundManager::removeAllSounds();
        SoundManager::initBackgroundSound("SoundKReeling");
        reels_->startStopSequence(record_.slots, [this] { checkSpinWin(); });
    });
}

// ------------------------------------------------------------------ win check and presentation

void NineLineGame::checkSpinWin() {
    // Prepares the presentation and the log entry. It does not touch paid, which was settled with
    // the draw; the lines are evaluated again to learn which ones to show and for how much.
    SoundManager::removeAllSounds();
    winActions_.clear();
    const NineLineSlots& slots = record_.slots;
    WinAction bonus;
    bonus.bonus = true;
    // Bonus symbols count anywhere among the 15 positions, not along a line.
    for (int i = 0; i < 15; ++i)
        if (slots[i] == NineLineMath::bonusSlotIndex) bonus.positions.push_back(i);
    std::vector<StoredLine> logged;
    const auto paid = NineLineMath::payLines.paidLines(
        slots, record_.lines,
        [this](std::span<const int, 5> line) { return math_.getLineWin(line); },
        // A run pays from the left or ends on the right.
        [this](std::span<const int, 5> line) { return math_.runStart(line); });
    for (const PayLines::PaidLine& line : paid) {
        // The table's win is per credit on the line: 20 at 3 credits a line shows 60.
        const int win = line.win.win * record_.betPerLine;
        winActions_.push_back({false, line.line, win, {}});
        logged.push_back({line.line, line.win.symbol, line.win.length, static_cast<double>(win),
                          line.positions});
    }
    const bool bonusWon = bonus.positions.size() >= 3;
    // The bonus goes in last, so the line wins are shown before it and endWinCycle() can recognise
    // it by looking at the last action alone.
    if (bonusWon) winActions_.push_back(bonus);
    logSpinWin(gameId(), std::move(logged), bonusWon ? config_.pageClass + "Bonus" : "");
    // With nothing won there is no cycle to end the round, so waiting and autoplay are resumed
    // from here.
    if (winActions_.empty()) {
        initWaitForSpin();
        round_.continueAutoPlay();
        return;
    }
    setTopMessage(1, "0");
    // Cleared before the cycle starts, because showWinAction() adds to it.
    winTotal_ = 0;
    winCycle_.start(winActions_.size());
}

// After the last action: the bonus round, or waiting for take or gamble.
void NineLineGame::endWinCycle() {
    // The last action exists, since the cycle is not started with an empty list. In autoplay a
    // line win is taken at once, without waiting for the player's choice between take and gamble.
    if (!winActions_.back().bonus) {
        initWaitForGamble();
        if (isAutoPlay()) initTakeWin();
    } else if (config_.bonusOpenSound.empty()) {
        startBonus();
    } else {
        // The sound may be completed after the page is gone (the host shutting
        // down) or by its unload (the view is out of the frame by then): no bonus.
        SoundManager::initSimpleSound(config_.bonusOpenSound, 0,
                                      life_.guard([this](const SoundEvent*) {
                                          if (view_->parent() != nullptr) startBonus();
                                      }));
    }
}

// Shows one action and returns how many milliseconds it stays. Line wins build up a running total
// in the top message: 20 followed by 60 shows 20, then 80.
int NineLineGame::showWinAction(std::size_t actionIndex) {
    const WinAction& action = winActions_[actionIndex];
    if (!action.bonus) {
        showWinLine(action.line);
        // There are four win sounds, 0 to 3; from the fourth action on the last one repeats.
        SoundManager::initSimpleSound("SoundKWin" +
                                      std::to_string(std::min<std::size_t>(actionIndex, 3)));
        setLook(Look::LineWin);
        // State 2 is set before its two texts are filled in below.
        setBottomMessage(2);
        element("bottom_message_mc/win_txt").setText(std::to_string(action.win));
        element("bottom_message_mc/line_txt").setText(std::to_string(action.line));
        winTotal_ += action.win;
        setTopMessage(1, std::to_string(winTotal_));
        return kShowWinLineMs;
    }
    // Clears the last win line and returns the top message to the line count before the bonus
    // symbols light up.
    hideLines(false);
    setLook(Look::BonusWin);
    if (!config_.bonusActionSound.empty()) SoundManager::initSimpleSound(config_.bonusActionSound);
    setBottomMessage(1);
    for (int position : action.positions) reels_->highlightBonus(position);
    return config_.bonusActionDelayMs;
}

// ------------------------------------------------------------------ lines display and messages

void NineLineGame::showPlayLines() {
    betLines_->showPlayLines(record_.lines);
    setTopMessage(2, std::to_string(record_.lines));
}

void NineLineGame::hideLines(bool showWin) {
    // The top message has two states: 1 carries a win, 2 the number of lines.
    betLines_->hideLines();
    if (showWin)
        setTopMessage(1, std::to_string(record_.paid()));
    else
        setTopMessage(2, std::to_string(record_.lines));
}

void NineLineGame::showWinLine(int line) {
    betLines_->showWinLine(line);
}

void NineLineGame::setTopMessage(int state, const std::string& text) {
    DisplayObject& message = element("top_message_mc");
    // The state is switched first and message_txt looked up afterwards, so the text goes to the
    // element of the new state.
    message.gotoAndStop(state);
    artElement(message, "message_txt").setText(text);
}

void NineLineGame::setBottomMessage(int state) {
    element("bottom_message_mc").gotoAndStop(state);
}

// ------------------------------------------------------------------ take win

void NineLineGame::initTakeWin() {
    // Set busy first, so a second press of take or gamble cannot start while the sum is counted.
    setGameStatus(-1);
    // State 1 is chosen once here; the count callback then replaces just the text with what
    // remains.
    element("top_message_mc").gotoAndStop(1);
    takeWin_.start(
        gameId(), record_, element("credits_txt"),
        [this](int remaining) {
            artElement(element("top_message_mc"), "message_txt").setText(std::to_string(remaining));
        },
        [this] {
            // The page has to be waiting for a spin again before autoplay may go on.
            initWaitForSpin();
            round_.continueAutoPlay();
        });
}

// ------------------------------------------------------------------ autoplay

void NineLineGame::removeAutoPlay() {
    round_.stopAutoPlay();
}

// ------------------------------------------------------------------ info pages

void NineLineGame::fillInfo(int page, DisplayObject& info) {
    // Pays are indexed by symbol and by run length less one, so [4] is a run of five and [2] a run
    // of three.
    const auto& pays = math_.tables().payTable;
    const int bet = record_.betPerLine;
    if (page == 1) {
        // Page 1 states limits, so it uses the largest bet and not the current one. The product is
        // made in long long to keep it from overflowing int.
        artElement(info, "win_up_to_txt")
            .setText(std::to_string(static_cast<long long>(largestBet()) *
                                    pays[NineLineMath::jackpotSlotIndex][4]));
        artElement(info, "description_txt")
            .setText(PlayerTexts::betRange(static_cast<long long>(largestBet()) * largestLines(),
                                           largestLines(), largestBet()));
    } else if (page == 2 || page == 3) {
        // Page 2 shows symbols 4 to 7 and page 3 symbols 0 to 3, at the current bet per line: a
        // pay of 100 at 5 credits reads 500.
        const int first = page == 2 ? 4 : 0;
        for (int n = first; n < first + 4; ++n) {
            const std::string stem = "slot_" + std::to_string(n) + "_";
            const std::string five = std::to_string(pays[n][4] * bet);
            const std::string four = std::to_string(pays[n][3] * bet);
            const std::string three = std::to_string(pays[n][2] * bet);
            artElement(info, stem + "5").setText(five);
            artElement(info, stem + "4_1").setText(four);
            artElement(info, stem + "4_2").setText(four);
            artElement(info, stem + "3_1").setText(three);
            artElement(info, stem + "3_2").setText(three);
        }
    }
    // Called for the other pages too, and last, so a game class can add to or replace the common
    // values.
    fillInfoPage(page, info);
}

// ------------------------------------------------------------------ bonus

void NineLineGame::resumeBonus() {
    // The flag pointer is null in a game without an extra bonus. While the extra bonus is due,
    // bonus is still true as well, so this flag has to be tested first.
    if (bool* extra = extraBonusFlag(); extra && *extra)
        startExtraBonus();
    else
        startBonus();
}

void NineLineGame::logBonusStep(decltype(StoredBonusStep::what) step,
                                RoundLog::BonusStep kind) const {
    // paid is read at the moment of the call, so a step is logged after its win has been added.
    RoundLog::instance().addBonusStep(gameId(), {std::move(step), record_.paid()}, kind);
}

// The flags are cleared first, so a page built after this does not resume a finished bonus.
// initWaitForGamble() is passed through for its display, with the whole win in the top message;
// initTakeWin() sets the page busy right after it, so a bonus win goes straight to the credits
// without a gamble.
void NineLineGame::endBonus() {
    record_.bonus = false;
    if (bool* extra = extraBonusFlag()) *extra = false;
    initWaitForGamble();
    initTakeWin();
}

}  // namespace corvana
