/*
 * Runs the page of a book game from building it over a stored record to taking a win. The game
 * status decides which handler a control reaches, and the record carries the round's state between
 * the steps. A spin goes from startScrolling, which takes the bet or counts a free game, to
 * getScrollingGameResult, which draws the result and has it stored, then to showScrolling for the
 * reels and stopScrolling for the win cycle. The result is thus fixed before a reel moves, and the
 * reels merely show it. From there the round returns through waitForSpin, waitForTake or
 * waitForFreeGamesPress.
 */
#include "games/book/BookGame.h"

#include <algorithm>

#include "account/Common.h"
#include "account/Terminal.h"
#include "games/book/BookFreeGames.h"
#include "games/book/BookGamble.h"
#include "games/book/BookWinCycle.h"
#include "games/book/ExpandingSymbolAction.h"
#include "games/book/ExpansionShow.h"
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

constexpr int kSwipeDistance = 50;
constexpr int kAutoPlayLeadInMs = 1000;
constexpr const char* kPayTableBlock = "showPayTable";

// The book games' reels: a reel stands 114 units from the next, moves 50 units a tick,
// stops after 1, 4, 7, 10 and 13 recycles and bounces 36 units down and back.
ReelGeometry bookGeometry() {
    // The bounce steps must add up to zero, here 20 + 12 + 4 down and the same back, or a reel
    // would come to rest beside its place.
    return {.slotWidth = 100,
            .slotHeight = 100,
            .slotDeltaX = 14,
            .scrollStepY = 50,
            .tickMs = 40,
            .stopScrollingArray = {1, 4, 7, 10, 13},
            .scrollingReverseArray = {20, 12, 4, -4, -12, -20}};
}

// The bet texts, the line indicators (a line's state; its inner line_mc in state 1 for a
// played line, run length + 1 for a win) in lines_win_mc and the bet labels of the played
// lines in lines_bet_mc.
BetLinesDisplay::Config linesDisplay() {
    using D = BetLinesDisplay;
    return {.texts = {{"bet_line_txt", D::Figure::BetPerLine},
                      {"lines_bet_txt", D::Figure::Lines},
                      {"total_bet_txt", D::Figure::TotalBet}},
            .lines = {{.shows = D::Shows::PlayAndWinLines,
                       .kind = D::Kind::Made,
                       .layer = "lines_win_mc",
                       .artClass = "CommonGameLines",
                       .name = "line_",
                       .inner = "line_mc"},
                      {.shows = D::Shows::LineBets,
                       .kind = D::Kind::Made,
                       .layer = "lines_bet_mc",
                       .artClass = "CommonGameLinesBet",
                       .name = "bet_",
                       .betTexts = {"left_txt", "right_txt"}}},
            .lineCount = BookMath::lineCount};
}

}  // namespace

// The order of the body matters: the view comes first because element() searches it, the reels and
// the free-game show must exist before enterFromRecord uses the page, and the controls are
// connected last, when everything a press can reach is built.
BookGame::BookGame(GameClient& host, BookProperties& record, const BookMath& math, Config config)
    : GamePage(host),
      record_(record),
      math_(math),
      config_(std::move(config)),
      round_(host.inputInterface(), host.intervalsHolder(),
             {named("BeginAutoPlay"), kAutoPlayLeadInMs, "", 0, kSwipeDistance},
             {[this] { startScrolling(); }, [this] { return spinAffordable(); },
              [this](bool shown) { element("auto_mc").setVisible(shown); }}),
      bets_(brenlowBets, &Common::initBrenlowBet),
      takeWin_(host, {named("TakeWin"), named("TakeWin"), "SoundTakeSlow", "SoundTakeFast"},
               [this] { showCredits(); }),
      infoPages_(host.inputInterface(), host.intervalsHolder(),
                 {.infoPagesClass = {named(infoPagesClass[0]), named(infoPagesClass[1])},
                  .instanceNames = {infoPagesClass[0], infoPagesClass[1]},
                  .timerName = named("InfoPageAnimation"),
                  .infoPageAnimationTotalFrames = infoPageAnimationTotalFrames,
                  .stepMs = kInfoSlideMs,
                  .block = kPayTableBlock,
                  .sound = "SoundInfo"},
                 {.fill =
                      [this](int page, DisplayObject& element) {
                          // The pays are worked out when the page is filled, so they follow the
                          // lines and bet chosen at that time.
                          if (page == 1) initPayTable(element);
                      },
                  .sliding = [this] { setGameStatus(GameRound::busyStatus); },
                  .shown = [this] { setGameStatus(kInfo); },
                  .closed = [this] { setGameStatus(kWaitForSpin); }}) {
    const std::string pageClass = named("Game");
    view_ = Platform::current().assets->create(pageClass, pageClass);
    SoundManager::removeAllSounds();
    round_.attachSwipe(element("spin_area_mc"));
    fillControls(round_.controls());

    // The bet is chosen anew from the terminal for the record's lines, and must be set before
    // initBetLines shows it.
    record_.betPerLine = bets_.initialBet(terminal(), record_.lines);
    // The callback supplies symbols that are not part of the result; the reels are given the
    // result itself from record_.slots when they are told to stop.
    reels_ = std::make_unique<ReelSet>(
        element("slots_mc/slots_layer"), timers(),
        ReelSet::Config{bookGeometry(), named("Slot"), named("EndScrolling"), "SoundStopSpin",
                        [this](std::span<const int> avoid) {
                            return math_.getRandomSlot(avoid, record_.freeGames, Draw::Direct);
                        }});
    // Set before the first symbols are laid out, so that the hook is in place for them too.
    reels_->setOnShown([this](DisplayObject& el, int symbol) { onShown(el, symbol); });
    reels_->initSlots(record_.slots);
    gamble_ = std::make_unique<BookGamble>(*this);
    winCycle_ = std::make_unique<BookWinCycle>(*this);
    freeGames_ = config_.makeFreeGames(*this);

    betLines_ = std::make_unique<BetLinesDisplay>(*view_, linesDisplay());
    initBetLines(LineIndicators::Hidden);
    element("gamble_layer_mc").setX(640);
    element("win_action_type_txt").setText("");
    element("win_action_paid_txt").setText("");
    element("main_bonus_message_mc").setVisible(false);
    element("auto_mc").setVisible(false);
    // Looked up with find() and tested, since a game's art may have no such element.
    if (DisplayObject* book = view_->find("bonus_book_mc")) {
        book->gotoAndStop(1);
        book->setVisible(false);
    }
    element("red_bonus_message_mc").setVisible(freeGamePending());

    // A record can hold no win, a win already taken or a win still waiting, and the text tells the
    // three apart.
    if (record_.paid() == 0)
        element("win_txt").setText("");
    else if (record_.isTaken)
        element("win_txt").setText(PlayerTexts::winnerPaid(record_.paid()));
    else
        element("win_txt").setText(PlayerTexts::win(record_.paid()));

    host_.showCredits = [this] { showCredits(); };
    host_.showCurrency = [this] { element("currency_mc").gotoAndStop(terminal().currencyId); };
    host_.showDenomination = [this] {
        // The last digit of the denomination is shown as a decimal: 25 gives 2.5, 5 gives 0.5 and
        // 20 gives plain 2.
        const int d = terminal().denomination;
        element("denomination_txt")
            .setText(d % 10 == 0 ? std::to_string(d / 10)
                                 : std::to_string(d / 10) + "." + std::to_string(d % 10));
        // Calling an empty std::function throws, so the callback is tested first.
        if (host_.showCredits) host_.showCredits();
    };
    // Comes before showCredits, which looks at the message set here and may turn state 3 into
    // state 2.
    enterFromRecord();
    host_.showCredits();
    host_.showCurrency();
    host_.showDenomination();
    DisplayObject& denomination = element("denomination_btn");
    denomination.setHandCursor(true);
    // The click goes in as index 18, which the control table enables while the page waits for a
    // spin.
    denomination_ = ScopedListener(denomination, PointerEventType::Click,
                                   [this](const PointerEvent&) { input().ctrlInput(18); });
    round_.listenToControls();
}

// The body of a destructor runs before the members are destroyed, so life_ expires while the
// reels, the gamble and the free-game show still exist.
BookGame::~BookGame() {
    life_.expire();
}

// The status to enter as the record says: pending free games wait for the player's press,
// a waiting win for take or gamble, anything else for a spin.
void BookGame::enterFromRecord() {
    int status = kWaitForSpin;
    if (freeGamePending()) {
        status = kWaitForFreeGames;
        setMessage(7);
        artElement(element("message_mc"), "message_mc").gotoAndPlay("f1");
        // Needs freeGames_, which the constructor must have made by now.
        freeGames_->resumeBonus();
    } else if (record_.paid() == 0 || record_.isTaken) {
        setMessage(restingMessage());
    } else {
        status = kWaitForTake;
        SoundManager::initBackgroundSound("SoundWait");
        setMessage(4);
        // Shows the gamble steps left for this win: with 2 of the 5 already played it says 3.
        artElement(element("message_mc"), "multi_txt")
            .setText(std::to_string(BookGambleMath::maxSteps - record_.gamble));
    }
    // A bonus whose games were all played is over.
    if (record_.freeGames > 0 && record_.freeGames == record_.freeGame) {
        // Cleared only after the message was chosen, because restingMessage reads freeGames: a
        // record at 10 of 10 can still give message 6, and then both counts drop to 0.
        record_.freeGames = 0;
        record_.freeGame = 0;
    }
    setGameStatus(status);
}

// Free games at 10 with 3 played are pending; 10 with 10 played, or 0 with 0, are not.
bool BookGame::freeGamePending() const {
    return record_.freeGames > 0 && record_.freeGames != record_.freeGame;
}

// ------------------------------------------------------------------ controls

void BookGame::fillControls(ControlTable& controls) {
    // The same index can mean different things by status: 7 takes the win directly in
    // kWaitForTake, but in kGamble it goes through the gamble, which must close its element first.
    round_.fillWaitingForSpin(
        brenlowLines,
        {.leave = [this] { host_.initGameSelector(); },
         .openInfo = [this] { infoPages_.openInfoPages(element("pay_table_layer_mc")); },
         .selectLines = [this](int lines) { selectLines(lines); },
         .nextBet =
             [this] { applyBet(bets_.nextBet(record_.betPerLine, record_.lines, terminal())); },
         .maximumBet = [this] { applyBet(bets_.maximumBet(record_.lines, terminal())); }});
    // The denomination is fixed in the book games.
    controls.enable(kWaitForSpin, {18});
    controls.on(kWaitForTake, {7}, [this](int) { takeWin(); }).on(kWaitForTake, {8}, [this](int) {
        gamble_->showGamble();
    });
    controls.onAny(kWaitForFreeGames, [this](int) { startBonus(); });
    controls.on(kGamble, {2}, [this](int) { gamble_->selectCard(BookGambleMath::Colour::Red); })
        .on(kGamble, {6}, [this](int) { gamble_->selectCard(BookGambleMath::Colour::Black); })
        .on(kGamble, {7}, [this](int) { gamble_->takeGambleWin(); });
    controls.on(kInfo, {1}, [this](int) { infoPages_.nextInfoPage(); });
}

// ------------------------------------------------------------------ lines and bets

void BookGame::selectLines(int lines) {
    // When chooseLines returns false the lines and labels are left as they are.
    if (BetSelector::chooseLines(record_.lines, lines, record_.betPerLine, terminal(), "SoundBet"))
        initBetLines(LineIndicators::Shown);
}

void BookGame::applyBet(int bet) {
    BetSelector::chooseBet(record_.betPerLine, bet, "SoundBet");
    initBetLines(LineIndicators::Shown);
}

// The lines, the bets and the bet labels of the played lines; line indicators only when
// asked.
void BookGame::initBetLines(LineIndicators indicators) {
    betLines_->showBets(record_.lines, record_.betPerLine);
    if (indicators == LineIndicators::Shown)
        betLines_->showPlayLines(record_.lines);
    else
        betLines_->hideLines();
}

// ------------------------------------------------------------------ credits and messages

void BookGame::showCredits() {
    showCreditsIn(element("credits_txt"));
    // State 3 is the message for no credits, so it gives way to the invitation once credits
    // arrive. Any other message stays.
    if (terminal().credits() > 0 && messageState() == 3) setMessage(2);
}

void BookGame::setMessage(int state, const std::string& text) {
    DisplayObject& message = element("message_mc");
    // The frame is changed before the text is set, because message_txt is looked up inside the
    // frame of state 1. In other states the text argument is ignored.
    message.gotoAndStop(state);
    if (state == 1) artElement(message, "message_txt").setText(text);
}

int BookGame::messageState() {
    return element("message_mc").currentFrame();
}

// The message of a round waiting for a spin: no credits, after a gamble, after free
// games, or the plain invitation.
int BookGame::restingMessage() const {
    // The order sets the priority: missing credits outrank a gamble, and a gamble outranks free
    // games, so a bonus win that was gambled gives 5 and not 6.
    if (terminal().credits() <= 0) return 3;
    if (record_.gamble > 0) return 5;
    if (record_.freeGames > 0) return 6;
    return 2;
}

void BookGame::waitForSpin() {
    element("win_txt").setText("");
    setMessage(terminal().credits() <= 0 ? 3 : 2);
    // Autoplay goes straight into the next spin without passing through kWaitForSpin; when the bet
    // no longer fits, autoplay ends and the page waits for the player.
    if (isAutoPlay() && spinAffordable()) {
        startScrolling();
        return;
    }
    if (isAutoPlay()) endAutoPlay();
    setGameStatus(kWaitForSpin);
}

void BookGame::waitForTake() {
    setMessage(4);
    // A win fresh from the reels has all its gamble steps left, as the spin set the record's
    // gamble count to 0.
    artElement(element("message_mc"), "multi_txt")
        .setText(std::to_string(BookGambleMath::maxSteps));
    // In autoplay the win is taken before kWaitForTake is entered, so the gamble is not offered.
    if (isAutoPlay()) {
        takeWin();
        return;
    }
    SoundManager::removeAllSounds();
    SoundManager::initBackgroundSound("SoundWait");
    setGameStatus(kWaitForTake);
}

// ------------------------------------------------------------------ spin

bool BookGame::spinAffordable() const {
    return BetSelector::linesFit(record_.lines, record_.betPerLine, terminal());
}

void BookGame::startScrolling() {
    // Worked out once and passed along, since the count goes up below: in the last free game, 10
    // of 10, the same comparison would then say it is a paid spin.
    const bool freeGame = record_.freeGames > record_.freeGame;
    // Returns before the status or a block is touched, so a spin that cannot be paid leaves the
    // page as it was. Free games skip the check because they cost nothing.
    if (!freeGame && !spinAffordable()) return;
    setGameStatus(GameRound::busyStatus);
    // Lifted again in stopScrolling under the same name.
    input().setCtrlBlocking(named("Scrolling"), true);
    betLines_->hideLines();
    // A lost gamble's plate stays until the next spin.
    element("win_action_type_txt").setText("");
    element("win_action_paid_txt").setText("");
    // State 1 with an empty text, before the credits change (showCredits leaves it alone).
    setMessage(1);
    // A free game opens no round of its own.
    double creditsBefore = 0;
    if (!freeGame) {
        creditsBefore = placeSpinBet(record_.lines, record_.betPerLine);
        // Opens the new round: its win counts as not yet taken, and its gamble steps start from 0.
        record_.isTaken = false;
        record_.gamble = 0;
    }
    // The free game's count is shown as it stood before its draw (a retrigger adds later).
    const std::string counted =
        freeGame ? PlayerTexts::freeGameOf(record_.freeGame + 1, record_.freeGames) : std::string();
    // With 3 of 10 played, the text above names game 4 of 10 and the count then becomes 4. It goes
    // up before the draw, so it is already above 0 during the first free game, which onShown
    // relies on to mark the expanding symbol.
    if (freeGame) record_.freeGame += 1;
    getScrollingGameResult(freeGame, creditsBefore, counted);
}

void BookGame::getScrollingGameResult(bool freeGame, double creditsBefore,
                                      const std::string& counted) {
    const Terminal& t = terminal();
    // Writes the drawn symbols into the record, so logging and the reels must come after it.
    math_.getSpinResult(record_, t.maxWin, t.denomination, t.percentage);
    // The log follows the account's own writes of this spin; a free game is a step of the
    // round that won it, recorded with its win once the reels stop.
    if (!freeGame)
        logSpin(gameId(), record_.lines, record_.betPerLine, creditsBefore, record_.slots);
    // The bet, its share and the drawn win (a free game's win too) are stored together
    // before the reels turn.
    afterStored([this, freeGame, counted] { showScrolling(freeGame, counted); });
}

// Runs once the spin is stored. A paid spin shows the lowered credits and clears the old win; a
// free game leaves the win text alone and shows its count instead.
void BookGame::showScrolling(bool freeGame, const std::string& counted) {
    if (!freeGame) {
        host_.showCredits();
        element("win_txt").setText("");
        SoundManager::removeAllSounds();
        SoundManager::initBackgroundSound("SoundReeling");
    } else {
        setMessage(1, counted);
        // Game 48's free games keep their background sound; game 32's keep every sound.
        if (math_.hasExpandingSymbol()) SoundManager::removeSimpleSounds();
    }
    // The show is asked in free games only. When it returns true it has taken over the reels, so
    // starting the stop sequence here as well would run the result twice.
    if (freeGame && freeGames_->presentFreeGame()) return;
    // The sounds are worked out from the drawn result and set before the reels start to stop.
    reels_->setLandingSounds(
        landingSounds(record_.slots, math_.bonusSlotIndex(), config_.landingSound));
    reels_->startStopSequence(record_.slots, [this] { stopScrolling(); });
}

// ------------------------------------------------------------------ reels

std::array<std::string, ReelGeometry::reelCount> BookGame::landingSounds(
    std::span<const int, 15> slots, int bonusSymbol, const std::string& name) {
    // Gives each reel the sound it lands with, or an empty name for none. The slots run reel by
    // reel, three to a reel, so reel c holds 3c to 3c + 2, and several bonus symbols on one reel
    // count once.
    std::array<std::string, ReelGeometry::reelCount> sounds{};
    int earlier = 0;
    for (int c = 0; c < ReelGeometry::reelCount; ++c) {
        const bool holds = slots[3 * c] == bonusSymbol || slots[3 * c + 1] == bonusSymbol ||
                           slots[3 * c + 2] == bonusSymbol;
        if (!holds) continue;
        // A bonus symbol sounds only while three reels with one can still be reached. On reels 0,
        // 2 and 4 it gives sounds 1, 2 and 3; on reels 0 and 4 alone the last stays silent, as
        // only one came earlier.
        if (c <= 2 || (c == 3 && earlier >= 1) || (c == 4 && earlier >= 2))
            sounds[c] = "Sound" + name + std::to_string(earlier + 1);
        // Counted even when the reel is silent, because later reels depend on how many came
        // before.
        ++earlier;
    }
    return sounds;
}

// A symbol placed anew loses its marks; game 48's expanding symbol is marked during its
// free games.
void BookGame::onShown(DisplayObject& el, int symbol) {
    DisplayObject* anim = el.childAt(0);
    if (anim == nullptr) return;
    // The expanding symbol counts only while a free game has been started. The other branch also
    // resets an element that was left playing a sequence.
    if (record_.freeGame != 0 && symbol == record_.expandingSymbol())
        anim->gotoAndPlay("f3");
    else
        anim->gotoAndStop(1);
}

DisplayObject* BookGame::elementAtPosition(int position) const {
    // Positions run down each reel in turn: with three rows, position 7 is reel 2, row 1.
    return reels_->elementAt(position / BookMath::rowCount, position % BookMath::rowCount);
}

void BookGame::playMarked(int position, const char* sequence) {
    if (DisplayObject* el = elementAtPosition(position))
        if (DisplayObject* anim = el->childAt(0)) anim->gotoAndPlay(sequence);
}

void BookGame::stopScrolling() {
    input().setCtrlBlocking(named("Scrolling"), false);
    // While free games run, their sounds go on from one game to the next; only a base game spin
    // ends in silence.
    if (record_.freeGames == 0 || record_.freeGame == 0) SoundManager::removeAllSounds();
    winCycle_->showWin();
}

// ------------------------------------------------------------------ free games

void BookGame::waitForFreeGamesPress() {
    // Autoplay is set aside, not ended, so that startBonus can take it up again after the press.
    round_.setAutoPlayAside();
    setGameStatus(kWaitForFreeGames);
}

void BookGame::startBonus() {
    setGameStatus(GameRound::busyStatus);
    round_.takeUpAutoPlay();
    freeGames_->startBonus();
    // The record has free games pending here, so startScrolling takes its free-game path and
    // places no bet.
    startScrolling();
}

// ------------------------------------------------------------------ take win

void BookGame::takeWin() {
    // The busy status comes first, so a second press cannot take or gamble the same win while it
    // is being counted.
    setGameStatus(GameRound::busyStatus);
    setMessage(1, "");
    takeWin_.start(
        gameId(), record_, element("credits_txt"),
        [this](int remaining) { element("win_txt").setText(PlayerTexts::win(remaining)); },
        [this] {
            SoundManager::removeAllSounds();
            setMessage(restingMessage());
            // The amount comes from the counter that paid it out.
            element("win_txt").setText(PlayerTexts::winnerPaid(takeWin_.counter().takeWinPaid()));
            if (isAutoPlay() && spinAffordable()) {
                // The block is lifted after this returns; the spin sets its own.
                startScrolling();
                return;
            }
            if (isAutoPlay()) endAutoPlay();
            setGameStatus(kWaitForSpin);
        });
}

// ------------------------------------------------------------------ info pages

void BookGame::initPayTable(DisplayObject& page) {
    const auto& pays = math_.tables().payTable;
    const bool doubles = math_.tables().wildLineMultiplier > 1;
    for (int s = 0; s < math_.symbolCount(); ++s) {
        for (int c = 1; c <= 5; ++c) {
            const std::string stem = "slot_" + std::to_string(s) + "_" + std::to_string(c);
            // A table pay of 40 at a bet of 5 per line shows 200. Widened before multiplying, so
            // large bets do not overflow an int.
            long long pay = static_cast<long long>(pays[s][c - 1]) * record_.betPerLine;
            // The bonus symbol pays on the total bet: a table pay of 2 at 5 per line on 10 lines
            // shows 100.
            if (s == math_.bonusSlotIndex()) pay *= record_.lines;
            // A field the page does not have is skipped, so the art need not carry one for every
            // symbol and run length.
            if (DisplayObject* field = page.findDeep(stem + "_txt"))
                field->setText(std::to_string(pay));
            // The second field shows the pay of a line multiplied by a wild, such as 400 beside
            // 200 when the multiplier is 2. The wild and the bonus symbol get none.
            if (!doubles || s == math_.wildSlotIndex() || s == math_.bonusSlotIndex()) continue;
            if (DisplayObject* field = page.findDeep(stem + "_double_txt"))
                field->setText(std::to_string(pay * math_.tables().wildLineMultiplier));
        }
    }
}

}  // namespace corvana
