/*
 * Runs the lobby: it lays out game buttons page by page, shows the balance, the currency and the
 * bonus state, and lays a block overlay over the page when one is stored. Touches on the controls
 * become indexes for the input interface, whose listener, onCtrlInput, acts on them; a game button
 * starts its game directly. currentPage and currentSelect hold the selection, and
 * initCurrentSelect derives the highlight, the focus and currentGame from them, so it must run
 * after either changes. The clock's tick refreshes the bonus button and lifts a withdrawn block.
 */
#include "lobby/GameSelectorMc.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "account/Common.h"
#include "account/Terminal.h"
#include "lobby/GambleBonus.h"
#include "platform/AssetRegistry.h"
#include "platform/DebugLog.h"
#include "platform/Device.h"
#include "platform/Platform.h"
#include "shell/ArtLookup.h"
#include "shell/GameClient.h"
#include "shell/Localization.h"
#include "timesync/SyncTimer.h"

namespace corvana {

namespace {

bool httpOrHttpsLink(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

}  // namespace

// Counts every registered game as playable, so only the positions left over on the last page are
// coming soon.
GameSelectorMc::GameSelectorMc(GameClient& host)
    : GameSelectorMc(host, static_cast<int>(host.gameRegistry().gamesIds().size())) {}

// `gamesNum` sets how many positions are playable, independently of how many ids the registry
// lists. The view must exist before the focus, which is built on it, and before any element
// lookup.
GameSelectorMc::GameSelectorMc(GameClient& host, int gamesNum)
    : Page(host), gamesRating(host.gameRegistry().gamesIds()), gamesNum_(gamesNum) {
    if (AssetRegistry* assets = Platform::current().assets)
        view_ = assets->create("GameSelectorMc", "lobby");
    focus_ = std::make_unique<KeyFocus>(*view_);
    if (host_.keysUsed()) focus_->keysInUse();
    // The handlers below outlive the page in shared slots (the input listener
    // stays after an unload); the token turns them into no-ops once it goes.

    // 1.
    element("allin_mc/all_in_text").gotoAndStop(Localization::getLanguageID());
    // 2.
    initGamesPage(1, true);
    // 3.
    host_.showCredits = life_.guard([this] { showCredits(); });
    // The slot only serves later changes, so the first balance is drawn by a direct call.
    showCredits();
    host_.showCurrency = life_.guard([this] { showCurrency(); });
    showCurrency();
    // 4. The first use of the clock starts it.
    SyncTimer::sharedInstance().onTick = life_.guard([this] {
        onTick();
        liftWithdrawnBlock();
    });
    connect("bonus_btn_mc", kIndexBonus);
    // Gives the bonus button its state at once instead of leaving it unset until the first tick.
    onTick();
    // 5.
    connect("allin_mc", kIndexAllIn);
    connect("button_left_mc", kIndexLeft);
    connect("button_right_mc", kIndexRight);
    // 6.
    host_.inputInterface().ctrlInputListener =
        life_.guard([this](int index) { onCtrlInput(index); });
    // Enables positions 1 to 7 of the mask. This has to precede applyBlock, which disables the
    // buttons again when the lobby is blocked.
    host_.inputInterface().setCtrlBtnsEnabled(
        {0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    element("allin_mc").setVisible(host_.terminal().credits() > 0);
    // 7.
    applyBlock();
}

GameSelectorMc::~GameSelectorMc() = default;

DisplayObject& GameSelectorMc::element(const char* path) {
    return artElement(*view_, path);
}

// Sends a touch through the input interface as an index, so that it ends in the same switch as the
// other control input.
void GameSelectorMc::connect(const char* path, int index) {
    DisplayObject& target = element(path);
    target.setHandCursor(true);
    target.on(PointerEventType::Click,
              [this, index](const PointerEvent&) { host_.inputInterface().ctrlInput(index); });
}

std::string GameSelectorMc::balanceText(int credits) {
    return Common::balanceText(credits);
}

// --- game buttons -----------------------------------------------------------

int GameSelectorMc::lastPage() const {
    // Division rounded up: with 6 buttons to a page, 13 games would give (13 + 5) / 6 = 3 pages.
    // Without games it is 0, which is why nextPage and prevPage return before using it.
    return (gamesNum_ + gamesPerPage - 1) / gamesPerPage;
}

// Replaces the buttons with those of `page`, counted from 1. `selectFirst` selects the first
// button; otherwise the last playable one is selected, as when stepping backwards onto a page.
// Without games no button is built.
void GameSelectorMc::initGamesPage(int page, bool selectFirst) {
    element("chips_text").gotoAndStop(Localization::getLanguageID());
    currentSelect = 0;
    if (gamesNum_ < 1) return;
    DisplayObject& frame = element("buttons_frame_mc");
    for (int i = 0; i < gamesPerPage; ++i) {
        if (gameBtns_[i]) {
            // Dropping the button object does not detach its picture, so the picture is taken out
            // of the frame first.
            gameBtns_[i]->view().removeFromParent();
            gameBtns_[i].reset();
        }
        // Position in the whole list, from 0: the first button of page 2 has n = gamesPerPage.
        const int n = (page - 1) * gamesPerPage + i;
        // The list may be shorter than gamesNum_; a position past its end gets id 0 and, if no
        // such game is found, the blank tile.
        const int gameId = n < static_cast<int>(gamesRating.size()) ? gamesRating[n] : 0;
        const GameEntry* game = host_.gameRegistry().find(gameId);
        const bool comingSoon = n >= gamesNum_;
        gameBtns_[i] = std::make_unique<GameSelectorBtn>(
            gameId, game ? game->lobbyTile : 0, comingSoon, [this](int id) { host_.initGame(id); });
        gameBtns_[i]->view().setPosition(coordsX[i], coordsY[i] + coordsDY);
        frame.addChild(gameBtns_[i]->viewPtr());
        // Each playable button overwrites the one before, so the loop ends with the last playable
        // one selected.
        if (!comingSoon && !selectFirst) currentSelect = i;
    }
    // Must be set before initCurrentSelect, which works out currentGame from it.
    currentPage = page;
    initCurrentSelect();
}

void GameSelectorMc::initCurrentSelect() {
    for (int i = 0; i < gamesPerPage; ++i)
        if (gameBtns_[i]) gameBtns_[i]->setHighlighted(i == currentSelect);
    // The targets are renewed before focusing, since a page change has replaced the buttons they
    // pointed to.
    updateFocusTargets();
    if (gameBtns_[currentSelect]) focus_->focus(gameBtns_[currentSelect]->view());
    if (gamesNum_ == 0) {
        currentGame = 0;
        return;
    }
    const int n = (currentPage - 1) * gamesPerPage + currentSelect;
    currentGame = n >= 0 && n < static_cast<int>(gamesRating.size()) ? gamesRating[n] : 0;
}

// Coming-soon buttons stand only after the playable ones, so meeting one means the page is used up
// and the next page follows.
void GameSelectorMc::nextGame() {
    const int next = currentSelect + 1;
    if (next >= gamesPerPage || !gameBtns_[next] || gameBtns_[next]->comingSoon) {
        nextPage();
        return;
    }
    currentSelect = next;
    initCurrentSelect();
}

// From the first button it goes to the last playable one of the previous page; with a single page
// that is the last game of the same page.
void GameSelectorMc::prevGame() {
    if (currentSelect == 0) {
        prevPage();
        return;
    }
    --currentSelect;
    initCurrentSelect();
}

void GameSelectorMc::nextPage() {
    if (gamesNum_ <= 0) return;
    // Wraps from the last page to the first.
    initGamesPage(currentPage >= lastPage() ? 1 : currentPage + 1, true);
}

void GameSelectorMc::prevPage() {
    if (gamesNum_ <= 0) return;
    // Wraps from the first page to the last and selects its last playable game.
    initGamesPage(currentPage <= 1 ? lastPage() : currentPage - 1, false);
}

// --- balance, bonus, input --------------------------------------------------

void GameSelectorMc::showCredits() {
    element("balance_txt").setText(balanceText(host_.terminal().credits()));
    // Chips from outside the page (a notification) arrive here, not only at a tick.
    element("allin_mc").setVisible(host_.terminal().credits() > 0);
}

void GameSelectorMc::showCurrency() {
    const int id = host_.terminal().currencyId;
    const bool known = id >= 0 && id < static_cast<int>(Common::currenciesTitles.size());
    // An unknown id is logged and shown as an empty text, so the titles are never indexed out of
    // range.
    if (!known)
        debug::line("GameSelectorMc->showCurrency: no title for currency " + std::to_string(id));
    element("currency_txt")
        .setText(known ? std::string(Common::currenciesTitles[id]) : std::string());
}

void GameSelectorMc::showBonus(int state) {
    DisplayObject& button = element("bonus_btn_mc");
    button.gotoAndStop(state);
    // Each state has its own title element; look it up after the change.
    element(state == kBonusOffline ? "bonus_btn_mc/offline_text" : "bonus_btn_mc/bonus_text")
        .gotoAndStop(Localization::getLanguageID());
}

void GameSelectorMc::onTick() {
    Terminal& terminal = host_.terminal();
    element("allin_mc").setVisible(terminal.credits() > 0);
    // The result is either one of two special values or the wait that remains, so both special
    // values are tested before it is shown as a time.
    const std::int64_t wait = terminal.cardsBonusProperties.updateFreeTicket(
        SyncTimer::sharedInstance().time, Common::bonusInterval);
    if (wait == CardsBonusProperties::kFreeTicketOffline) {
        showBonus(kBonusOffline);
    } else if (wait == CardsBonusProperties::kFreeTicketReady) {
        showBonus(kBonusReady);
    } else {
        showBonus(kBonusCountdown);
        element("bonus_btn_mc/time_txt").setText(Common::secToString(static_cast<double>(wait)));
    }
}

void GameSelectorMc::onCtrlInput(int index) {
    // When all games fit on one page there is nothing to turn, so left and right step from game to
    // game instead.
    const bool onePage = gamesPerPage >= gamesNum_;
    switch (index) {
        case kIndexBonus:
            host_.initCardsBonus();
            break;
        case kIndexPrevGame:
            prevGame();
            break;
        case kIndexLeft:
            onePage ? prevGame() : prevPage();
            break;
        case kIndexAllIn: {
            const Terminal& terminal = host_.terminal();
            // The index can arrive without a touch on the button, so hiding the button at zero
            // credits is not enough.
            if (terminal.credits() <= 0) break;
            host_.initGambleBonus(allInStake(terminal.credits(), terminal.denomination),
                                  GambleBonus::mainPage);
            break;
        }
        case kIndexRight:
            onePage ? nextGame() : nextPage();
            break;
        case kIndexNextGame:
            nextGame();
            break;
        case kIndexStartGame:
            // currentGame is 0 when the selected position has no id, hence the test.
            if (host_.gameRegistry().isGame(currentGame)) host_.initGame(currentGame);
            break;
        default:
            break;
    }
}

// --- keyboard ---------------------------------------------------------------

void GameSelectorMc::updateFocusTargets() {
    // Coming-soon buttons are left out, so the arrows cannot land on them. The list is rebuilt on
    // each call because page changes replace the button views.
    std::vector<DisplayObject*> targets;
    for (const auto& button : gameBtns_)
        if (button && !button->comingSoon) targets.push_back(&button->view());
    targets.push_back(&element("bonus_btn_mc"));
    targets.push_back(&element("allin_mc"));
    focus_->setTargets(targets);
}

bool GameSelectorMc::moveFocus(KeyFocus::Move move) {
    // Under the block overlay only its link button may be used.
    if (element("block_mc").visible()) return false;
    updateFocusTargets();
    if (!focus_->move(move)) return true;  // the arrow is the lobby's even at an edge
    for (int i = 0; i < gamesPerPage; ++i)
        if (gameBtns_[i] && focus_->focused() == &gameBtns_[i]->view() && i != currentSelect) {
            // The selection follows the focus onto another game button. On the bonus or all-in
            // control it stays as it was, so the start index still means the highlighted game.
            currentSelect = i;
            initCurrentSelect();
        }
    return true;
}

DisplayObject* GameSelectorMc::focusedTarget() {
    if (element("block_mc").visible()) return nullptr;
    updateFocusTargets();
    return focus_->focused();
}

// Names the element that stands for an index, or null if there is none. With several pages the
// side buttons turn pages, so the single-game steps have no element of their own.
DisplayObject* GameSelectorMc::indexTarget(int index) {
    if (element("block_mc").visible()) return nullptr;
    const bool onePage = gamesPerPage >= gamesNum_;
    switch (index) {
        case kIndexBonus:
            return &element("bonus_btn_mc");
        case kIndexPrevGame:
            return onePage ? &element("button_left_mc") : nullptr;
        case kIndexLeft:
            return &element("button_left_mc");
        case kIndexAllIn:
            return &element("allin_mc");
        case kIndexRight:
            return &element("button_right_mc");
        case kIndexNextGame:
            return onePage ? &element("button_right_mc") : nullptr;
        case kIndexStartGame: {
            const auto& highlighted = gameBtns_[currentSelect];
            return highlighted && !highlighted->comingSoon ? &highlighted->view() : nullptr;
        }
        default:
            return nullptr;
    }
}

// --- remote block -----------------------------------------------------------

void GameSelectorMc::applyBlock() {
    const SyncTimer& clock = SyncTimer::sharedInstance();
    Terminal& terminal = host_.terminal();
    // An empty value from the clock changes nothing, so a block stored earlier stays in force;
    // "none" clears it, and any other value replaces it.
    if (!clock.blockingURL.empty()) {
        if (clock.blockingURL == "none") {
            terminal.blockingURL = "";
        } else {
            terminal.setBlocking(clock.blockingURL, clock.blockingMessage, clock.blockingButton);
        }
        terminal.onSave();
    }
    DisplayObject& block = element("block_mc");
    // Decided by the stored block, not by the clock's value, which may be empty.
    const bool blocked = !terminal.blockingURL.empty();
    block.setVisible(blocked);
    if (!blocked) return;
    // Over everything else, so only its link button can be used.
    if (DisplayObject* parent = block.parent()) parent->addChild(block.shared());
    element("block_mc/message_txt").setText(terminal.blockingMessage);
    DisplayObject& label = element("block_mc/button_txt");
    label.setText(terminal.blockingButton);
    // The label ignores the pointer so that a touch on its words is left to the link button.
    label.setMouseEnabled(false);
    host_.inputInterface().disableButtons();

    DisplayObject& link = element("block_mc/link_btn");
    // A copy, so the click handler keeps the link that was checked even if the stored one changes
    // later.
    const std::string url = terminal.blockingURL;
    if (!httpOrHttpsLink(url)) {
        // A link of any other scheme is never handed to the device.
        debug::line(
            "GameSelectorMc->applyBlock: the block's link is not an http or https link; its button "
            "does nothing");
        link.setHandCursor(false);
        return;
    }
    link.setHandCursor(true);
    link.on(PointerEventType::Click, [url](const PointerEvent&) {
        if (Device* device = Platform::current().device) device->openUrl(url);
    });
}

void GameSelectorMc::liftWithdrawnBlock() {
    // Only the lift: a new block waits for the next lobby, but a blocked
    // lobby has no way to another one, so a withdrawn block must end here.
    Terminal& terminal = host_.terminal();
    // Only an explicit "none" lifts the block; an empty value from the clock does not.
    if (terminal.blockingURL.empty() || SyncTimer::sharedInstance().blockingURL != "none") return;
    terminal.blockingURL = "";
    // Saved so that the next lobby does not find the old block still stored.
    terminal.onSave();
    element("block_mc").setVisible(false);
    element("block_mc/link_btn").setHandCursor(false);
    debug::line("GameSelectorMc->onTick: the time service withdrew the block");
}

}  // namespace corvana
