/*
 * Shows a bonus round's artwork in a layer of the game page and links it to the host's input and
 * credits display. open has to come first, since element, and with it showTotals, dereferences the
 * view. close undoes the links before it drops the view, and the screen can then be opened again.
 */
#include "games/nineline/BonusScreen.h"

#include "account/Common.h"
#include "games/nineline/NineLineGame.h"
#include "platform/AssetRegistry.h"
#include "platform/Platform.h"
#include "shell/ArtLookup.h"
#include "shell/GameClient.h"
#include "shell/InputInterface.h"

namespace corvana {

BonusScreen::BonusScreen(NineLineGame& page, std::string className)
    : page_(page), className_(std::move(className)) {}

BonusScreen::~BonusScreen() = default;

bool BonusScreen::open() {
    if (view_) return false;
    view_ = Platform::current().assets->create(className_, className_);
    page_.element("bonus_layer_mc").addChild(view_);
    return true;
}

void BonusScreen::showTotals() {
    // The handler stays in the host after this returns, so it checks for a view.
    page_.installShowCredits([this] {
        if (view_) page_.showCreditsIn(element("credits_txt"));
    });
    page_.host().showCredits();
    setText("total_bet_txt", totalBet());
}

void BonusScreen::close() {
    clicks_.clear();
    // The page's display goes back before the view goes, so the host is not left with a handler
    // into this screen.
    page_.restoreShowCredits();
    if (view_) view_->removeFromParent();
    view_.reset();
}

DisplayObject& BonusScreen::element(std::string_view path) const {
    return artElement(*view_, path);
}

void BonusScreen::setText(std::string_view path, const std::string& text) const {
    element(path).setText(text);
}

void BonusScreen::sendOnClick(DisplayObject& target, int index) {
    target.setHandCursor(true);
    // Kept until close; a second call for the same target adds another listener, so one click
    // would send twice.
    clicks_.emplace_back(target, PointerEventType::Click,
                         [this, index](const PointerEvent&) { input().ctrlInput(index); });
}

InputInterface& BonusScreen::input() const {
    return page_.host().inputInterface();
}
IntervalsHolder& BonusScreen::timers() const {
    return page_.host().intervalsHolder();
}
Terminal& BonusScreen::terminal() const {
    return page_.host().terminal();
}
int BonusScreen::totalBet() const {
    // A bet of 5 per line on 9 lines gives 45.
    return page_.record().betPerLine * page_.record().lines;
}

int BonusScreen::randomFrame(const DisplayObject& element) {
    // An element reporting 0 frames still gets a valid range, 1 to 1.
    return Common::randRange(1, std::max(1, element.totalFrames()), Draw::Direct);
}

DisplayObject* BonusScreen::carried(const DisplayObject& element, std::string_view name) {
    DisplayObject* c = element.child(name);
    return c && c->shown() ? c : nullptr;
}

}  // namespace corvana
