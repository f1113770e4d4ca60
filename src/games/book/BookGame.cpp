#include "games/book/BookGame.h"

#include <algorithm>
#include <cmath>

#include "account/Common.h"
#include "account/Terminal.h"
#include "games/book/BookFreeGames.h"
#include "games/book/BookGamble.h"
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
constexpr const char* kCombsSounds[] = {"Win0", "Win1", "Win2", "Win3", "Ring0", "Ring1", "Ring2"};
constexpr int kLinesByIndex[] = {1, 3, 5, 7, 9};

// A combination of n symbols (a run or a scatter count) sounds and lasts as entry n - 2.
int combsTimeoutIndexes(const BookGame::WinAction& action) {
    return std::clamp(action.slots - 2, 0, 3);
}

// The book games' reels: a reel stands 114 units from the next, moves 50 units a tick,
// stops after 1, 4, 7, 10 and 13 recycles and bounces 36 units down and back.
ReelGeometry bookGeometry() {
    return {.slotWidth = 100,
            .slotHeight = 100,
            .slotDeltaX = 14,
            .scrollStepY = 50,
            .tickMs = 40,
            .stopScrollingArray = {1, 4, 7, 10, 13},
            .scrollingReverseArray = {20, 12, 4, -4, -12, -20}};
}

}  // namespace

BookGame::BookGame(GameClient& host, BookProperties& record, const BookMath& math, Config config)
    : GamePage(host),
      record_(record),
      math_(math),
      config_(std::move(config)),
      round_(host.inputInterface(), host.intervalsHolder(),
             {named("BeginAutoPlay"), kAutoPlayLeadInMs, "", 0, kSwipeDistance},
             {[this] { startScrolling(); }, [this] { return spinAffordable(); },
              [this](bool shown) { element("auto_mc").setVisible(shown); }}),
      bets_(Common::brenlowBets),
      takeWin_(host, {named("TakeWin"), named("TakeWin"), "SoundTakeSlow", "SoundTakeFast"},
               [this] { showCredits(); }),
      infoPages_(host.inputInterface(), host.intervalsHolder(),
                 {{named(infoPagesClass[0]), named(infoPagesClass[1])},
                  {infoPagesClass[0], infoPagesClass[1]},
                  named("InfoPageAnimation"),
                  infoPageAnimationTotalFrames,
                  kInfoSlideMs,
                  kPayTableBlock,
                  "SoundInfo"},
                 {[this](int page, DisplayObject& element) {
                      if (page == 0) initPayTable(element);
                  },
                  [this] { setGameStatus(GameRound::busyStatus); },
                  [this] { setGameStatus(kInfo); }, [this] { setGameStatus(kWaitForSpin); }}),
      winCycle_(
          host.intervalsHolder(), named("WinAnimation"),
          {[this](std::size_t i) { return showWinAction(winActions_[i]); },
           [this](std::size_t i) { hideWinAction(winActions_[i]); }, [this] { endWinCycle(); }}) {
    const std::string pageClass = named("Game");
    view_ = Platform::current().assets->create(pageClass, pageClass);
    SoundManager::removeAllSounds();
    round_.attachSwipe(element("spin_area_mc"));
    fillControls(round_.controls());

    record_.betPerLine = Common::initBrenlowBet(
        static_cast<double>(terminal().credits()) / terminal().denomination, record_.lines);
    reels_ = std::make_unique<ReelSet>(
        element("slots_mc/slots_layer"), timers(),
        ReelSet::Config{bookGeometry(), named("Slot"), named("EndScrolling"), "SoundStopSpin",
                        [this](std::span<const int> avoid) {
                            return math_.getRandomSlot(avoid, record_.freeGames, Draw::Direct);
                        }});
    reels_->setOnShown([this](DisplayObject& el, int symbol) { onShown(el, symbol); });
    reels_->initSlots(record_.slots);
    gamble_ = std::make_unique<BookGamble>(*this);
    freeGames_ = config_.makeFreeGames(*this);
    expansion_ = std::make_unique<ExpansionShow>(
        timers(), named("BonusWinAction"),
        ExpansionShow::Hooks{
            .elementAt = [this](int position) { return elementAtPosition(position); },
            .showIndicator =
                [this](int line) { artElement(indicator(line), "line_mc").gotoAndStop(1); },
            .removeIndicator = [this](int line) { removeIndicator(line); },
            .linePaid =
                [this](int perLineWin) {
                    winnerPaid_ += perLineWin;
                    element("win_action_type_txt").setText(PlayerTexts::linePays());
                    element("win_action_paid_txt").setText(std::to_string(perLineWin));
                    showWinnerPaid();
                },
            .finished =
                [this] {
                    element("win_action_type_txt").setText("");
                    element("win_action_paid_txt").setText("");
                }});

    initBetLines(LineIndicators::Hidden);
    element("gamble_layer_mc").setX(640);
    element("win_action_type_txt").setText("");
    element("win_action_paid_txt").setText("");
    element("main_bonus_message_mc").setVisible(false);
    element("auto_mc").setVisible(false);
    if (DisplayObject* book = view_->find("bonus_book_mc")) {
        book->gotoAndStop(1);
        book->setVisible(false);
    }
    element("red_bonus_message_mc").setVisible(freeGamePending());

    if (record_.paid() == 0)
        element("win_txt").setText("");
    else if (record_.isTaken)
        element("win_txt").setText(PlayerTexts::winnerPaid(record_.paid()));
    else
        element("win_txt").setText(PlayerTexts::win(record_.paid()));

    host_.showCredits = [this] { showCredits(); };
    host_.showCurrency = [this] { element("currency_mc").gotoAndStop(terminal().currencyId); };
    host_.showDenomination = [this] {
        const int d = terminal().denomination;
        element("denomination_txt")
            .setText(d % 10 == 0 ? std::to_string(d / 10)
                                 : std::to_string(d / 10) + "." + std::to_string(d % 10));
        if (host_.showCredits) host_.showCredits();
    };
    enterFromRecord();
    host_.showCredits();
    host_.showCurrency();
    host_.showDenomination();
    DisplayObject& denomination = element("denomination_btn");
    denomination.setHandCursor(true);
    denomination_ = ScopedListener(denomination, PointerEventType::Click,
                                   [this](const PointerEvent&) { input().ctrlInput(18); });
    input().ctrlInputListener = [this](int index) { round_.onInput(index); };
}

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
        freeGames_->resumeBonus();
    } else if (record_.paid() == 0 || record_.isTaken) {
        setMessage(restingMessage());
    } else {
        status = kWaitForTake;
        SoundManager::initBackgroundSound("SoundWait");
        setMessage(4);
        artElement(element("message_mc"), "multi_txt")
            .setText(std::to_string(BookGambleMath::maxSteps - record_.gamble));
    }
    // A bonus whose games were all played is over.
    if (record_.freeGames > 0 && record_.freeGames == record_.freeGame) {
        record_.freeGames = 0;
        record_.freeGame = 0;
    }
    setGameStatus(status);
}

bool BookGame::freeGamePending() const {
    return record_.freeGames > 0 && record_.freeGames != record_.freeGame;
}

// ------------------------------------------------------------------ controls

void BookGame::fillControls(ControlTable& controls) {
    controls.on(kWaitForSpin, {0}, [this](int) { leave(); })
        .on(kWaitForSpin, {1},
            [this](int) { infoPages_.showInfoPage(element("pay_table_layer_mc")); })
        .on(kWaitForSpin, {2, 3, 4, 5, 6},
            [this](int index) { selectLines(kLinesByIndex[index - 2]); })
        .on(kWaitForSpin, {7}, [this](int) { startScrolling(); })
        .on(kWaitForSpin, {8},
            [this](int) { applyBet(bets_.nextBet(record_.betPerLine, record_.lines, terminal())); })
        .on(kWaitForSpin, {9},
            [this](int) { applyBet(bets_.maximumBet(record_.lines, terminal())); })
        .on(kWaitForSpin, {17}, [this](int) { round_.requestAutoPlay(); })
        // The denomination is fixed in the book games.
        .enable(kWaitForSpin, {18});
    controls.on(kWaitForTake, {7}, [this](int) { takeWin(); }).on(kWaitForTake, {8}, [this](int) {
        gamble_->showGamble();
    });
    controls.onAny(kWaitForFreeGames, [this](int) { startBonus(); });
    controls.on(kGamble, {2}, [this](int) { gamble_->selectCard(BookGambleMath::Colour::Red); })
        .on(kGamble, {6}, [this](int) { gamble_->selectCard(BookGambleMath::Colour::Black); })
        .on(kGamble, {7}, [this](int) { gamble_->takeGambleWin(); });
    controls.on(kInfo, {1},
                [this](int) { infoPages_.nextInfoPage(element("pay_table_layer_mc")); });
}

// ------------------------------------------------------------------ lines and bets

void BookGame::selectLines(int lines) {
    if (!BetSelector::linesFit(lines, record_.betPerLine, terminal())) return;
    SoundManager::removeAllSounds();
    SoundManager::initSimpleSound("SoundBet");
    record_.lines = lines;
    initBetLines(LineIndicators::Shown);
}

void BookGame::applyBet(int bet) {
    SoundManager::removeAllSounds();
    SoundManager::initSimpleSound("SoundBet");
    record_.betPerLine = bet;
    initBetLines(LineIndicators::Shown);
}

// The lines, the bets and the bet labels of the played lines; line indicators only when
// asked.
void BookGame::initBetLines(LineIndicators indicators) {
    element("bet_line_txt").setText(std::to_string(record_.betPerLine));
    element("lines_bet_txt").setText(std::to_string(record_.lines));
    element("total_bet_txt").setText(std::to_string(record_.lines * record_.betPerLine));
    removeIndicators();
    const std::string bet = std::to_string(record_.betPerLine);
    for (int n = 1; n <= 9; ++n) {
        DisplayPtr& label = betLabels_[n - 1];
        if (n > record_.lines) {
            if (label) label->removeFromParent();
            label.reset();
            continue;
        }
        if (indicators == LineIndicators::Shown) artElement(indicator(n), "line_mc").gotoAndStop(1);
        if (!label) {
            label = Platform::current().assets->create("CommonGameLinesBet",
                                                       "bet_" + std::to_string(n));
            element("lines_bet_mc").addChild(label);
        }
        label->gotoAndStop(n);
        artElement(*label, "left_txt").setText(bet);
        artElement(*label, "right_txt").setText(bet);
    }
}

DisplayObject& BookGame::indicator(int line) {
    DisplayPtr& el = indicators_[line - 1];
    if (!el) {
        el = Platform::current().assets->create("CommonGameLines", "line_" + std::to_string(line));
        element("lines_win_mc").addChild(el);
    }
    el->gotoAndStop(line);
    return *el;
}

void BookGame::removeIndicators() {
    for (DisplayPtr& el : indicators_) {
        if (el) el->removeFromParent();
        el.reset();
    }
}

// ------------------------------------------------------------------ credits and messages

void BookGame::showCredits() {
    const Terminal& t = terminal();
    const auto chips =
        static_cast<long long>(std::floor(static_cast<double>(t.credits()) / t.denomination));
    element("credits_txt").setText(std::to_string(chips));
    if (t.credits() > 0 && messageState() == 3) setMessage(2);
}

void BookGame::setMessage(int state, const std::string& text) {
    DisplayObject& message = element("message_mc");
    message.gotoAndStop(state);
    if (state == 1) artElement(message, "message_txt").setText(text);
}

int BookGame::messageState() {
    return element("message_mc").currentFrame();
}

// The message of a round waiting for a spin: no credits, after a gamble, after free
// games, or the plain invitation.
int BookGame::restingMessage() const {
    if (terminal().credits() <= 0) return 3;
    if (record_.gamble > 0) return 5;
    if (record_.freeGames > 0) return 6;
    return 2;
}

void BookGame::waitForSpin() {
    element("win_txt").setText("");
    setMessage(terminal().credits() <= 0 ? 3 : 2);
    if (isAutoPlay() && spinAffordable()) {
        startScrolling();
        return;
    }
    if (isAutoPlay()) endAutoPlay();
    setGameStatus(kWaitForSpin);
}

void BookGame::waitForTake() {
    setMessage(4);
    artElement(element("message_mc"), "multi_txt")
        .setText(std::to_string(BookGambleMath::maxSteps));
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
    return terminal().canPay(static_cast<double>(record_.betPerLine) * record_.lines);
}

void BookGame::startScrolling() {
    const bool freeGame = record_.freeGames > record_.freeGame;
    if (!freeGame && !spinAffordable()) return;
    Terminal& t = terminal();
    setGameStatus(GameRound::busyStatus);
    input().setCtrlBlocking(named("Scrolling"), true);
    removeIndicators();
    // A lost gamble's plate stays until the next spin.
    element("win_action_type_txt").setText("");
    element("win_action_paid_txt").setText("");
    // State 1 with an empty text, before the credits change (showCredits leaves it alone).
    setMessage(1);
    const double creditsBefore = static_cast<double>(t.credits()) / t.denomination;
    if (!freeGame) {
        t.placeBet(static_cast<double>(record_.betPerLine) * record_.lines);
        record_.isTaken = false;
        record_.gamble = 0;
    }
    // The free game's count is shown as it stood before its draw (a retrigger adds later).
    const std::string counted =
        freeGame ? PlayerTexts::freeGameOf(record_.freeGame + 1, record_.freeGames) : std::string();
    if (freeGame) record_.freeGame += 1;
    getScrollingGameResult(freeGame, creditsBefore, counted);
}

void BookGame::getScrollingGameResult(bool freeGame, double creditsBefore,
                                      const std::string& counted) {
    const Terminal& t = terminal();
    math_.getSpinResult(record_, t.maxWin, t.denomination, t.percentage);
    // The log follows the account's own writes of this spin; a free game is a step of the
    // round that won it, recorded with its win once the reels stop.
    if (!freeGame)
        logSpin(gameId(), record_.lines, record_.betPerLine, creditsBefore, record_.slots);
    // The bet, its share and the drawn win (a free game's win too) are stored together
    // before the reels turn.
    afterStored([this, freeGame, counted] { showScrolling(freeGame, counted); });
}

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
    if (freeGame && freeGames_->presentFreeGame()) return;
    reels_->setLandingSounds(
        landingSounds(record_.slots, math_.bonusSlotIndex(), config_.landingSound));
    reels_->startStopSequence(record_.slots, [this] { stopScrolling(); });
}

// ------------------------------------------------------------------ reels

std::array<std::string, ReelGeometry::reelCount> BookGame::landingSounds(
    std::span<const int, 15> slots, int bonusSymbol, const std::string& name) {
    std::array<std::string, ReelGeometry::reelCount> sounds{};
    int earlier = 0;
    for (int c = 0; c < ReelGeometry::reelCount; ++c) {
        const bool holds = slots[3 * c] == bonusSymbol || slots[3 * c + 1] == bonusSymbol ||
                           slots[3 * c + 2] == bonusSymbol;
        if (!holds) continue;
        if (c <= 2 || (c == 3 && earlier >= 1) || (c == 4 && earlier >= 2))
            sounds[c] = "Sound" + name + std::to_string(earlier + 1);
        ++earlier;
    }
    return sounds;
}

// A symbol placed anew loses its marks; game 48's expanding symbol is marked during its
// free games.
void BookGame::onShown(DisplayObject& el, int symbol) {
    DisplayObject* anim = el.childAt(0);
    if (anim == nullptr) return;
    if (record_.freeGame != 0 && symbol == record_.expandingSymbol())
        anim->gotoAndPlay("f3");
    else
        anim->gotoAndStop(1);
}

void BookGame::stopScrolling() {
    input().setCtrlBlocking(named("Scrolling"), false);
    if (record_.freeGames == 0 || record_.freeGame == 0) SoundManager::removeAllSounds();
    showWin();
}

// ------------------------------------------------------------------ win check and cycle

// The trigger spin, whose award has just been made, pays as a base spin.
int BookGame::multiplier(int bonusSymbols) const {
    return math_.winCheckMultiplier(record_.freeGames, bonusSymbols);
}

DisplayObject* BookGame::elementAtPosition(int position) const {
    return reels_->elementAt(position / BookMath::rowCount, position % BookMath::rowCount);
}

void BookGame::playMarked(int position, const char* sequence) {
    if (DisplayObject* el = elementAtPosition(position))
        if (DisplayObject* anim = el->childAt(0)) anim->gotoAndPlay(sequence);
}

void BookGame::showWin() {
    input().setCtrlBlocking(named("ShowWin"), true);
    winActions_.clear();
    winnerPaid_ = 0;
    marked_.clear();

    const BookSlots& slots = record_.slots;
    std::vector<int> bonusPositions;
    for (int i = 0; i < 15; ++i)
        if (slots[i] == math_.bonusSlotIndex()) bonusPositions.push_back(i);
    const int c = static_cast<int>(bonusPositions.size());
    const int m = multiplier(c);
    const int expanding = record_.freeGame > 0 ? record_.expandingSymbol() : -1;
    totalWin_ = math_.getWin(slots, record_.lines, expanding) * record_.betPerLine * m;
    std::vector<StoredLine> logged;

    for (int l = 1; l <= std::clamp(record_.lines, 0, BookMath::lineCount); ++l) {
        std::array<int, 5> line{};
        for (int reel = 0; reel < 5; ++reel) line[reel] = slots[BookMath::lineEntry(l - 1, reel)];
        const LineWin w = math_.getLineWin(line);
        if (w.win <= 0) continue;
        winActions_.push_back({WinAction::Type::Line, l, w.win * record_.betPerLine * m, w.length});
        for (int reel = 0; reel < w.length; ++reel)
            marked_.push_back(BookMath::lineEntry(l - 1, reel));
        std::vector<int> positions;
        for (int reel = 0; reel < w.length; ++reel)
            positions.push_back(BookMath::lineEntry(l - 1, reel));
        logged.push_back({l, w.symbol, w.length,
                          static_cast<double>(w.win * record_.betPerLine * m), positions});
    }
    if (expanding >= 0) {
        const ExpandingSymbolAction expansion(math_, slots, expanding, record_.lines,
                                              record_.betPerLine);
        if (expansion.shown()) {
            winActions_.push_back(
                {WinAction::Type::Expansion, 0, expansion.perLineWin(), expansion.reels()});
            logExpansion(expansion, m, logged);
        }
    }
    const auto& pays = math_.tables().payTable;
    if (c > 0 && pays[math_.bonusSlotIndex()][std::min(c, 5) - 1] > 0) {
        winActions_.push_back({WinAction::Type::Scatter, 0,
                               pays[math_.bonusSlotIndex()][std::min(c, 5) - 1] * record_.lines *
                                   record_.betPerLine * m,
                               c});
        marked_.insert(marked_.end(), bonusPositions.begin(), bonusPositions.end());
        // Line 0: the bonus symbol paying anywhere, ringed where it lies.
        logged.push_back({0, math_.bonusSlotIndex(), c, static_cast<double>(winActions_.back().win),
                          bonusPositions});
    }
    logSpinWin(c, std::move(logged));

    if (winActions_.empty()) {
        input().setCtrlBlocking(named("ShowWin"), false);
        if (record_.freeGames > 0) {
            if (record_.freeGames == record_.freeGame)
                freeGames_->endBonus();
            else
                startScrolling();
            return;
        }
        waitForSpin();
        return;
    }
    for (int position : marked_) {
        const bool expandingHere = expanding >= 0 && slots[position] == expanding;
        if (!expandingHere) playMarked(position, "f1");
    }
    winCycle_.start(winActions_.size());
}

void BookGame::logSpinWin(int bonusSymbols, std::vector<StoredLine> lines) {
    RoundLog& log = RoundLog::instance();
    if (record_.freeGame > 0) {
        log.addBonusStep(gameId(),
                         {FreeGameStep{record_.freeGame, record_.freeGames,
                                       record_.expandingSymbol(), multiplier(bonusSymbols),
                                       std::vector<int>(record_.slots.begin(), record_.slots.end()),
                                       std::move(lines)},
                          totalWin_},
                         RoundLog::BonusStep::FreeGame);
        return;
    }
    for (StoredLine& line : lines) log.addLineWin(gameId(), std::move(line));
    if (bonusSymbols >= 3) log.beginBonus(gameId(), config_.prefix + "FreeGames");
    if (winActions_.empty() && bonusSymbols < 3) log.finishGameRound(gameId(), 0);
}

void BookGame::logExpansion(const ExpandingSymbolAction& expansion, int multiplier,
                            std::vector<StoredLine>& lines) const {
    // Each played line pays the expanded symbol over the reels it fills; the line runs
    // through those reels' entries.
    std::vector<int> reels;
    for (int position : expansion.holding()) reels.push_back(position / BookMath::rowCount);
    for (const ExpandingSymbolAction::Step& step : expansion.steps()) {
        if (step.kind != ExpandingSymbolAction::Step::Kind::PayLine) continue;
        std::vector<int> positions;
        for (int reel : reels) positions.push_back(BookMath::lineEntry(step.line - 1, reel));
        lines.push_back({step.line, expansion.symbol(), expansion.reels(),
                         static_cast<double>(expansion.perLineWin() * multiplier), positions,
                         true});
    }
}

int BookGame::ringIndex(int credits) {
    if (credits >= 10000) return 6;
    if (credits >= 1000) return 5;
    if (credits >= 100) return 4;
    return -1;
}

void BookGame::showWinnerPaid() {
    setMessage(1, PlayerTexts::creditsWon(winnerPaid_));
    const std::string soFar = std::to_string(record_.paid() + winnerPaid_ - totalWin_);
    element("win_txt").setText(PlayerTexts::win(record_.paid() + winnerPaid_ - totalWin_));
    if (DisplayObject* bonusWin = view_->find("win_bonus_message_mc");
        bonusWin && bonusWin->visible())
        artElement(*bonusWin, "win_txt").setText(soFar);
}

int BookGame::showWinAction(const WinAction& action) {
    if (action.type == WinAction::Type::Expansion) {
        // Its line steps add to the credits won one line at a time.
        const ExpandingSymbolAction expansion(math_, record_.slots, record_.expandingSymbol(),
                                              record_.lines, record_.betPerLine);
        return expansion_->start(expansion, record_.slots);
    }
    winnerPaid_ += action.win;
    const bool line = action.type == WinAction::Type::Line;
    element("win_action_type_txt")
        .setText(line ? PlayerTexts::linePays() : PlayerTexts::scatterPays());
    element("win_action_paid_txt").setText(std::to_string(action.win));
    showWinnerPaid();
    if (line) artElement(indicator(action.line), "line_mc").gotoAndStop(action.slots + 1);

    const std::string combination =
        std::string("Sound") + kCombsSounds[combsTimeoutIndexes(action)];
    const int ring = ringIndex(action.win);
    if (ring < 0) {
        SoundManager::initSimpleSound(combination);
        return actionDuration(action);
    }
    SoundManager::initSimpleSound(std::string("Sound") + kCombsSounds[ring], 0,
                                  life_.guard([combination](const SoundEvent*) {
                                      SoundManager::initSimpleSound(combination);
                                  }));
    return actionDuration(action);
}

int BookGame::actionDuration(const WinAction& action) {
    const int ring = ringIndex(action.win);
    return combsTimeouts[combsTimeoutIndexes(action)] + (ring < 0 ? 0 : combsTimeouts[ring]);
}

void BookGame::hideWinAction(const WinAction& action) {
    if (action.type == WinAction::Type::Expansion) expansion_->stop();
    element("win_action_type_txt").setText("");
    element("win_action_paid_txt").setText("");
    if (action.type == WinAction::Type::Line) removeIndicator(action.line);
}

void BookGame::removeIndicator(int line) {
    DisplayPtr& el = indicators_[line - 1];
    if (el) el->removeFromParent();
    el.reset();
}

void BookGame::endWinCycle() {
    const int c = math_.countBonusSymbols(record_.slots);
    for (const WinAction& action : winActions_) hideWinAction(action);
    input().setCtrlBlocking(named("ShowWin"), false);
    if (c >= 3) {
        freeGames_->showBonusWin();
        return;
    }
    if (record_.freeGames > 0 && record_.freeGames == record_.freeGame) {
        freeGames_->endBonus();
    } else if (record_.freeGames > 0) {
        startScrolling();
    } else {
        waitForTake();
    }
}

// ------------------------------------------------------------------ free games

void BookGame::waitForFreeGamesPress() {
    round_.setAutoPlayAside();
    setGameStatus(kWaitForFreeGames);
}

void BookGame::startBonus() {
    setGameStatus(GameRound::busyStatus);
    round_.takeUpAutoPlay();
    freeGames_->startBonus();
    startScrolling();
}

// ------------------------------------------------------------------ take win

void BookGame::takeWin() {
    setGameStatus(GameRound::busyStatus);
    setMessage(1, "");
    takeWin_.start(
        gameId(), record_, element("credits_txt"),
        [this](int remaining) { element("win_txt").setText(PlayerTexts::win(remaining)); },
        [this] {
            SoundManager::removeAllSounds();
            setMessage(restingMessage());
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
            long long pay = static_cast<long long>(pays[s][c - 1]) * record_.betPerLine;
            if (s == math_.bonusSlotIndex()) pay *= record_.lines;
            if (DisplayObject* field = page.findDeep(stem + "_txt"))
                field->setText(std::to_string(pay));
            if (!doubles || s == math_.wildSlotIndex() || s == math_.bonusSlotIndex()) continue;
            if (DisplayObject* field = page.findDeep(stem + "_double_txt"))
                field->setText(std::to_string(pay * math_.tables().wildLineMultiplier));
        }
    }
}

// ------------------------------------------------------------------ leaving

void BookGame::leave() {
    round_.detachSwipe();
    host_.initGameSelector();
}

}  // namespace corvana
