#include "games/book/BookFreeGames.h"

#include "games/book/BookGame.h"
#include "shell/ArtLookup.h"
#include "shell/InputInterface.h"
#include "shell/IntervalsHolder.h"
#include "shell/SoundManager.h"

namespace corvana {

namespace {

// The main bonus message's state at the end, with the total.
constexpr int kBonusEnded = 2;

}  // namespace

IntervalsHolder& BookFreeGames::timers() const {
    return page_.timers();
}

InputInterface& BookFreeGames::input() const {
    return page_.input();
}

DisplayObject& BookFreeGames::mainMessage() const {
    return page_.element("main_bonus_message_mc");
}

void BookFreeGames::playOnReels(int symbol, const char* sequence) {
    const BookSlots& slots = page_.record().slots;
    for (int p = 0; p < BookMath::reelCount * BookMath::rowCount; ++p)
        if (slots[p] == symbol) page_.playMarked(p, sequence);
}

void BookFreeGames::waitForPress() {
    page_.waitForFreeGamesPress();
}

void BookFreeGames::handToWinCheck() {
    page_.stopScrolling();
}

void BookFreeGames::endBonus() {
    input().setCtrlBlocking(page_.prefix() + "Bonus", true);
    page_.setGameStatus(-1);
    BookProperties& record = page_.record();
    record.freeGame = 0;
    record.freeGames = 0;
    record.setExpandingSymbol(-1);
    page_.element("red_bonus_message_mc").setVisible(false);
    hideRunningBonus();
    const std::string total = std::to_string(record.paid());
    DisplayObject& plate = mainMessage();
    plate.setVisible(true);
    DisplayObject& message = artElement(plate, "message_mc");
    message.gotoAndStop(kBonusEnded);
    artElement(message, "win_txt").setText(total);
    page_.element("win_txt").setText("WIN " + total);
    page_.setMessage(1, "");
    SoundManager::removeAllSounds();
    SoundManager::initSimpleSound(end_.sound);
    timers().addTimeout(page_.prefix() + "WaitBonus", end_.showsMs, [this] { hideBonus(); });
}

void BookFreeGames::hideBonus() {
    timers().removeTimeout(page_.prefix() + "WaitBonus");
    restoreBaseLook();
    input().setCtrlBlocking(page_.prefix() + "Bonus", false);
    mainMessage().setVisible(false);
    page_.waitForTake();
}

}  // namespace corvana
