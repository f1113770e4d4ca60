#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/DisplayObject.h"
#include "platform/EventLoop.h"
#include "shell/ControlKeys.h"
#include "shell/GameRegistry.h"
#include "shell/InputInterface.h"
#include "shell/IntervalsHolder.h"
#include "shell/PageLoader.h"
#include "shell/SavePause.h"

namespace corvana {

class HistoryOverlay;
class Terminal;

// The one screen of the terminal: the game screen between two columns of
// control buttons, the account, the input, the named timers and the page
// loader. It switches between the lobby, the games and the side pages.
class GameClient {
public:
    // `games` are the games and side pages it offers; they must outlive the host.
    GameClient(int displayWidth, int displayHeight, std::optional<std::string> terminalRecord,
               std::function<void(const std::string&)> save, int cardsBonusInterval,
               const GameRegistry& games);
    ~GameClient();
    GameClient(const GameClient&) = delete;
    GameClient& operator=(const GameClient&) = delete;

    static constexpr double kScreenAspect = 0.75;  // height / width of the game screen
    static constexpr TimeMs kMessageHideMs = 3000;
    static constexpr int kButtonCount = 10;
    static constexpr double kButtonPitch = 96;  // y = pitch x slot in a column
    static constexpr int kStickTimeMs = 1000;
    // A touch on a button column above this height (column units) is a touch on its
    // CORVANA logo.
    static constexpr double kLogoBottom = 114;

    DisplayObject& view() { return *view_; }
    DisplayPtr viewPtr() { return view_; }
    Terminal& terminal() { return *terminal_; }
    InputInterface& inputInterface() { return *inputInterface_; }
    IntervalsHolder& intervalsHolder() { return *intervalsHolder_; }
    PageLoader& pageLoader() { return *pageLoader_; }
    // The paused state shown while the account cannot be saved.
    SavePause& savePause() { return *savePause_; }
    // The games the host offers and the side pages, with their page factories.
    const GameRegistry& gameRegistry() const { return games_; }

    // The control button of that index (0..9), nullptr outside.
    DisplayObject* controlButton(int index);
    // screen_mc/page_frame_mc: where the current page's view is placed.
    DisplayObject& pageFrame();
    // screen_mc/message_box_mc.
    DisplayObject& messageBox();

    void initGame(int id);
    void initGameSelector();
    void initCardsBonus();
    void initGambleBonus(int win, int fromPage = 0, int fromGame = 0);

    // --- the recall screen
    // Opens the history over the current page when that page waits for the player (and
    // nothing holds the input), or closes it when open; otherwise does nothing.
    void toggleHistory();
    bool historyShown() const { return history_ != nullptr; }
    HistoryOverlay* history() const { return history_.get(); }
    // What a key standing for control button `index` reaches: on a page that takes the
    // keyboard itself (the lobby, the side pages) what the key's role names there (the
    // element sending that index, the focused target, the way back), else the button;
    // while the recall screen is open only its paging arrows (2 and 6).
    // A key asks for it, so from then on the host counts the keyboard as in use.
    DisplayObject* keyTarget(int index, KeyRole role = KeyRole::Digit);
    // An arrow key: moves the page's own focus; false when the page has none or it did
    // not move (then Left and Right stand for buttons 2 and 6).
    bool moveFocus(KeyFocus::Move move);
    // What Escape touches: the recall screen's close button while it is open, else the
    // page's way back (none in the games).
    DisplayObject* escapeTarget();
    // Closes the recall screen when it is open.
    void closeHistory();
    // Whether a key has reached the host in this run (the pages then show their focus
    // mark from the start).
    bool keysUsed() const { return keysUsed_; }

    // --- the sound
    // Turns all the sound off or on again at once (the speaker button under the right
    // column's logo, key S), on every page and whatever holds the input. While the
    // command line holds the sound off for the run, it says so instead.
    void toggleSound();
    // buttons_right_mc/sound_btn_mc: state 1 sound on, 2 muted; hidden when the
    // platform offers no sound switch.
    DisplayObject& soundButton() { return *soundButton_; }

    // Shows the text in the message box for 3000 ms; the empty text hides it.
    void showMessage(const std::string& text);
    // Credits the chips of a bonus notification (chips x denomination).
    void showNotificationResult(double chips);

    // Lays the host out for a display of that size (run again on resize).
    void layout(int displayWidth, int displayHeight);
    // Called once the host's view is on the display.
    void onAddedToDisplay();

    // Refresh slots of the current page; every unload resets them to no-ops.
    std::function<void()> showCredits = [] {};
    std::function<void()> showCurrency = [] {};
    std::function<void()> showDenomination = [] {};
    std::function<void()> updateCardsBonus = [] {};

private:
    void createButtons();
    // Shows the sound switch's state on the speaker button.
    void showSound();
    // Which host buttons a page is shown with.
    enum class Buttons { Lit, Off };
    // Unloads the current page and loads what `create` builds at (x, y) of the frame.
    void switchPage(Buttons buttons, int gameId, const std::function<PagePtr()>& create,
                    double x = 0, double y = 0);

    const GameRegistry& games_;
    DisplayPtr view_;
    DisplayObject* screen_ = nullptr;
    DisplayObject* pageFrame_ = nullptr;
    DisplayObject* messageBox_ = nullptr;
    DisplayObject* messageText_ = nullptr;
    DisplayObject* buttonsLeft_ = nullptr;
    DisplayObject* buttonsRight_ = nullptr;
    DisplayObject* soundButton_ = nullptr;
    DisplayObject* bgLeft_ = nullptr;
    DisplayObject* bgRight_ = nullptr;
    double designHeight_ = 768;
    std::vector<DisplayPtr> buttons_;
    TimerId messageTimer_ = 0;
    std::unique_ptr<IntervalsHolder> intervalsHolder_;
    std::unique_ptr<InputInterface> inputInterface_;
    std::unique_ptr<Terminal> terminal_;
    std::unique_ptr<PageLoader> pageLoader_;
    std::unique_ptr<SavePause> savePause_;
    std::unique_ptr<HistoryOverlay> history_;
    bool keysUsed_ = false;
};

}  // namespace corvana
