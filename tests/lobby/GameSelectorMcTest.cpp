// The lobby on the real host and artwork, driven by taps and the clock.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/BlockText.h"
#include "account/Common.h"
#include "account/Terminal.h"
#include "lobby/GameSelectorMc.h"
#include "registry/StandardGames.h"
#include "shell/GameClient.h"
#include "shell/SoundManager.h"
#include "support/TestPlatform.h"
#include "timesync/SyncTimer.h"

namespace corvana {
namespace {

// Builds a real GameClient on the fixture's stage and checks its lobby page through taps, control
// indices and simulated seconds. A test opens the host with an optional stored record, answers the
// clock's pending request, then advances the loop, because bonus display and stored time change on
// clock ticks and not on the answer itself. Records the host writes are collected in a list, so a
// test can tell a write from no write. The clock is one shared instance that outlives a host, so
// it has to be reset between two hosts.
constexpr double kNow = 1'700'000'000;

// A terminal record: credits, budget, tickets with the free-ticket time, two
// unstored fields, all-in counter, and the block fields.
std::string record(int credits, long long lastFreeTicket = -1, const std::string& url = "",
                   const std::string& message = "", const std::string& button = "") {
    // Fields are joined by #, so record(5) gives 5#20000#0,0,0,-1#1#1#-1###, where the last three
    // # enclose an empty link and an empty message and precede an empty button text.
    return std::to_string(credits) + "#20000#0,0,0," + std::to_string(lastFreeTicket) + "#1#1#-1#" +
           url + "#" + message + "#" + button;
}

// Owns one host at a time. A null lobby() is how the tests recognise that the lobby was left for a
// game or the bonus.
class LobbyTest : public test::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        SyncTimer::resetForTests();
    }
    void TearDown() override {
        // The host goes first, while the fixture's stage and the saves list its callback writes to
        // still exist.
        host.reset();
        SoundManager::discardAllSounds();
        SyncTimer::resetForTests();
        PlatformFixture::TearDown();
    }

    // Without an argument the host starts with no stored record at all, which differs from a
    // record holding default values. The returned reference is valid until close() or the next
    // open().
    GameClient& open(std::optional<std::string> rec = std::nullopt) {
        // The 14400 is the free-ticket interval in seconds, four hours, so one second after the
        // stored time the countdown reads 3:59:59.
        host = std::make_unique<GameClient>(
            1280, 720, std::move(rec), [this](const std::string& r) { saves.push_back(r); }, 14400,
            standardGames());
        stage.addChild(host->viewPtr());
        loop.runPending();
        return *host;
    }
    // Ends this host and its clock so the next open() starts afresh.
    void close() {
        // The stage received the view in open(), so it is detached here; otherwise the old lobby
        // would stay on the stage beside the next one.
        host->view().removeFromParent();
        host.reset();
        SyncTimer::resetForTests();
    }
    // The cast gives null when the current page is of another type, so it serves both to reach the
    // lobby and to prove that it is gone.
    GameSelectorMc* lobby() const {
        return dynamic_cast<GameSelectorMc*>(host->pageLoader().current_mc());
    }
    // Needs a shown lobby, since lobby() is dereferenced unchecked. A wrong path throws, which
    // fails the test with the path in its message instead of crashing.
    DisplayObject& at(const std::string& path) const {
        DisplayObject* e = lobby()->view().find(path);
        if (!e) throw std::runtime_error("lobby has no " + path);
        return *e;
    }
    SyncTimer& clock() const { return SyncTimer::sharedInstance(); }
    // The clock's pending request answered with that body.
    void answer(const std::string& body) { ASSERT_TRUE(http.respondLast(body)); }
    // The page is rebuilt (as when a game returns to the lobby).
    void reopen() {
        // Host and clock live on, so the new page sees whatever the clock has received since the
        // previous page was made.
        host->initGameSelector();
        loop.runPending();
    }
    // The state is read from the frame the button shows, which equals one of the kBonus constants.
    int bonusState() const { return at("bonus_btn_mc").currentFrame(); }
    std::string timeText() const { return at("bonus_btn_mc").child("time_txt")->text(); }

    std::unique_ptr<GameClient> host;
    // Whole records in the order written, the newest last. Tests clear it to count the writes of a
    // single step.
    std::vector<std::string> saves;
};

// --- creation, balance, currency ----------------------------------------------------

TEST_F(LobbyTest, CreationInstallsMaskLanguageStatesButtonsAndStartsClock) {
    // Set before open(), because the page picks the language frame of its texts while it is
    // created; frame 2 is then expected for all three.
    device.language = "ru";
    open();
    ASSERT_NE(lobby(), nullptr);
    // Indices 1 to 7 are enabled, which covers the steps, all in and start; the rest of the twenty
    // are off.
    EXPECT_EQ(host->inputInterface().mask(),
              (std::vector<int>{0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(host->inputInterface().buttonsOn())
        << "the ten control buttons stay dark in the lobby";
    EXPECT_EQ(at("chips_text").currentFrame(), 2);
    EXPECT_EQ(at("allin_mc/all_in_text").currentFrame(), 2);
    EXPECT_EQ(at("bonus_btn_mc/offline_text").currentFrame(), 2);
    EXPECT_EQ(at("currency_txt").text(), "CHP");
    EXPECT_TRUE(SyncTimer::exists());
    EXPECT_EQ(http.requests().size(), 1u);

    const auto& btns = lobby()->gameBtns();
    // Slot order of the standard games. The same number is also the frame of the picture on the
    // button, so a wrong id would show another game's artwork.
    const int lobbyOrder[] = {52, 55, 58, 32, 48};
    EXPECT_EQ(lobby()->gamesRating, std::vector<int>(std::begin(lobbyOrder), std::end(lobbyOrder)));
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(btns[i]) << i;
        EXPECT_EQ(btns[i]->gameId, lobbyOrder[i]);
        EXPECT_FALSE(btns[i]->comingSoon);
        EXPECT_EQ(btns[i]->view().x(), GameSelectorMc::coordsX[i]);
        EXPECT_EQ(btns[i]->view().y(), GameSelectorMc::coordsY[i]);
        EXPECT_EQ(btns[i]->view().find("game_image_mc")->currentFrame(), btns[i]->gameId);
        EXPECT_FALSE(btns[i]->view().find("coming_soon_mc")->visible());
        EXPECT_EQ(btns[i]->highlighted(), i == 0);
        EXPECT_EQ(btns[i]->view().parent(), lobby()->view().find("buttons_frame_mc"));
    }
    EXPECT_EQ(lobby()->currentGame, 52);
    EXPECT_TRUE(saves.empty()) << "a lobby on an unsynchronised clock writes nothing";
}

TEST_F(LobbyTest, BalanceTextShowsCreditsWithTwoDecimals) {
    struct Case {
        int credits;
        const char* text;
    };
    // One credit is worth 0.10, so 7 credits read 0.70 and 123456 read 12345.60. All in is hidden
    // at exactly zero and visible from one credit up.
    for (const Case c : {Case{0, "0.00"}, Case{7, "0.70"}, Case{10, "1.00"}, Case{25, "2.50"},
                         Case{99, "9.90"}, Case{10000, "1000.00"}, Case{123456, "12345.60"}}) {
        open(record(c.credits));
        EXPECT_EQ(at("balance_txt").text(), c.text) << c.credits;
        EXPECT_EQ(at("allin_mc").visible(), c.credits > 0) << c.credits;
        // Each pass needs a fresh host, as the record is handed over when the host is constructed.
        close();
    }
    // The sign has to survive when the whole part is zero: -7 credits are -0.70.
    EXPECT_EQ(GameSelectorMc::balanceText(-7), "-0.70");
    EXPECT_EQ(GameSelectorMc::balanceText(-250), "-25.00");
}

TEST_F(LobbyTest, ShowCreditsSlotRefreshesBalanceAndAllIn) {
    open(record(0));
    EXPECT_FALSE(at("allin_mc").visible());
    // Chips from a notification with no time service: no tick ever comes.
    host->terminal().setCredits(25);
    host->showCredits();
    EXPECT_EQ(at("balance_txt").text(), "2.50");
    EXPECT_TRUE(at("allin_mc").visible());
    host->terminal().setCredits(0);
    host->showCredits();
    EXPECT_FALSE(at("allin_mc").visible());
    // The credits change without showCredits() this time, so the control can reappear through
    // onTick() alone.
    host->terminal().setCredits(25);
    clock().time = kNow;  // the once-a-second update also shows the control again
    lobby()->onTick();
    EXPECT_TRUE(at("allin_mc").visible());
}

// --- navigation -------------------------------------------------------------

TEST_F(LobbyTest, RightAndLeftMoveHighlightAndWrapAround) {
    open();
    std::vector<int> seen;
    // Starting on slot 0, five steps visit slots 1, 2, 3, 4 and then 0 again, which covers the
    // wrap and leaves slot 0 highlighted for the step to the left.
    for (int i = 0; i < 5; ++i) {
        tap(at("button_right_mc"));
        seen.push_back(lobby()->currentGame);
    }
    EXPECT_EQ(seen, (std::vector<int>{55, 58, 32, 48, 52}))
        << "right on the last slot highlights the first";
    tap(at("button_left_mc"));
    EXPECT_EQ(lobby()->currentSelect, 4) << "left on the first slot highlights the last";
    EXPECT_EQ(lobby()->currentGame, 48);
    EXPECT_TRUE(lobby()->gameBtns()[4]->highlighted());
    EXPECT_FALSE(lobby()->gameBtns()[0]->highlighted());
    // Wrapping past the first slot stays on page 1, because five games fill a single page.
    EXPECT_EQ(lobby()->currentPage, 1);
}

TEST_F(LobbyTest, IndicesTwoAndSixStepAndSevenStartsHighlightedGame) {
    open();
    // Index 6 steps right and 2 steps left, so the highlight goes 52, 55, 58 and back to 55, the
    // game that index 7 then starts.
    host->inputInterface().ctrlInput(6);
    host->inputInterface().ctrlInput(6);
    EXPECT_EQ(lobby()->currentGame, 58);
    host->inputInterface().ctrlInput(2);
    EXPECT_EQ(lobby()->currentGame, 55);
    host->inputInterface().ctrlInput(7);
    EXPECT_EQ(host->terminal().gameId, 55);
    EXPECT_EQ(lobby(), nullptr);
}

TEST_F(LobbyTest, OtherIndicesDoNothing) {
    open();
    // Covers disabled indices as well as -1 and 25, which lie outside the mask. The page is called
    // directly, so the result does not depend on the mask in the input interface.
    for (int index : {0, 8, 9, 10, 11, 13, 17, 19, -1, 25}) {
        lobby()->onCtrlInput(index);
        ASSERT_NE(lobby(), nullptr) << index;
        EXPECT_EQ(lobby()->currentGame, 52) << index;
    }
}

TEST_F(LobbyTest, TouchOnGameButtonStartsThatGame) {
    open();
    // Slot 2 is not highlighted at this point: a touch starts the game of its own slot, 58, and
    // not the highlighted 52.
    tap(*lobby()->gameBtns()[2]->viewPtr());
    EXPECT_EQ(host->terminal().gameId, 58);
    EXPECT_EQ(lobby(), nullptr);
}

TEST_F(LobbyTest, BonusButtonOpensCardBonusInEveryState) {
    for (int state : {GameSelectorMc::kBonusOffline, GameSelectorMc::kBonusCountdown}) {
        open(record(100, static_cast<long long>(kNow)));
        if (state == GameSelectorMc::kBonusCountdown) {
            // The answer is ten seconds after the stored time and the tick adds one, so 11 of
            // 14400 seconds have passed and the button counts down. Without an answer it stays
            // offline.
            answer(std::to_string(static_cast<long long>(kNow) + 10));
            loop.advance(1000);
        }
        ASSERT_EQ(bonusState(), state);
        tap(at("bonus_btn_mc"));
        EXPECT_EQ(lobby(), nullptr) << "the bonus button leads to the card-pick bonus";
        // The bonus is not a game of the lobby, so no game id is set on the terminal.
        EXPECT_EQ(host->terminal().gameId, 0);
        close();
    }
}

// --- all in -----------------------------------------------------------------

TEST_F(LobbyTest, AllInStakesWholeBalanceOnlyWithCredits) {
    // The stake is the credits divided by the second argument, truncated toward zero: 15 by 10
    // gives 1, 5 by 10 gives 0 and -15 by 10 gives -1.
    EXPECT_EQ(GameSelectorMc::allInStake(15, 10), 1);
    EXPECT_EQ(GameSelectorMc::allInStake(5, 10), 0);
    EXPECT_EQ(GameSelectorMc::allInStake(10000, 10), 1000);
    EXPECT_EQ(GameSelectorMc::allInStake(-15, 10), -1);

    open(record(0));
    // Index 4 is the all-in control. It is called directly because the button itself is hidden at
    // zero credits.
    lobby()->onCtrlInput(4);
    EXPECT_NE(lobby(), nullptr) << "no all in without credits";
    close();

    open(record(5));
    ASSERT_TRUE(at("allin_mc").visible());
    tap(at("allin_mc"));
    EXPECT_EQ(lobby(), nullptr) << "credits 5 still open the gamble, with a stake of 0";
}

// --- bonus button and the clock --------------------------------------------------

TEST_F(LobbyTest, FreshRecordStoresFirstSynchronisedSecondThenCountsDown) {
    open();
    EXPECT_EQ(bonusState(), GameSelectorMc::kBonusOffline);
    // The answer alone writes nothing; the stored time is set by the tick that follows, hence kNow
    // + 1 and not kNow.
    answer(std::to_string(static_cast<long long>(kNow)));
    EXPECT_TRUE(saves.empty());
    loop.advance(1000);  // first counted second
    EXPECT_EQ(host->terminal().cardsBonusProperties.lastFreeTicketTime(), kNow + 1);
    ASSERT_EQ(saves.size(), 1u) << "the stored time is saved at once";
    EXPECT_NE(saves[0].find(",0,0," + std::to_string(static_cast<long long>(kNow) + 1) + "#"),
              std::string::npos)
        << saves[0];
    EXPECT_EQ(bonusState(), GameSelectorMc::kBonusOffline)
        << "offline in the second that stores the time";
    // The clock is now at kNow + 2, one second after the stored time, so 14399 seconds remain.
    loop.advance(1000);
    EXPECT_EQ(bonusState(), GameSelectorMc::kBonusCountdown);
    EXPECT_EQ(timeText(), "3:59:59");
    EXPECT_EQ(at("bonus_btn_mc/bonus_text").className(), "LobbyBonusWaitText");
    // Now 62 seconds have passed since the stored time, leaving 14338, or 3:58:58. Plain countdown
    // ticks write nothing, so the number of saves stays at one.
    loop.advance(61000);
    EXPECT_EQ(timeText(), "3:58:58");
    EXPECT_EQ(saves.size(), 1u);
}

// Steps over both edges of the interval. With the extra second of the first tick, an answer of
// stored + 14398 leaves one second, stored + 14399 makes the ticket ready, and stored + 100 leaves
// 14299 seconds, or 3:58:19.
TEST_F(LobbyTest, BonusStateFollowsStoredTimeAndClock) {
    const long long stored = static_cast<long long>(kNow);
    struct Case {
        const char* name;
        long long answerTime;  // the clock reads this + 1 at the first tick
        int state;
        // Null skips the check of the countdown text.
        const char* time;
        long long storedAfter;
    };
    for (const Case c : {
             Case{"WaitingStill", stored + 100, GameSelectorMc::kBonusCountdown, "3:58:19", stored},
             Case{"OneSecondLeft", stored + 14398, GameSelectorMc::kBonusCountdown, "0:00:01",
                  stored},
             Case{"IntervalOver", stored + 14399, GameSelectorMc::kBonusReady, nullptr, stored},
             Case{"LongOver", stored + 900000, GameSelectorMc::kBonusReady, nullptr, stored},
             Case{"ClockEarlierRestarts", stored - 5000, GameSelectorMc::kBonusOffline, nullptr,
                  stored - 4999},
         }) {
        SCOPED_TRACE(c.name);
        open(record(100, stored));
        // A stored time is not enough for a countdown: until the clock has an answer, the button
        // is offline.
        EXPECT_EQ(bonusState(), GameSelectorMc::kBonusOffline);
        answer(std::to_string(c.answerTime));
        loop.advance(1000);
        EXPECT_EQ(bonusState(), c.state);
        EXPECT_EQ(host->terminal().cardsBonusProperties.lastFreeTicketTime(), c.storedAfter);
        if (c.time) {
            EXPECT_EQ(timeText(), c.time);
        }
        if (c.state == GameSelectorMc::kBonusReady) {
            EXPECT_EQ(at("bonus_btn_mc/bonus_text").className(), "LobbyBonusReadyText");
        }
        close();
    }
}

TEST_F(LobbyTest, ClockEarlierThanStoredTimeRestartsFullInterval) {
    const long long stored = static_cast<long long>(kNow) + 50000;
    open(record(100, stored));
    answer(std::to_string(static_cast<long long>(kNow)));
    // The first tick finds the clock before the stored time and replaces that time with kNow + 1;
    // the second shows the first second of a new full interval. Kept as it was, the stored time
    // would add 50000 seconds to the wait.
    loop.advance(2000);
    EXPECT_EQ(host->terminal().cardsBonusProperties.lastFreeTicketTime(), kNow + 1);
    EXPECT_EQ(timeText(), "3:59:59");
}

TEST_F(LobbyTest, TimeBeyondStoredRangeIsKeptAtTheBound) {
    open();
    // This number is above the largest signed 64-bit value, about 9.22e18, so the stored time must
    // be held at that bound instead of overflowing.
    answer("99999999999999999999");
    loop.advance(2000);
    EXPECT_EQ(host->terminal().cardsBonusProperties.lastFreeTicketTime(), INT64_MAX);
    // Seconds no longer change a number that large: the wait never ends.
    EXPECT_EQ(bonusState(), GameSelectorMc::kBonusOffline);
}

TEST_F(LobbyTest, ActivationTurnsBonusOfflineAgainAfterResync) {
    open(record(100, static_cast<long long>(kNow)));
    answer(std::to_string(static_cast<long long>(kNow) + 10));
    loop.advance(1000);
    ASSERT_EQ(bonusState(), GameSelectorMc::kBonusCountdown);
    // Activation leaves the clock unsynchronised until a new answer comes. None is given here, so
    // the shown countdown is not updated during the next three seconds.
    clock().onActivate();
    loop.advance(3000);
    EXPECT_EQ(bonusState(), GameSelectorMc::kBonusCountdown)
        << "a shown page keeps its last display";
    reopen();
    EXPECT_EQ(bonusState(), GameSelectorMc::kBonusOffline)
        << "a page made while unsynchronised is offline";
}

TEST_F(LobbyTest, UnloadedLobbyGetsNoTicks) {
    open(record(100, static_cast<long long>(kNow)));
    answer(std::to_string(static_cast<long long>(kNow) + 10));
    host->initGame(52);
    // Counted after the game has opened, so writes made by the change of page do not matter.
    const std::size_t before = saves.size();
    loop.advance(3000);
    EXPECT_EQ(saves.size(), before);
    // The clock itself keeps counting without a lobby: kNow + 10 from the answer plus three ticks.
    EXPECT_EQ(clock().time, kNow + 13);
}

// --- remote block -------------------------------------------------------------

TEST_F(LobbyTest, BlockFromClockIsCopiedSavedAndShown) {
    open();
    EXPECT_FALSE(at("block_mc").visible());
    answer("1700000000###https://new.example/app###Moved to a new home###GO THERE");
    EXPECT_FALSE(at("block_mc").visible()) << "the block is read only at creation";
    // Clearing here makes the last save one that was written by the page built next.
    saves.clear();
    reopen();
    EXPECT_TRUE(at("block_mc").visible());
    EXPECT_EQ(host->terminal().blockingURL, "https://new.example/app");
    EXPECT_EQ(at("block_mc/message_txt").text(), "Moved to a new home");
    EXPECT_EQ(at("block_mc/button_txt").text(), "GO THERE");
    ASSERT_FALSE(saves.empty());
    // The answer separates its fields with ### but the record uses a single #, so the block is
    // written in the record's own form.
    EXPECT_NE(saves.back().find("#https://new.example/app#Moved to a new home#GO THERE"),
              std::string::npos);
    EXPECT_FALSE(host->inputInterface().buttonsOn());

    // Opening the link hands the address to the device once and leaves the lobby in place.
    tap(at("block_mc/link_btn"));
    EXPECT_EQ(device.openedUrls, (std::vector<std::string>{"https://new.example/app"}));
    EXPECT_NE(lobby(), nullptr);
}

TEST_F(LobbyTest, OverlayLiesOverEverythingElse) {
    open(record(100, -1, "https://a.example/", "Gone", "VISIT"));
    ASSERT_TRUE(at("block_mc").visible());
    const auto& children = lobby()->view().children();
    // The last child lies on top, so it is the one that receives a touch. An element added after
    // the block would be reachable in spite of it.
    EXPECT_EQ(children.back().get(), &at("block_mc"));
    // Unblocked, these taps would open the bonus, open all in, move the highlight and start game
    // 55; the unchanged page and game show that none got through.
    for (const char* path : {"bonus_btn_mc", "allin_mc", "button_right_mc"}) tap(at(path));
    tap(*lobby()->gameBtns()[1]->viewPtr());
    ASSERT_NE(lobby(), nullptr) << "a touch beside the link button reached the lobby below";
    EXPECT_EQ(lobby()->currentGame, 52);
}

TEST_F(LobbyTest, NoneFromClockClearsStoredBlockButKeepsTexts) {
    open(record(100, static_cast<long long>(kNow) - 10, "https://old.example/", "Old message",
                "OLD"));
    EXPECT_TRUE(at("block_mc").visible());
    answer("1700000000###none");
    saves.clear();
    reopen();
    EXPECT_FALSE(at("block_mc").visible());
    EXPECT_EQ(host->terminal().blockingURL, "");
    // The free-ticket time in the record is ten seconds before the clock's, so the bonus update
    // has nothing to store and the one save comes from clearing the block.
    ASSERT_EQ(saves.size(), 1u);
    // The two adjacent # enclose the emptied link. It alone decides whether the block is shown,
    // while message and button text stay in the record.
    EXPECT_NE(saves[0].find("#-1##Old message#OLD"), std::string::npos) << saves[0];
}

TEST_F(LobbyTest, NoneFromClockLiftsTheShownBlockAtTheNextTick) {
    open(record(100, static_cast<long long>(kNow) - 10, "https://old.example/", "Old message",
                "OLD"));
    // Kept to prove that the block is lifted from this same page, without the lobby being rebuilt.
    GameSelectorMc* shown = lobby();
    ASSERT_TRUE(at("block_mc").visible());
    saves.clear();
    answer("1700000000###none");
    loop.advance(SyncTimer::kTickMs);
    EXPECT_EQ(lobby(), shown) << "the lobby itself stays";
    EXPECT_FALSE(at("block_mc").visible());
    EXPECT_EQ(host->terminal().blockingURL, "");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_NE(saves[0].find("##Old message#OLD"), std::string::npos) << saves[0];
    // Slot 1 lay under the block before, so starting its game shows that touches pass again.
    tap(*lobby()->gameBtns()[1]->viewPtr());
    EXPECT_EQ(lobby(), nullptr) << "the games can be reached again";
}

TEST_F(LobbyTest, ABlockSentWhileTheLobbyIsShownWaitsForTheNextLobby) {
    open(record(100, static_cast<long long>(kNow) - 10));
    saves.clear();
    answer("1700000000###https://new.example/app###Moved###GO");
    // Three ticks rule out a late display. Lifting a block works on a shown page, but a new block
    // is neither shown nor saved until a lobby is created.
    loop.advance(3 * SyncTimer::kTickMs);
    EXPECT_FALSE(at("block_mc").visible());
    EXPECT_TRUE(saves.empty());
}

TEST_F(LobbyTest, EmptyClockFieldLeavesStoredBlock) {
    // In the last body the six # are two separators around an empty link, so m and b are message
    // and button texts that must not replace the stored ones.
    for (const char* body : {"", "1700000000", "1700000000######m###b"}) {
        SCOPED_TRACE(body);
        // A stored free-ticket time before the clock's: the update stores nothing.
        open(record(100, static_cast<long long>(kNow) - 10, "https://old.example/", "Old message",
                    "OLD"));
        if (*body) answer(body);  // no answer yet, an answer without a link, an empty link
        saves.clear();
        reopen();
        EXPECT_TRUE(at("block_mc").visible());
        EXPECT_EQ(at("block_mc/message_txt").text(), "Old message");
        EXPECT_EQ(at("block_mc/button_txt").text(), "OLD");
        EXPECT_TRUE(saves.empty());
        close();
    }
}

TEST_F(LobbyTest, AMegabyteStoredMessageIsShownCutToItsLimit) {
    // Laid out whole, such a text stalled every launch for minutes.
    open(record(100, -1, "https://old.example/", std::string(1u << 20, 'w') + "\x1b",
                std::string(5000, 'B')));
    ASSERT_TRUE(at("block_mc").visible());
    EXPECT_EQ(at("block_mc/message_txt").text(), std::string(blocktext::kMaxMessageChars, 'w'));
    EXPECT_EQ(at("block_mc/button_txt").text(), std::string(blocktext::kMaxButtonChars, 'B'));
}

TEST_F(LobbyTest, LinkOfAnotherSchemeIsNeverOpened) {
    for (const char* url :
         {"javascript:alert(1)", "file:///etc/passwd", "intent://x", "ftp://a.example/"}) {
        SCOPED_TRACE(url);
        // Emptied in each pass, so the line found below was written for this link and not for an
        // earlier one.
        debugLines.clear();
        open(record(100, -1, url, "Blocked", "OPEN"));
        ASSERT_TRUE(at("block_mc").visible()) << "the overlay stays shown";
        tap(at("block_mc/link_btn"));
        EXPECT_TRUE(device.openedUrls.empty());
        // The device keeps its own list of refused links; that it stays empty shows the lobby
        // rejects the scheme before calling the device.
        EXPECT_TRUE(device.refusedUrls.empty()) << "the link must not even reach the device";
        EXPECT_TRUE(debugContains("not an http or https link"));
        EXPECT_NE(lobby(), nullptr);
        close();
    }
}

// --- other game counts ----------------------------------------------------------

class LobbyGamesNumTest : public LobbyTest {
protected:
    // Replaces the standard lobby with one made for the given number of games. The loader owns the
    // new page, so the returned reference ends with the next change of page.
    GameSelectorMc& openWith(int gamesNum) {
        open();
        host->pageLoader().unloadPage();
        host->pageLoader().loadPage(std::make_unique<GameSelectorMc>(*host, gamesNum));
        return *lobby();
    }
};

TEST_F(LobbyGamesNumTest, ComingSoonSlotsAreSkippedAndIgnoreTouches) {
    GameSelectorMc& l = openWith(3);
    const auto& btns = l.gameBtns();
    EXPECT_FALSE(btns[2]->comingSoon);
    EXPECT_TRUE(btns[3]->comingSoon);
    EXPECT_TRUE(btns[4]->comingSoon);
    EXPECT_TRUE(btns[3]->view().find("coming_soon_mc")->visible());
    tap(*btns[4]->viewPtr());
    // Comparing addresses also catches a lobby that was left and built again.
    ASSERT_EQ(lobby(), &l) << "a coming-soon button ignores touches";

    // Index 5 steps right like 6, and 3 steps left like 2. With three games the playable slots are
    // 0 to 2, so two steps reach 58.
    l.onCtrlInput(5);
    l.onCtrlInput(5);
    EXPECT_EQ(l.currentGame, 58);
    l.onCtrlInput(5);  // the next slot is coming soon: the next page, which is page 1 again
    EXPECT_EQ(l.currentSelect, 0);
    EXPECT_EQ(l.currentGame, 52);
    l.onCtrlInput(3);  // previous page from slot 0 highlights the last playable slot
    EXPECT_EQ(l.currentSelect, 2);
    EXPECT_EQ(l.currentGame, 58);
}

TEST_F(LobbyGamesNumTest, NoGamesBuildsNoButtonsAndStartsNothing) {
    GameSelectorMc& l = openWith(0);
    for (const auto& b : l.gameBtns()) EXPECT_EQ(b, nullptr);
    EXPECT_EQ(l.currentGame, 0);
    // With no game to highlight, steps must not search for a playable slot forever, and index 7
    // must not start game 0.
    for (int index : {2, 3, 5, 6, 7}) {
        l.onCtrlInput(index);
        ASSERT_EQ(lobby(), &l) << index;
        EXPECT_EQ(l.currentGame, 0);
    }
}

// --- keyboard -------------------------------------------------------------------------

// The centre of an element on the stage.
std::pair<double, double> centreOf(const DisplayObject& e) {
    // The bounds are in the element's own coordinates; mapping their centre to the stage makes
    // elements with different parents comparable.
    const Rect r = e.localBounds();
    double x = 0, y = 0;
    e.localToGlobal(r.x + r.width / 2, r.y + r.height / 2, x, y);
    return {x, y};
}

TEST_F(LobbyTest, TheArrowsMoveAVisibleFocusOverTheGamesBonusAndAllInAndReturnOpens) {
    // Credits are needed so that all in is visible and can take the focus.
    open(record(10000));
    GameSelectorMc& page = *lobby();
    const auto& btns = page.gameBtns();
    EXPECT_FALSE(page.keyFocus().mark().visible()) << "no mark before a key is used";
    // The key target is the element that a confirming key would press. It exists before the mark
    // is first shown.
    EXPECT_EQ(host->keyTarget(7, KeyRole::Confirm), &btns[0]->view())
        << "the highlighted game has the focus";
    using M = KeyFocus::Move;
    // Each move lands on a target lying that way; a focused game is the highlighted one,
    // and the mark stands above the focused target.
    const M moves[] = {M::Right, M::Right, M::Down, M::Left, M::Down, M::Up,
                       M::Up,    M::Up,    M::Up,   M::Down, M::Down, M::Down};
    bool reachedBonus = false;
    bool reachedAllIn = false;
    for (const M move : moves) {
        DisplayObject* from = host->keyTarget(7, KeyRole::Confirm);
        ASSERT_NE(from, nullptr);
        EXPECT_TRUE(host->moveFocus(move)) << "the lobby takes every arrow";
        DisplayObject* to = host->keyTarget(7, KeyRole::Confirm);
        ASSERT_NE(to, nullptr);
        const auto [fx, fy] = centreOf(*from);
        const auto [tx, ty] = centreOf(*to);
        // At an edge the focus may stay where it is; the arrow still counts as taken, so the
        // direction is checked for real moves.
        if (to != from) {
            // Positive when the new centre lies the way of the arrow. Stage y grows downward, so
            // moving up means the old y is the larger one.
            const double ahead = move == M::Left    ? fx - tx
                                 : move == M::Right ? tx - fx
                                 : move == M::Up    ? fy - ty
                                                    : ty - fy;
            EXPECT_GT(ahead, 0) << "the focus moved the way of the arrow";
        }
        // Focus and highlight must agree on a game, otherwise the confirming key and index 7 would
        // start different ones. On the bonus or all in, no slot is compared.
        for (int i = 0; i < 5; ++i) {
            if (to == &btns[i]->view()) {
                EXPECT_EQ(page.currentSelect, i);
            }
        }
        reachedBonus = reachedBonus || to == &at("bonus_btn_mc");
        reachedAllIn = reachedAllIn || to == &at("allin_mc");
        const DisplayObject& mark = page.keyFocus().mark();
        EXPECT_TRUE(mark.visible());
        EXPECT_LT(centreOf(mark).second, ty) << "the mark stands above the focus";
    }
    EXPECT_TRUE(reachedBonus) << "up leads to the bonus box";
    EXPECT_TRUE(reachedAllIn) << "down leads to all in";
    // Back on a game, Return opens it.
    while (host->keyTarget(7, KeyRole::Confirm) == &at("allin_mc") ||
           host->keyTarget(7, KeyRole::Confirm) == &at("bonus_btn_mc"))
        host->moveFocus(M::Up);
    tap(*host->keyTarget(7, KeyRole::Confirm));
    loop.runPending();
    EXPECT_EQ(lobby(), nullptr) << "the game opened";
}

}  // namespace
}  // namespace corvana
