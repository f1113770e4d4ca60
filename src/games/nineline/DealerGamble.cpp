/*
 * Runs the dealer-card gamble as a chain of timed steps on a screen that exists only between
 * open() and leave(). Both buttons and card touches arrive through onInput, and a pick is settled
 * in the record and stored before anything is turned. From there showPick, showResult and
 * afterResult follow one another by timers, and afterResult either starts the next round or
 * leaves. The page status is 3 while a pick is awaited and -1 from the pick until the next round
 * is laid out.
 */
#include "games/nineline/DealerGamble.h"

#include <cstdint>
#include <string>

#include "account/Terminal.h"
#include "games/nineline/NineLineGame.h"
#include "shell/ArtLookup.h"
#include "shell/GameClient.h"
#include "shell/InputInterface.h"
#include "shell/IntervalsHolder.h"
#include "shell/Localization.h"
#include "shell/PlayerTexts.h"
#include "shell/SoundManager.h"

namespace corvana {

namespace {

constexpr const char* kShowTimer = "ShowGambleResult";
constexpr const char* kHideTimer = "HideGambleResult";
constexpr const char* kSelectBlock = "GambleSelectCard";
constexpr const char* kOpenCardSound = "SoundKOpenCard";

// What the message over the cards says, in the display language: while the
// pick turns, then by result (a loss with its amount, from PlayerTexts).
struct GambleWords {
    const char* luck;
    const char* won;
    const char* tie;
};

const GambleWords& gambleWords() {
    static const GambleWords english{"GOOD LUCK!", "YOU WIN! THE WIN IS DOUBLED",
                                     "A TIE: THE WIN IS KEPT"};
    static const GambleWords russian{"УДАЧИ!", "ВЫ ВЫИГРАЛИ! ВЫИГРЫШ УДВОЕН",
                                     "НИЧЬЯ: ВЫИГРЫШ СОХРАНЁН"};
    static const GambleWords german{"VIEL GLÜCK!", "GEWONNEN! GEWINN VERDOPPELT",
                                    "UNENTSCHIEDEN: GEWINN BLEIBT"};
    return Localization::inDisplayLanguage(english, russian, german);
}

// Words for a win or a tie only. Any result not above 0 reads as a tie here, so showResult has to
// handle a loss, -1, before calling this.
std::string resultText(int result) {
    const GambleWords& words = gambleWords();
    return result > 0 ? words.won : words.tie;
}

}  // namespace

// Opens nothing yet. The callbacks given to the hand-over hold the page by reference, so the page
// must outlive this object.
DealerGamble::DealerGamble(NineLineGame& page, std::string className, DealerGambleMath::Draws draws,
                           bool figure)
    : page_(page),
      className_(std::move(className)),
      draws_(draws),
      figure_(figure),
      handOver_(page, page.gameId(), page.record(),
                {[&page] { page.initWaitForSpin(); },
                 [&page] {
                     page.initWaitForGamble();
                     page.initTakeWin();
                 }}) {}

DealerGamble::~DealerGamble() = default;

// Looks the element up in the open view, which is dereferenced unchecked: call this only between
// handOver_.open and handOver_.close.
DisplayObject& DealerGamble::part(std::string_view path) {
    return artElement(*handOver_.view(), path);
}

void DealerGamble::open() {
    NineLineProperties& record = page_.record();
    handOver_.open(className_);
    page_.setLook(NineLineGame::Look::Hidden);
    for (int position = 1; position <= 4; ++position) {
        DisplayObject& card = part("card_" + std::to_string(position + 1) + "_mc");
        card.setHandCursor(true);
        // Position 1 is element card_2_mc and control index 3, and onInput takes the 2 off again.
        // A touch therefore goes the same way as a button.
        const int index = position + 2;
        cardTouches_.emplace_back(
            card, PointerEventType::Click,
            [this, index](const PointerEvent&) { page_.host().inputInterface().ctrlInput(index); });
    }
    DisplayObject* credits = &part("credits_txt");
    // The page writes credits into this screen's own text from here on, through a pointer into the
    // view. leave() has to undo it.
    page_.installShowCredits([this, credits] { page_.showCreditsIn(*credits); });
    page_.host().showCredits();
    // The win that entered the gamble: each won round has doubled it.
    const int step = std::min(record.gambleStep, 30);
    // Halves the present win once for each won step: with 400 paid at step 2 the entry win was
    // 100. Ties leave the step alone, and the cap of 30 keeps the shift below the width of a
    // 32-bit integer.
    part("input_win_txt").setText(std::to_string(record.paid() >> step));
    if (figure_) part("climber_mc/hat_mc").setVisible(page_.hatTest());
    startRound();
}

// Lays out a round from the record alone, so it serves the first round and those after a win or a
// tie alike. The status is set last, when the cards and texts are ready.
void DealerGamble::startRound() {
    NineLineProperties& record = page_.record();
    setFigure(1);
    for (int n = 2; n <= 5; ++n) part("card_" + std::to_string(n) + "_mc").gotoAndStop(backState);
    for (int n = 1; n <= 4; ++n) part("pick_" + std::to_string(n) + "_mc").setVisible(false);
    showCard(1, record.gambleCard);
    DisplayObject& message = part("message_mc");
    message.gotoAndStop(2);
    // Looked up after the message has been put in state 2. The amount is widened before doubling,
    // so a large win can't overflow.
    artElement(message, "double_txt")
        .setText(std::to_string(static_cast<std::int64_t>(record.paid()) * 2));
    if (figure_) part("step_number_txt").setText(std::to_string(record.gambleStep + 1));
    // Stays 0 until a round has been won, also after an opening tie.
    part("prize_win_txt").setText(record.gambleStep > 0 ? std::to_string(record.paid()) : "0");
    page_.setGameStatus(3);
}

void DealerGamble::onInput(int index) {
    if (index >= 3 && index <= 6)
        pick(index - 2);
    else if (index == 7)
        leave();
}

void DealerGamble::pick(int position) {
    if (!isOpen() || position < 1 || position > 4) return;
    NineLineProperties& record = page_.record();
    Terminal& terminal = page_.host().terminal();
    page_.setGameStatus(-1);
    SoundManager::removeAllSounds();
    // Held through both result timers and lifted at the end of afterResult.
    page_.host().inputInterface().setCtrlBlocking(kSelectBlock, true);

    // Read before the draw, because a win or a tie puts the next dealer's card into the record.
    const int dealer = record.gambleCard;
    const int before = handOver_.stake();
    const DealerGambleMath::Pick drawn =
        DealerGambleMath::pick(record, position, draws_, terminal.denomination, terminal.maxWin);
    cards_ = drawn.cards;
    result_ = drawn.result;
    stake_ = before;
    picked_ = position;
    // The card is turned once the step is stored.
    handOver_.storeStep(DealerPick{position, dealer, drawn.cards[position]}, before,
                        [this] { showPick(); });
}

void DealerGamble::showPick() {
    // The screen may have been left while the step was being stored.
    if (!isOpen()) return;
    DisplayObject& message = part("message_mc");
    message.gotoAndStop(1);
    artElement(message, "result_txt").setText(gambleWords().luck);
    setFigure(2);
    part("pick_" + std::to_string(picked_) + "_mc").setVisible(true);
    showCard(picked_ + 1, cards_[picked_]);
    SoundManager::initSimpleSound(kOpenCardSound);
    page_.host().intervalsHolder().addTimeout(kShowTimer, showResultMs, [this] { showResult(); });
}

void DealerGamble::showResult() {
    page_.host().intervalsHolder().removeTimeout(kShowTimer);
    // Shows the cards kept from the pick, not the record's, whose dealer card may already be the
    // next round's. cards_[0] goes to element 1, the dealer's.
    for (int n = 0; n < 5; ++n) showCard(n + 1, cards_[n]);
    // A loss, -1, gives state 3, a tie state 4 and a win state 5.
    setFigure(result_ + 4);
    // Said where the player looks, over the cards: the figure alone is not in every game.
    // A loss says how much went, and no plate keeps showing the win that was lost.
    artElement(part("message_mc"), "result_txt")
        .setText(result_ < 0 ? PlayerTexts::dealerLost(stake_) : resultText(result_));
    part("prize_win_txt").setText(std::to_string(page_.record().paid()));
    if (result_ < 0) part("input_win_txt").setText("0");
    SoundManager::initSimpleSound(kOpenCardSound);
    page_.host().intervalsHolder().addTimeout(kHideTimer, hideResultMs, [this] { afterResult(); });
}

void DealerGamble::afterResult() {
    // Taken before leave(), so that lifting the block afterwards doesn't go through the page
    // again.
    GameClient& host = page_.host();
    host.intervalsHolder().removeTimeout(kHideTimer);
    if (result_ < 0)
        leave();
    else
        startRound();
    host.inputInterface().setCtrlBlocking(kSelectBlock, false);
}

void DealerGamble::leave() {
    if (!isOpen()) return;
    // The listeners go before the view whose cards they listen to.
    cardTouches_.clear();
    handOver_.close();
    page_.restoreShowCredits();
    handOver_.handBack();
}

void DealerGamble::showCard(int cardElement, int card) {
    // Card 0 is state 2 and the joker, 52, is state 54.
    part("card_" + std::to_string(cardElement) + "_mc").gotoAndStop(card + 2);
}

void DealerGamble::setFigure(int state) {
    if (!figure_) return;
    DisplayObject& figure = part("climber_mc");
    figure.gotoAndStop(state);
    // Set again after each change of state, so the hat agrees with the page's hat test in every
    // state.
    artElement(figure, "hat_mc").setVisible(page_.hatTest());
}

}  // namespace corvana
