#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "games/core/BetLinesDisplay.h"
#include "games/core/BetSelector.h"
#include "games/core/GamePage.h"
#include "games/core/GameRound.h"
#include "games/core/InfoPages.h"
#include "games/core/TakeWinHandOver.h"
#include "games/core/WinCycle.h"
#include "games/nineline/DealerGamble.h"
#include "games/nineline/NineLineBonusMath.h"
#include "games/nineline/NineLineMath.h"
#include "games/nineline/NineLineProperties.h"
#include "games/nineline/NineLineReels.h"
#include "history/RoundLog.h"
#include "platform/LifeToken.h"
#include "platform/ScopedListener.h"

namespace corvana {

class InputInterface;
class IntervalsHolder;
class Terminal;

// The round shared by the nine-line games 52, 55 and 58, built on the game core
// (src/games/core): its control table (what each status enables and does), lines
// and bets, the spin with its bookkeeping, the reels and the win presentation,
// waiting for take or gamble, the take-win count-up, autoplay, the swipe over the
// reels, the info pages, the dealer-card gamble and leaving. The game classes say
// only what differs: their artwork, character, dealer draws, the reset of their
// bonus fields, the bonus action and the bonus hand-over.
//
// Page status (gameStatus): -1 busy, 0 waiting for a spin, 1 info pages,
// 2 waiting for take or gamble, 3 gamble, 4 and 5 the bonus rounds.
class NineLineGame : public GamePage {
public:
    // How the game's character looks (games 52 and 58; game 55 has none).
    enum class Look { Waiting, Spin, LineWin, BonusWin, Hidden };

    struct Config {
        int gameId = 0;
        std::string pageClass;                   // "KalimboGame"
        std::string slotClass;                   // "KalimboSlot"
        std::string infoClass;                   // "KalimboInfo"
        std::string gambleClass;                 // "KalimboGamble"
        std::string linesClass = "KorvelLines";  // the play and win lines
        DealerGambleMath::Draws cardDraws = DealerGambleMath::Draws::Uniform;
        bool gambleFigure = false;     // game 52's climber on the gamble screen
        std::string bonusActionSound;  // played when the bonus symbols light up
        int bonusActionDelayMs = 0;    // from the bonus action to the next step; 0: at once
        std::string bonusOpenSound;    // game 55: the bonus opens when it has finished
    };

    // One win action of the win check: a line with its win in credits, or the
    // bonus with the result positions holding the bonus symbol.
    struct WinAction {
        bool bonus = false;
        int line = 0;
        int win = 0;
        std::vector<int> positions;
    };

    static constexpr int kSwipeDistance = 50;
    static constexpr int kStartAutoPlayMs = 1000;
    static constexpr int kInitSpinMs = 500;
    static constexpr int kShowWinLineMs = 500;
    // The page statuses beyond the core's busy (-1).
    static constexpr int kWaitForSpin = 0;
    static constexpr int kInfo = 1;
    static constexpr int kWaitForGamble = 2;
    static constexpr int kGamble = 3;
    static constexpr int kBonus = 4;
    static constexpr int kExtraBonus = 5;
    // The line elements' sets in the lines display: play lines, win lines, line numbers.
    static constexpr std::size_t playLines = 0;
    static constexpr std::size_t winLines = 1;
    static constexpr std::size_t lineNumbers = 2;

    ~NineLineGame() override;

    int gameId() const { return config_.gameId; }
    // Waiting for a spin, or for take or gamble, outside autoplay.
    bool waitsForPlayer() const override {
        return (gameStatus() == kWaitForSpin || gameStatus() == kWaitForGamble) && !isAutoPlay();
    }
    std::string historySource() const override { return RoundLog::gameSource(gameId()); }
    NineLineProperties& record() const { return record_; }
    const NineLineMath& math() const { return math_; }

    // --- the round's operations, also used by the gamble and the bonus rounds
    int gameStatus() const { return round_.status(); }
    // Applies the status's enable mask, except during autoplay.
    void setGameStatus(int status) { round_.setStatus(status); }
    bool isAutoPlay() const { return round_.autoPlay(); }
    void initWaitForSpin();
    void initWaitForGamble();
    void initTakeWin();
    void removeAutoPlay();
    // Adds a step of the bonus round to the round's log entry, with the round's win after it.
    void logBonusStep(decltype(StoredBonusStep::what) step,
                      RoundLog::BonusStep kind = RoundLog::BonusStep::Pick) const;
    // The bonus round has ended: clear the record's bonus (and extra bonus),
    // wait for take or gamble and take the win at once.
    void endBonus();

    // The host's showCredits slot: a bonus or the gamble puts its own display
    // there; restoreShowCredits() puts the page's own back and calls it.
    void installShowCredits(std::function<void()> show);
    // Puts the page's own display back (without calling it).
    void restoreShowCredits();
    void showCredits();
    // The character's look; Hidden hides it (shown again by the next look).
    virtual void setLook(Look look) {}
    // Whether the hat of game 52 is worn: a total bet of 30 credits or more.
    bool hatTest() const { return NineLineBonusMath::hatTest(record_.betPerLine, record_.lines); }

    // --- reels and win presentation
    void checkSpinWin();
    void showPlayLines();
    // Hides every line; the top message shows the win (`showWin`) or the lines.
    void hideLines(bool showWin);
    void showWinLine(int line);
    const std::vector<WinAction>& winActions() const { return winActions_; }
    int shownWinTotal() const { return winTotal_; }

    // --- parts, for the game classes and tests
    NineLineReels& reels() { return *reels_; }
    const BetLinesDisplay& betLines() const { return *betLines_; }
    DealerGamble& gamble() { return *gamble_; }
    DisplayObject* infoElement() const { return infoPages_.pageElement(); }
    int infoPageNum() const { return infoPages_.infoPageNum(); }
    // The info element's number of pages (five in the artwork).
    int infoPageCount() const { return infoPages_.infoPageCount(); }
    const TakeWinCounter& takeWin() const { return takeWin_.counter(); }
    // Whether the take-win count-up is still in its slow part.
    bool takeWinSlow() const { return takeWin_.counter().takeSlow(); }

protected:
    NineLineGame(GameClient& host, NineLineProperties& record, const NineLineMath& math,
                 Config config);
    // The rest of construction; the game class calls it at the end of its
    // constructor, so that the per-game operations below are in place.
    void start();

    // --- what the game classes say
    // The indices status 4 (the bonus round) enables; none by default. Status 5
    // (the extra bonus of games 52 and 58) enables 2 and 6.
    virtual std::vector<int> bonusIndices() const { return {}; }
    // Indices in status 4 and 5 go to the bonus round.
    virtual void onBonusInput(int index) {}
    // Games 52 and 58: the record's flag of a due extra bonus.
    virtual bool* extraBonusFlag() { return nullptr; }
    // The bonus hand-over: the bonus round after the bonus action (and when
    // the page is built while the record's bonus is due).
    virtual void startBonus() = 0;
    // The extra bonus of games 52 and 58 when the page is built while it is due.
    virtual void startExtraBonus() {}
    // Values an info page shows beyond the common ones.
    virtual void fillInfoPage(int page, DisplayObject& info) {}
    // The total bet display changed (game 52's hat follows it).
    virtual void onTotalBetShown() {}

private:
    void fillControls(ControlTable& controls);
    void resumeBonus();
    void selectLines(int lines);
    void applyBet(int bet);
    void showBets();
    bool spinAffordable() const;
    void spin();
    // The values of info page `page` (the first is 1) at the current bet.
    void fillInfo(int page, DisplayObject& info);
    // The win cycle's action `actionIndex` (returns how long it shows) and its end.
    int showWinAction(std::size_t actionIndex);
    void endWinCycle();
    void setTopMessage(int state, const std::string& text);
    void setBottomMessage(int state);

    NineLineProperties& record_;
    const NineLineMath& math_;
    Config config_;
    GameRound round_;
    BetSelector bets_;
    TakeWinHandOver takeWin_;
    WinCycle winCycle_;
    InfoPages infoPages_;
    std::unique_ptr<NineLineReels> reels_;
    std::unique_ptr<BetLinesDisplay> betLines_;
    std::unique_ptr<DealerGamble> gamble_;
    std::vector<WinAction> winActions_;
    int winTotal_ = 0;
    // Expires with the page: callbacks that may outlive it check it first.
    LifeToken life_;
};

}  // namespace corvana
