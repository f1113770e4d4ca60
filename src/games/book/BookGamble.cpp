/*
 * Plays the colour gamble on a waiting win, one guess after another, until a guess is lost, the
 * last step is won or the player takes the stake. showGamble opens the element and slides it in;
 * selectCard plays a step on the record and has it stored, showStep shows the card, and a timer
 * leads to continueGambleResult, which waits for the next guess or hands the round back. The
 * record holds the stake, the step count and the card history, and the display is redrawn from it
 * after a step.
 */
#include "games/book/BookGamble.h"

#include "account/Terminal.h"
#include "games/book/BookGame.h"
#include "shell/ArtLookup.h"
#include "shell/GameClient.h"
#include "shell/InputInterface.h"
#include "shell/IntervalsHolder.h"
#include "shell/PlayerTexts.h"
#include "shell/SoundManager.h"

namespace corvana {

BookGamble::BookGamble(BookGame& page)
    : page_(page),
      slide_(page.timers(), page.prefix() + "ShowGambleAnimation", gambleAnnimationTotalFrames,
             kSlideMs),
      handOver_(
          page, page.gameId(), page.record(),
          {[&page] { page.setGameStatus(BookGame::kWaitForSpin); }, [&page] { page.takeWin(); }}) {}

// The timeout's callback uses this object, so a pause still running must not outlive it.
BookGamble::~BookGamble() {
    page_.timers().removeTimeout(named("ContinueGamble"));
}

std::string BookGamble::named(const char* suffix) const {
    return page_.prefix() + suffix;
}

// Dereferences the gamble element, so it may be called only between handOver_.open() and close().
DisplayObject& BookGamble::part(std::string_view path) {
    return artElement(*handOver_.view(), path);
}

void BookGamble::showGamble() {
    page_.setGameStatus(GameRound::busyStatus);
    page_.input().setCtrlBlocking(named("ShowGamble"), true);
    page_.setMessage(1, "");
    // Drops a slide or listeners left from an earlier opening before a new element is made.
    close();
    handOver_.open(named("Gamble"));
    DisplayObject& layer = page_.element("gamble_layer_mc");
    part("card_mc").setVisible(false);
    part("card_mc").gotoAndStop(1);
    part("select_red_mc").setVisible(false);
    part("select_black_mc").setVisible(false);
    showStake();
    InputInterface& input = page_.input();
    // Touch sends the same indices as the buttons, 2 for red and 6 for black, so both reach
    // selectCard through the control table.
    red_ = ScopedListener(part("red_btn"), PointerEventType::Click,
                          [&input](const PointerEvent&) { input.ctrlInput(2); });
    black_ = ScopedListener(part("black_btn"), PointerEventType::Click,
                            [&input](const PointerEvent&) { input.ctrlInput(6); });
    showIcons();
    SoundManager::removeAllSounds();
    SoundManager::initSimpleSound("SoundShowGamble");
    // The status and the block change in the final callback, so no guess is taken while the
    // element is still moving and its card is hidden.
    slide_.start(
        handOver_.view()->boxWidth(), [&layer](double offset) { layer.setX(offset); },
        [this] {
            page_.setMessage(8);
            SoundManager::removeAllSounds();
            SoundManager::initBackgroundSound("SoundChangeCard");
            part("card_mc").setVisible(true);
            page_.setGameStatus(BookGame::kGamble);
            page_.input().setCtrlBlocking(named("ShowGamble"), false);
        });
}

void BookGamble::selectCard(BookGambleMath::Colour choice) {
    if (!handOver_.isOpen()) return;
    SoundManager::removeAllSounds();
    page_.input().setCtrlBlocking(named("SelectCard"), true);
    part("card_mc").setVisible(false);
    part("select_red_mc").setVisible(choice == BookGambleMath::Colour::Red);
    part("select_black_mc").setVisible(choice == BookGambleMath::Colour::Black);
    page_.setMessage(1, "");

    const Terminal& t = page_.terminal();
    BookProperties& record = page_.record();
    // Taken before play() overwrites the record's win: a stake of 40 becomes 80 or 0 there, and a
    // lost guess must still name the 40.
    const int before = handOver_.stake();
    const BookGambleMath::Step step =
        BookGambleMath::play(record, choice, t.denomination, t.maxWin, t.percentage);
    // The card is shown once the step is stored.
    handOver_.storeStep(
        ColourGuess{choice == BookGambleMath::Colour::Red ? "red" : "black", step.card}, before,
        [this, step, before] { showStep(step, before); });
}

void BookGamble::showStep(const BookGambleMath::Step& step, int stake) {
    if (!handOver_.isOpen()) return;
    const BookProperties& record = page_.record();
    // Frame 1 is the card of a guess not yet made, so the values 0 to 3 stand on frames 2 to 5.
    part("card_mc").gotoAndStop(step.card + 2);
    part("card_mc").setVisible(true);
    showStake();
    page_.element("win_txt").setText(step.won ? PlayerTexts::win(record.paid()) : "");
    // A lost guess says so with the amount it took: under the card in place of the prompt
    // to take the win, then on the reels until the next spin.
    if (!step.won) {
        part("take_hint_mc").setVisible(false);
        part("gamble_result_txt").setText(PlayerTexts::gambleLost() + " " + std::to_string(stake));
        page_.element("win_action_type_txt").setText(PlayerTexts::gambleLost());
        page_.element("win_action_paid_txt").setText(std::to_string(stake));
    }
    showIcons();
    gambleResult_ = step.won;
    // play() has already counted this step, so the first won guess plays SoundGambleWin1.
    if (step.won) SoundManager::initSimpleSound("SoundGambleWin" + std::to_string(record.gamble));
    page_.timers().addTimeout(named("ContinueGamble"), kWaitContinueMs,
                              [this] { continueGambleResult(); });
}

void BookGamble::continueGambleResult() {
    page_.timers().removeTimeout(named("ContinueGamble"));
    // With maxSteps at 5, a win with gamble at 4 goes on and a win with gamble at 5 ends here.
    const bool over = !gambleResult_ || page_.record().gamble >= BookGambleMath::maxSteps;
    page_.setMessage(over ? 5 : 8);
    if (over) {
        // A lost step has taken the win; the fifth won one is taken.
        close();
        handOver_.handBack();
    } else {
        part("select_red_mc").setVisible(false);
        part("select_black_mc").setVisible(false);
        part("card_mc").gotoAndStop(1);
        // Stopping the card on frame 1 does not restart the animation inside it, so that is
        // started by itself.
        if (DisplayObject* anim = part("card_mc").childAt(0)) anim->gotoAndPlay(1);
        SoundManager::removeAllSounds();
        SoundManager::initBackgroundSound("SoundChangeCard");
        page_.setGameStatus(BookGame::kGamble);
    }
    page_.input().setCtrlBlocking(named("SelectCard"), false);
}

void BookGamble::takeGambleWin() {
    close();
    SoundManager::removeAllSounds();
    page_.takeWin();
}

void BookGamble::showIcons() {
    const auto& icons = page_.record().gambleIcons;
    // Index 0 is the newest card, and a card value of 0 shows on frame 1.
    for (std::size_t i = 0; i < icons.size(); ++i)
        part("card_icon_" + std::to_string(i)).gotoAndStop(icons[i] + 1);
}

void BookGamble::showStake() {
    const int paid = page_.record().paid();
    part("gamble_amount_txt").setText(std::to_string(paid));
    // Widened before doubling, since a win above half the int range would overflow.
    part("gamble_win_txt").setText(std::to_string(static_cast<long long>(paid) * 2));
}

void BookGamble::close() {
    // The slide and the listeners go before the element they work on is closed.
    slide_.stop();
    red_.reset();
    black_.reset();
    handOver_.close();
}

}  // namespace corvana
