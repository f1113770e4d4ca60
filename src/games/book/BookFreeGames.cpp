/*
 * Runs the screens around a book game's free games: the introduction, the wait for a press, and
 * the closing total. It works on the page's own record, timers and input. Controls are blocked in
 * beginIntroduction() and released in waitForPress(), then blocked again in endBonus() until its
 * timer calls hideBonus().
 */
#include "games/book/BookFreeGames.h"

#include "games/book/BookGame.h"
#include "shell/ArtLookup.h"
#include "shell/InputInterface.h"
#include "shell/IntervalsHolder.h"
#include "shell/PlayerTexts.h"
#include "shell/SoundManager.h"

namespace corvana {

namespace {

// The main bonus message's state at the end, with the total.
constexpr int kBonusEnded = 2;
// The page's message while free games are awarded or pending.
constexpr int kFreeGamesMessage = 7;

}  // namespace

IntervalsHolder& BookFreeGames::timers() const {
    return page_.timers();
}

InputInterface& BookFreeGames::input() const {
    return page_.input();
}

// Setting and releasing a block, or adding and removing a timer, must use the same suffix, since
// the resulting name is the key.
std::string BookFreeGames::named(const char* suffix) const {
    return page_.prefix() + suffix;
}

DisplayObject& BookFreeGames::mainMessage() const {
    return page_.element("main_bonus_message_mc");
}

// Checks every reel position against the record's current slots, so the slots must already hold
// the result to be shown.
void BookFreeGames::playOnReels(int symbol, const char* sequence) {
    const BookSlots& slots = page_.record().slots;
    for (int p = 0; p < BookMath::reelCount * BookMath::rowCount; ++p)
        if (slots[p] == symbol) page_.playMarked(p, sequence);
}

void BookFreeGames::beginIntroduction() {
    page_.setGameStatus(-1);
    input().setCtrlBlocking(named("Bonus"), true);
    page_.setMessage(kFreeGamesMessage);
    artElement(page_.element("message_mc"), "message_mc").gotoAndStop(1);
}

void BookFreeGames::waitForPress() {
    input().setCtrlBlocking(named("Bonus"), false);
    artElement(page_.element("message_mc"), "message_mc").gotoAndPlay("f1");
    page_.waitForFreeGamesPress();
}

void BookFreeGames::handToWinCheck() {
    page_.stopScrolling();
}

void BookFreeGames::endBonus() {
    input().setCtrlBlocking(named("Bonus"), true);
    page_.setGameStatus(-1);
    BookProperties& record = page_.record();
    record.freeGame = 0;
    record.freeGames = 0;
    record.setExpandingSymbol(-1);
    page_.element("red_bonus_message_mc").setVisible(false);
    hideRunningBonus();
    // The total comes from the record's paid amount, not from the free game counters cleared just
    // above.
    const std::string total = std::to_string(record.paid());
    DisplayObject& plate = mainMessage();
    plate.setVisible(true);
    DisplayObject& message = artElement(plate, "message_mc");
    message.gotoAndStop(kBonusEnded);
    artElement(message, "win_txt").setText(total);
    page_.element("win_txt").setText(PlayerTexts::win(record.paid()));
    page_.setMessage(1, "");
    // Silence comes first, or the closing sound would be removed too.
    SoundManager::removeAllSounds();
    SoundManager::initSimpleSound(end_.sound);
    timers().addTimeout(named("WaitBonus"), end_.showsMs, [this] { hideBonus(); });
}

void BookFreeGames::hideBonus() {
    // Dropping the timer first keeps it from firing later if this is called before the time is up.
    timers().removeTimeout(named("WaitBonus"));
    restoreBaseLook();
    input().setCtrlBlocking(named("Bonus"), false);
    mainMessage().setVisible(false);
    page_.waitForTake();
}

}  // namespace corvana
