#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "lobby/GameSelectorBtn.h"
#include "platform/LifeToken.h"
#include "shell/Page.h"

namespace corvana {

class GameClient;

// The lobby: the balance with its currency, the five game buttons with one
// highlighted, left and right buttons that move the highlight, the bonus
// button with the time to the next free ticket (driven by the clock's
// once-a-second tick, no timers of its own), the all-in control, and the
// block overlay when the time service has asked for one.
class GameSelectorMc : public Page {
public:
    static constexpr int gamesPerPage = 5;
    static constexpr std::array<double, 5> coordsX{5, 215, 425, 110, 320};
    static constexpr std::array<double, 5> coordsY{240, 240, 240, 350, 350};
    static constexpr double coordsDY = 0;

    // Bonus button states.
    static constexpr int kBonusReady = 1;
    static constexpr int kBonusOffline = 2;
    static constexpr int kBonusCountdown = 3;

    static constexpr int kIndexBonus = 1;
    static constexpr int kIndexPrevGame = 2;
    static constexpr int kIndexLeft = 3;
    static constexpr int kIndexAllIn = 4;
    static constexpr int kIndexRight = 5;
    static constexpr int kIndexNextGame = 6;
    static constexpr int kIndexStartGame = 7;

    explicit GameSelectorMc(GameClient& host);
    // A lobby showing the first `gamesNum` of the host's games, the rest of its buttons
    // coming soon (the page logic for other counts: several pages, none at all).
    GameSelectorMc(GameClient& host, int gamesNum);
    ~GameSelectorMc() override;

    // "0.70" for 7, "2.50" for 25: credits in the smallest money unit.
    static std::string balanceText(int credits);
    // The all-in stake in chips: the whole balance, truncated toward zero.
    static int allInStake(int credits, int denomination) {
        return denomination > 0 ? credits / denomination : 0;
    }

    // The host's games in lobby order.
    const std::vector<int> gamesRating;
    int currentPage = 1;
    int currentSelect = 0;
    int currentGame = 0;
    const std::array<std::unique_ptr<GameSelectorBtn>, gamesPerPage>& gameBtns() const {
        return gameBtns_;
    }
    int gamesNum() const { return gamesNum_; }

    void initGamesPage(int page, bool selectFirst);
    void initCurrentSelect();
    void nextGame();
    void prevGame();
    void nextPage();
    void prevPage();

    // The balance, and the all-in control, which is there exactly when
    // there are credits to stake.
    void showCredits();
    void showCurrency();
    // The once-a-second update, also run at creation. The clock's tick also
    // lifts a block the time service has withdrawn ("none") while the lobby
    // is shown.
    void onTick();
    void onCtrlInput(int index);

    // The keyboard: the arrows move over the game buttons, the bonus box and all in (a game
    // button with the focus is the highlighted one); Return opens what has the focus.
    // The digits touch what sends their index: 1 the bonus box, 3 and 5 the arrows (2 and
    // 6 too while every game fits on one page, where they do the same), 4 all in, 7 the
    // highlighted game.
    bool moveFocus(KeyFocus::Move move) override;
    DisplayObject* focusedTarget() override;
    DisplayObject* indexTarget(int index) override;
    const KeyFocus& keyFocus() const { return *focus_; }

private:
    int lastPage() const;
    DisplayObject& element(const char* path);
    void connect(const char* path, int index);
    void applyBlock();
    void liftWithdrawnBlock();
    void showBonus(int state);
    // The focus's targets as the page stands: the playable game buttons, bonus, all in.
    void updateFocusTargets();

    int gamesNum_;
    std::array<std::unique_ptr<GameSelectorBtn>, gamesPerPage> gameBtns_;
    std::unique_ptr<KeyFocus> focus_;
    LifeToken life_;
};

}  // namespace corvana
