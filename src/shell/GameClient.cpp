#include "shell/GameClient.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "account/Common.h"
#include "account/Terminal.h"
#include "history/RoundLog.h"
#include "platform/AssetRegistry.h"
#include "platform/DebugLog.h"
#include "platform/Device.h"
#include "platform/Platform.h"
#include "platform/SoundSwitch.h"
#include "shell/HistoryOverlay.h"
#include "shell/Localization.h"
#include "shell/PlayerTexts.h"
#include "timesync/SyncTimer.h"

namespace corvana {

namespace {

// Design sizes used when the artwork lacks a class (never in a full install).
constexpr double kDefaultDesignHeight = 768;
constexpr double kDefaultColumnWidth = 140;
constexpr double kDefaultScreenWidth = 1024;

// The named child, created empty when the artwork does not provide it, so a
// damaged manifest gives a plain screen instead of a crash.
DisplayObject* ensureChild(DisplayObject& parent, const char* name) {
    if (DisplayObject* existing = parent.child(name)) return existing;
    debug::line(std::string("GameClient: artwork has no '") + name + "', using an empty element");
    auto made = std::make_shared<DisplayObject>(name);
    parent.addChild(made);
    return made.get();
}

double boxWidthOr(const DisplayObject& element, double fallback) {
    const double w = element.boxWidth();
    return w > 0 ? w : fallback;
}

DisplayPtr createElement(const char* className, std::string instanceName = {}) {
    if (AssetRegistry* assets = Platform::current().assets)
        return assets->create(className, std::move(instanceName));
    return std::make_shared<DisplayObject>(std::move(instanceName));
}

std::string chipsText(double chips) {
    return Common::chipsText(chips);
}

// What a touch on the speaker says when the run was started muted, in the display language.
const char* soundHeldText() {
    switch (Localization::getLanguageID()) {
        case Localization::LANGUAGE_RU:
            return "ЗВУК ВЫКЛЮЧЕН НА ЭТОТ ЗАПУСК";
        case Localization::LANGUAGE_DE:
            return "TON FÜR DIESEN START AUS";
        default:
            return "SOUND IS OFF FOR THIS RUN";
    }
}

}  // namespace

GameClient::GameClient(int displayWidth, int displayHeight,
                       std::optional<std::string> terminalRecord,
                       std::function<void(const std::string&)> save, int cardsBonusInterval,
                       const GameRegistry& games)
    : games_(games) {
    // 1. The card bonus interval is shared through the tables.
    Common::bonusInterval = cardsBonusInterval;

    view_ = createElement("GameClient", "game_client");
    screen_ = ensureChild(*view_, "screen_mc");
    pageFrame_ = ensureChild(*screen_, "page_frame_mc");
    messageBox_ = ensureChild(*screen_, "message_box_mc");
    messageText_ = ensureChild(*messageBox_, "message_txt");
    buttonsLeft_ = ensureChild(*view_, "buttons_left_mc");
    buttonsRight_ = ensureChild(*view_, "buttons_right_mc");
    ensureChild(*buttonsLeft_, "buttons_frame_mc");
    ensureChild(*buttonsRight_, "buttons_frame_mc");
    soundButton_ = ensureChild(*buttonsRight_, "sound_btn_mc");
    bgLeft_ = ensureChild(*view_, "bgleft_mc");
    bgRight_ = ensureChild(*view_, "bgright_mc");
    if (view_->boxHeight() > 0)
        designHeight_ = view_->boxHeight();
    else
        designHeight_ = kDefaultDesignHeight;
    // Shown over the page and both columns while a save fails.
    savePause_ = std::make_unique<SavePause>(*this);

    // 2. Being added to the display is announced through onAddedToDisplay().
    // 3.
    layout(displayWidth, displayHeight);
    // 4.
    showMessage("");
    messageBox_->on(PointerEventType::Click, [this](const PointerEvent&) { showMessage(""); });
    // 5.
    intervalsHolder_ = std::make_unique<IntervalsHolder>();
    // 6.
    createButtons();
    // 7.
    inputInterface_ = std::make_unique<InputInterface>(buttons_, kStickTimeMs);
    // 8.
    const bool restored = terminalRecord.has_value();
    terminal_ = std::make_unique<Terminal>(std::move(terminalRecord), std::move(save),
                                           games_.recordMakers());
    // The rounds the last run left open are settled against the restored balance.
    RoundLog::instance().closeInterrupted(
        restored ? std::optional<double>(static_cast<double>(terminal_->credits()) /
                                         terminal_->denomination)
                 : std::nullopt);
    // 9.
    pageLoader_ = std::make_unique<PageLoader>(*this);
    // 10.
    initGameSelector();

    // The speaker button is a touch target of its own inside the logo's band, so a touch
    // on it never reaches the logo below.
    showSound();
    soundButton_->setHandCursor(true);
    soundButton_->on(PointerEventType::Click, [this](const PointerEvent&) { toggleSound(); });

    // The CORVANA logo at the top of either column opens the recall screen.
    for (DisplayObject* column : {buttonsLeft_, buttonsRight_})
        column->on(PointerEventType::Click, [this](const PointerEvent& event) {
            // Any touch on a column closes the recall screen: it lies outside its panel.
            if (history_ || (event.target == event.currentTarget && event.localY < kLogoBottom))
                toggleHistory();
        });
}

void GameClient::toggleHistory() {
    constexpr const char* kHistoryBlock = "HistoryRecall";
    if (history_) {
        history_.reset();
        inputInterface_->setCtrlBlocking(kHistoryBlock, false);
        return;
    }
    Page* page = pageLoader_->current_mc();
    // Only over a page waiting for the player: mid-spin, mid-count-up or in a bonus the
    // request is ignored.
    if (!page || !page->waitsForPlayer() || !inputInterface_->blockingNames().empty()) return;
    inputInterface_->setCtrlBlocking(kHistoryBlock, true);
    history_ = std::make_unique<HistoryOverlay>(*screen_, games_, page->historySource(),
                                                [this] { toggleHistory(); });
}

void GameClient::toggleSound() {
    SoundSwitch* sound = Platform::current().sound;
    if (!sound) return;
    if (sound->toggle() == SoundSwitch::Toggle::HeldByRun) showMessage(soundHeldText());
    showSound();
}

void GameClient::showSound() {
    const SoundSwitch* sound = Platform::current().sound;
    soundButton_->setVisible(sound != nullptr);
    if (sound) soundButton_->gotoAndStop(sound->sound() == SoundSwitch::Sound::Muted ? 2 : 1);
}

DisplayObject* GameClient::keyTarget(int index, KeyRole role) {
    keysUsed_ = true;
    if (history_) {
        if (index == 2) return history_->previousButton();
        if (index == 6) return history_->nextButton();
        return nullptr;
    }
    if (Page* page = pageLoader_->current_mc()) {
        DisplayObject* own = role == KeyRole::Confirm ? page->focusedTarget()
                             : index == 0             ? page->backTarget()
                             : role == KeyRole::Digit ? page->indexTarget(index)
                                                      : nullptr;
        if (own) return own;
    }
    return controlButton(index);
}

bool GameClient::moveFocus(KeyFocus::Move move) {
    keysUsed_ = true;
    Page* page = pageLoader_->current_mc();
    return !history_ && page && page->moveFocus(move);
}

DisplayObject* GameClient::escapeTarget() {
    keysUsed_ = true;
    if (history_) return history_->closeButton();
    Page* page = pageLoader_->current_mc();
    return page ? page->backTarget() : nullptr;
}

void GameClient::closeHistory() {
    if (history_) toggleHistory();
}

GameClient::~GameClient() {
    if (messageTimer_ != 0)
        if (EventLoop* loop = Platform::current().loop) loop->cancel(messageTimer_);
    // The page goes first: it may still reach the services below.
    history_.reset();
    pageLoader_.reset();
    inputInterface_.reset();
    intervalsHolder_.reset();
}

void GameClient::createButtons() {
    // Index -> column and slot (top = 0): left shows 2..6, right 0, 1, 9, 8, 7.
    struct Place {
        bool left;
        int slot;
    };
    static constexpr std::array<Place, kButtonCount> places{{{false, 0},
                                                             {false, 1},
                                                             {true, 0},
                                                             {true, 1},
                                                             {true, 2},
                                                             {true, 3},
                                                             {true, 4},
                                                             {false, 4},
                                                             {false, 3},
                                                             {false, 2}}};
    DisplayObject* leftFrame = buttonsLeft_->child("buttons_frame_mc");
    DisplayObject* rightFrame = buttonsRight_->child("buttons_frame_mc");
    for (int i = 0; i < kButtonCount; ++i) {
        auto button = createElement("MainCtrlBtn", "ctrl_btn_" + std::to_string(i));
        button->setPosition(0, kButtonPitch * places[i].slot);
        (places[i].left ? leftFrame : rightFrame)->addChild(button);
        buttons_.push_back(std::move(button));
    }
}

DisplayObject* GameClient::controlButton(int index) {
    if (index < 0 || index >= static_cast<int>(buttons_.size())) return nullptr;
    return buttons_[index].get();
}

DisplayObject& GameClient::pageFrame() {
    return *pageFrame_;
}
DisplayObject& GameClient::messageBox() {
    return *messageBox_;
}

void GameClient::layout(int displayWidth, int displayHeight) {
    if (displayWidth <= 0 || displayHeight <= 0) {
        debug::line("GameClient: ignoring layout for a display of " + std::to_string(displayWidth) +
                    "x" + std::to_string(displayHeight));
        return;
    }
    const double D = designHeight_;
    const double leftWidth = boxWidthOr(*buttonsLeft_, kDefaultColumnWidth);
    const double rightWidth = boxWidthOr(*buttonsRight_, kDefaultColumnWidth);
    const double total = std::round(D * displayWidth / displayHeight);
    const double available = total - rightWidth - leftWidth;

    double screenWidth, screenHeight, screenX, screenY;
    if (available > 0 && D / available >= kScreenAspect) {
        // Close to square: the full width between the columns, centred vertically.
        screenWidth = available;
        screenHeight = std::round(available * kScreenAspect);
        screenX = leftWidth;
        screenY = std::round((D - screenHeight) / 2);
    } else {
        // Long and narrow: the full height, centred between the columns.
        screenWidth = std::round(D / kScreenAspect);
        screenHeight = D;
        screenX = leftWidth + std::round((available - screenWidth) / 2);
        screenY = 0;
    }
    screen_->setPosition(screenX, screenY);
    screen_->setScale(screenWidth / boxWidthOr(*screen_, kDefaultScreenWidth));
    savePause_->place(screenX + screenWidth / 2);

    const double leftX = screenX - leftWidth;
    const double rightX = screenX + screenWidth;
    buttonsLeft_->setPosition(leftX, 0);
    buttonsRight_->setPosition(rightX, 0);
    bgLeft_->setPosition(leftX - boxWidthOr(*bgLeft_, 0), 0);
    bgRight_->setPosition(rightX + rightWidth, 0);

    // Uniform scale to the display height. The design height stands for the
    // host's height: a page larger than its frame must not shrink the host.
    view_->setScale(displayHeight / D);
}

void GameClient::switchPage(Buttons buttons, int gameId, const std::function<PagePtr()>& create,
                            double x, double y) {
    if (buttons == Buttons::Lit)
        inputInterface_->enableButtons();
    else
        inputInterface_->disableButtons();
    pageLoader_->unloadPage();
    terminal_->gameId = gameId;
    // Created after the unload, so what its construction installs stays.
    PagePtr page = create ? create() : nullptr;
    if (!page) {
        // No page, no current game: the account never names a game that is not shown.
        terminal_->gameId = 0;
        return;
    }
    pageLoader_->loadPage(std::move(page));
    if (pageLoader_->current_mc()) pageLoader_->current_mc()->view().setPosition(x, y);
}

void GameClient::initGame(int id) {
    const GameEntry* game = games_.find(id);
    if (!game) {
        debug::line("GameClient: " + std::to_string(id) + " is not a game; no page loaded");
        // An unknown id must not stay in the account as the current game.
        switchPage(Buttons::Lit, 0, nullptr);
        return;
    }
    switchPage(
        Buttons::Lit, id,
        [this, game]() -> PagePtr { return game->createPage ? game->createPage(*this) : nullptr; },
        game->pageX, game->pageY);
}

void GameClient::initGameSelector() {
    const auto create = games_.sidePages().createLobby;
    switchPage(Buttons::Off, 0,
               [this, create]() -> PagePtr { return create ? create(*this) : nullptr; });
}

void GameClient::initCardsBonus() {
    const auto create = games_.sidePages().createCardsBonus;
    switchPage(Buttons::Off, 0,
               [this, create]() -> PagePtr { return create ? create(*this) : nullptr; });
}

void GameClient::initGambleBonus(int win, int fromPage, int fromGame) {
    const auto create = games_.sidePages().createGambleBonus;
    switchPage(Buttons::Off, 0, [this, create, win, fromPage, fromGame]() -> PagePtr {
        return create ? create(*this, win, fromPage, fromGame) : nullptr;
    });
}

void GameClient::showMessage(const std::string& text) {
    EventLoop* loop = Platform::current().loop;
    if (messageTimer_ != 0) {
        if (loop) loop->cancel(messageTimer_);
        messageTimer_ = 0;
    }
    messageBox_->setVisible(!text.empty());
    messageText_->setText(text);
    if (!text.empty() && loop) {
        messageTimer_ = loop->setTimeout(kMessageHideMs, [this] {
            messageTimer_ = 0;
            showMessage("");
        });
    }
}

void GameClient::showNotificationResult(double chips) {
    if (!(chips > 0)) return;  // also refuses NaN
    // A balance near its bound takes fewer chips; the message says how many.
    const double added = terminal_->creditOutsideBudget(chips);
    RoundLog::instance().recordNotificationChips(added);
    if (const auto refresh = showCredits) refresh();  // a copy: the slot may be replaced
    showMessage(PlayerTexts::bonusChipsAdded(chipsText(added)));
}

void GameClient::onAddedToDisplay() {
    Device* device = Platform::current().device;
    if (!device) return;
    device->setActivationHandler([] { SyncTimer::sharedInstance().onActivate(); });
}

}  // namespace corvana
