#include "games/book/VesperinFreeGames.h"

#include "account/Common.h"
#include "games/book/BookGame.h"
#include "platform/DebugLog.h"
#include "shell/ArtLookup.h"
#include "shell/InputInterface.h"
#include "shell/IntervalsHolder.h"
#include "shell/SoundManager.h"

namespace corvana {

namespace {

// The main bonus message's states.
constexpr int kFreeGamesWon = 1;
constexpr int kMoreFreeGamesWon = 3;
// The frame parts around the reels and the bars between them.
constexpr const char* kFrameParts[] = {"top_mc", "bottom_mc", "left_mc", "right_mc"};
constexpr const char* kSeparators[] = {"sep0_mc", "sep1_mc", "sep2_mc", "sep3_mc"};

// Applies `toPart` to each frame part and `toBar` to each separator the frame has.
template <class Part, class Bar>
void eachFramePiece(DisplayObject* frame, Part toPart, Bar toBar) {
    if (frame == nullptr) return;
    for (const char* name : kFrameParts)
        if (DisplayObject* part = frame->child(name)) toPart(*part);
    for (const char* name : kSeparators)
        if (DisplayObject* bar = frame->child(name)) toBar(*bar);
}

}  // namespace

VesperinFreeGames::VesperinFreeGames(BookGame& page)
    : BookFreeGames(page, {waitHideBonusTimeout, "SoundVSBonusEnd"}) {}

VesperinFreeGames::~VesperinFreeGames() = default;

DisplayObject& VesperinFreeGames::book() const {
    return page().element("bonus_book_mc");
}

DisplayObject* VesperinFreeGames::frame() const {
    return page().view().find("background_mc");
}

void VesperinFreeGames::showBonusWin() {
    beginIntroduction();
    SoundManager::removeAllSounds();
    const BookProperties& record = page().record();
    if (record.freeGames > page().math().tables().freeGames) {
        // A retrigger: the expanding symbol stays and the book stays at the side.
        DisplayObject& plate = mainMessage();
        plate.setVisible(true);
        artElement(plate, "message_mc").gotoAndStop(kMoreFreeGamesWon);
        SoundManager::initSimpleSound("SoundVSBonusStart");
        timers().addTimeout(named("WaitBonus"), waitBonusTimeout, [this] { waitBonus(); });
        return;
    }
    SoundManager::initSimpleSound("SoundVSBonusInit");
    playOnReels(page().math().bonusSlotIndex(), "f3");
    eachFramePiece(
        frame(), [](DisplayObject& part) { part.gotoAndPlay("f1"); },
        [](DisplayObject& bar) { bar.gotoAndStop("f1"); });
    timers().addTimeout(named("OpenBook"), bookAnimationTimeout, [this] { openBook(); });
}

// The book comes into view and opens; its state is watched on every displayed frame.
void VesperinFreeGames::openBook() {
    timers().removeTimeout(named("OpenBook"));
    SoundManager::initSimpleSound("SoundVSBonusBookOpen");
    DisplayObject& plate = mainMessage();
    plate.setVisible(true);
    artElement(plate, "message_mc").gotoAndStop(kFreeGamesWon);
    DisplayObject& b = book();
    b.setVisible(true);
    if (DisplayObject* parts = frame())
        if (DisplayObject* top = parts->child("top_mc")) top->gotoAndPlay("f0");
    // Artwork that ends before the open state counts as open at its end.
    bookPlayback_.start(
        b,
        [this](int state) {
            if (state < bookOpenedFrame) return;
            bookPlayback_.cancel();
            bookOpened();
        },
        [this] { bookOpened(); });
}

void VesperinFreeGames::bookOpened() {
    DisplayObject& b = book();
    b.gotoAndStop(bookOpenedFrame);
    if (DisplayObject* page = b.child("bonus_sym_mc"))
        page->gotoAndPlay(Common::randRange(1, page->totalFrames(), Draw::Direct));
    else
        debug::line("VesperinFreeGames: the open book has no flipping page");
    SoundManager::initBackgroundSound("SoundVSBonusSymbolChange");
    timers().addTimeout(named("SelectSymbol"), symbolAnimationTimeout, [this] { selectSymbol(); });
}

// The page stops on the symbol drawn at the trigger; nothing is drawn here.
void VesperinFreeGames::selectSymbol() {
    timers().removeTimeout(named("SelectSymbol"));
    SoundManager::removeAllSounds();
    DisplayObject& b = book();
    if (DisplayObject* page = b.child("bonus_sym_mc"))
        page->gotoAndStop(1 + this->page().record().expandingSymbol());
    if (DisplayObject* parts = frame())
        if (DisplayObject* top = parts->child("top_mc")) top->gotoAndPlay("f2");
    bookPlayback_.start(
        b, bookOpenedFrame + 1, [this](int) { showChosenSymbol(); },
        [this] {
            book().gotoAndStop(book().totalFrames());
            showChosenSymbol();
        });
    SoundManager::initSimpleSound("SoundVSBonusStart");
    timers().addTimeout(named("WaitBonus"), waitBonusTimeout, [this] { waitBonus(); });
}

void VesperinFreeGames::showChosenSymbol() {
    DisplayObject* side = book().child("book_mc");
    if (side == nullptr) return;
    const BookProperties& record = page().record();
    const int symbol = record.expandingSymbol();
    if (DisplayObject* picture = side->child("bonus_sym_mc")) picture->gotoAndStop(1 + 3 * symbol);
    if (DisplayObject* pays = side->child("book_txt"))
        pays->setText(page().math().getBonusSymbolPaymentsText(symbol, record.betPerLine));
}

void VesperinFreeGames::waitBonus() {
    timers().removeTimeout(named("WaitBonus"));
    SoundManager::removeAllSounds();
    page().element("red_bonus_message_mc").setVisible(true);
    waitForPress();
}

void VesperinFreeGames::startBonus() {
    SoundManager::initBackgroundSound("SoundVSBonusBackground");
    mainMessage().setVisible(false);
}

// The bonus look as the intro leaves it: the night frame, the bars glowing, the book at
// the side with the expanding symbol.
void VesperinFreeGames::resumeBonus() {
    const auto toLast = [](DisplayObject& piece) { piece.gotoAndStop(piece.totalFrames()); };
    eachFramePiece(frame(), toLast, toLast);
    DisplayObject& b = book();
    b.setVisible(true);
    b.gotoAndStop(b.totalFrames());
    showChosenSymbol();
}

void VesperinFreeGames::restoreBaseLook() {
    bookPlayback_.cancel();
    const auto toFirst = [](DisplayObject& piece) { piece.gotoAndStop(1); };
    eachFramePiece(frame(), toFirst, toFirst);
    book().setVisible(false);
}

}  // namespace corvana
