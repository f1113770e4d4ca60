/*
 * Drives the host that frames the game pages: it lays out the screen and button columns, switches
 * pages, shows timed messages, credits bonuses and passes touches to the control buttons and the
 * speaker. The fixture supplies recorded audio and web requests, a device and a loop whose clock
 * moves when a test advances it. Most tests build a host, act through its methods or through the
 * stage, and then read the display tree and the account. A test that needs the speaker must set up
 * the sound switch before it builds the host.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ShellFixture.h"
#include "account/Common.h"
#include "lobby/GameSelectorMc.h"
#include "platform/SoundSwitch.h"
#include "registry/StandardGames.h"
#include "support/ProgramRun.h"

namespace corvana::test {
namespace {

class GameClientTest : public ShellFixture {
protected:
    // Looks an element up by its path from the host's view. The path must exist; one that finds
    // nothing is reported by name.
    DisplayObject& el(const char* path) {
        DisplayObject* e = host->view().find(path);
        EXPECT_NE(e, nullptr) << path;
        return *e;
    }
    DisplayObject& message() { return el("screen_mc/message_box_mc"); }
    std::string messageText() { return el("screen_mc/message_box_mc/message_txt").text(); }

    // A sound switch over the recorded audio, its settings in the test's data folder.
    void useSoundSwitch(SoundSwitch::RunOverride override = SoundSwitch::RunOverride::None) {
        // The fixture's pointer is cleared before the old switch goes away and set again once the
        // new one exists, and install() runs after that. The new switch reads the same data
        // folder, which is how a test plays a second run.
        sound = nullptr;
        soundSwitch.reset();
        soundSwitch.emplace(audio, SoundSwitch::settingsFileIn(device.dataDir), override);
        sound = &*soundSwitch;
        install();
    }
    // A touch at (x, y) of a button column, in its own units.
    void touchColumn(const char* column, double x, double y) {
        // The layout moves and scales the column, so its own units are turned into stage
        // coordinates first.
        double gx = 0, gy = 0;
        el(column).localToGlobal(x, y, gx, gy);
        stage.pointerDown(gx, gy);
        stage.pointerUp(gx, gy);
        // Lets whatever the touch queued run before the test looks at the result.
        loop.runPending();
    }
    // The speaker button's look: 1 sound on, 2 muted.
    int speakerLook() { return host->soundButton().currentFrame(); }

    std::optional<SoundSwitch> soundSwitch;
};

// Layout figures in design units (design height 768, columns 140 wide,
// backgrounds 1600 wide, screen artwork 1024 x 768).
struct LayoutCase {
    int width, height;
    double screenX, screenY, screenWidth;
    double leftX, rightX;
};

TEST_F(GameClientTest, LayoutFitsTheFourThreeScreenBetweenTheColumns) {
    // The display's width in design units is round(768 * width / height). For 1024 x 768 it is
    // 1024: less two columns of 140 the screen is 744 wide and 558 high, so y is (768 - 558) / 2 =
    // 105. For 2560 x 1080 it is 1820: the full 1024 fits, x is (1820 - 1024) / 2 = 398, and the
    // columns start at 398 - 140 = 258 and 398 + 1024 = 1422. For 1280 x 720 it is 1365, and half
    // of 341 is rounded up to 171.
    const LayoutCase cases[] = {
        // Close to square: full width between the columns, centred vertically.
        {1024, 768, 140, 105, 744, 0, 884},
        {800, 800, 140, 201, 488, 0, 628},
        {1024, 1024, 140, 201, 488, 0, 628},
        // Wider: full height, centred between the columns, which move inward.
        {2560, 1080, 398, 0, 1024, 258, 1422},
        {1280, 720, 171, 0, 1024, 31, 1195},
        {1920, 1080, 171, 0, 1024, 31, 1195},
        // Exactly the columns plus a 4:3 screen: both rules agree.
        {1304, 768, 140, 0, 1024, 0, 1164},
    };
    makeHost();
    // One host is laid out again for each size, so anything left over from the previous size would
    // show.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        host->layout(c.width, c.height);
        DisplayObject& screen = el("screen_mc");
        EXPECT_DOUBLE_EQ(screen.x(), c.screenX);
        EXPECT_DOUBLE_EQ(screen.y(), c.screenY);
        EXPECT_DOUBLE_EQ(screen.scale() * 1024, c.screenWidth);
        EXPECT_DOUBLE_EQ(el("buttons_left_mc").x(), c.leftX);
        EXPECT_DOUBLE_EQ(el("buttons_right_mc").x(), c.rightX);
        // The backgrounds touch the columns: the left one ends where the left column starts, and
        // the right one starts 140 further on, where the right column ends.
        EXPECT_DOUBLE_EQ(el("bgleft_mc").x(), c.leftX - 1600);
        EXPECT_DOUBLE_EQ(el("bgright_mc").x(), c.rightX + 140);
        EXPECT_DOUBLE_EQ(host->view().scale(), c.height / 768.0);
        // The columns and the screen stay inside the display.
        const double total = std::round(768.0 * c.width / c.height);
        EXPECT_GE(c.leftX, 0);
        EXPECT_LE(c.rightX + 140, total);
        // The screen is 4:3, so its height is three quarters of its width, and together with the
        // equal margins above and below it must fit in 768.
        EXPECT_LE(c.screenY * 2 + c.screenWidth * 0.75, 768);
    }
}

TEST_F(GameClientTest, LayoutIgnoresAnEmptyDisplay) {
    makeHost(1024, 768);
    // An empty or negative size must leave the last good layout in place: 105 is the y that 1024 x
    // 768 gave.
    host->layout(0, 0);
    host->layout(-5, 100);
    EXPECT_DOUBLE_EQ(el("screen_mc").y(), 105);
    EXPECT_TRUE(debugContains("ignoring layout"));
}

TEST_F(GameClientTest, ButtonsSitInTheirColumnsAndSlots) {
    makeHost();
    // The right column does not follow the index: from slot 0 down it holds buttons 0, 1, 9, 8 and
    // 7. The left one holds 2 to 6 in order.
    const struct {
        int index;
        const char* column;
        int slot;
    } places[] = {{0, "buttons_right_mc", 0}, {1, "buttons_right_mc", 1},
                  {2, "buttons_left_mc", 0},  {3, "buttons_left_mc", 1},
                  {4, "buttons_left_mc", 2},  {5, "buttons_left_mc", 3},
                  {6, "buttons_left_mc", 4},  {7, "buttons_right_mc", 4},
                  {8, "buttons_right_mc", 3}, {9, "buttons_right_mc", 2}};
    for (const auto& p : places) {
        DisplayObject* button = host->controlButton(p.index);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->parent(), &el((std::string(p.column) + "/buttons_frame_mc").c_str()))
            << p.index;
        // Slots count from 0 and are 96 design units apart, while the frames of text_mc count from
        // 1, so button 0 shows frame 1.
        EXPECT_DOUBLE_EQ(button->y(), 96.0 * p.slot) << p.index;
        EXPECT_EQ(button->child("text_mc")->currentFrame(), p.index + 1);
    }
    // An index outside 0 to 9 gives null, so a caller has to check before using the button.
    EXPECT_EQ(host->controlButton(10), nullptr);
    EXPECT_EQ(host->controlButton(-1), nullptr);
}

TEST_F(GameClientTest, ConstructionSetsTheBonusIntervalAndLoadsTheLobby) {
    // Built by hand and not with makeHost, because the bonus interval under test is a constructor
    // argument: 3600 here, not the usual 14400.
    host = std::make_unique<GameClient>(
        1024, 768, std::nullopt, [](const std::string&) {}, 3600, standardGames());
    EXPECT_EQ(Common::bonusInterval, 3600);
    EXPECT_NE(host->pageLoader().current_mc(), nullptr);
    EXPECT_EQ(host->terminal().gameId, 0);
    EXPECT_FALSE(host->inputInterface().buttonsOn());
    EXPECT_FALSE(message().visible());
    host.reset();
    // The interval is a global shared by all tests in the process, so the usual value is put back
    // once the host is gone.
    Common::bonusInterval = 14400;
}

TEST_F(GameClientTest, AMessageHidesThreeSecondsAfterTheLastOne) {
    makeHost();
    host->showMessage("FIRST");
    EXPECT_TRUE(message().visible());
    EXPECT_EQ(messageText(), "FIRST");
    loop.advance(2000);
    // The second message starts the three seconds again. It is shown at 2000 ms and hides at 5000;
    // had the first timer kept running, it would have hidden at 3000.
    host->showMessage("SECOND");
    loop.advance(2999);
    EXPECT_TRUE(message().visible());
    EXPECT_EQ(messageText(), "SECOND");
    loop.advance(1);
    EXPECT_FALSE(message().visible());
    EXPECT_EQ(messageText(), "");
}

TEST_F(GameClientTest, TheEmptyTextHidesAndCancelsThePendingHide) {
    makeHost();
    host->showMessage("ONE");
    loop.advance(1000);
    // The empty text cancels the timer that was due at 3000 ms. The next message appears at 2000,
    // is still there at 3500 and hides at 5000, on its own time.
    host->showMessage("");
    EXPECT_FALSE(message().visible());
    loop.advance(1000);
    host->showMessage("TWO");
    loop.advance(1500);  // past the first message's three seconds
    EXPECT_TRUE(message().visible());
    loop.advance(1500);
    EXPECT_FALSE(message().visible());
}

TEST_F(GameClientTest, AClickHidesTheMessageAndPageSwitchesKeepIt) {
    makeHost();
    host->showMessage("HELLO");
    // Two page switches in a row, with no time passing, so the message can be gone only if a
    // switch hid it.
    host->initGame(48);
    host->initGameSelector();
    EXPECT_TRUE(message().visible());
    tap(message());
    EXPECT_FALSE(message().visible());
    // Past the three seconds, so the timer of the message that was tapped away has had its chance
    // to do harm.
    loop.advance(5000);
    EXPECT_FALSE(message().visible());
}

TEST_F(GameClientTest, NotificationChipsAreCreditedTimesTheDenomination) {
    makeHost();
    int refreshed = 0;
    // The hook a page sets to redraw its balance; it has to run once for a credited bonus.
    host->showCredits = [&] { ++refreshed; };
    const auto credits = host->terminal().credits();
    const double maxWin = host->terminal().maxWin;
    // A chip is worth ten credits here, so 1000 chips raise the balance by 10000 while the message
    // still counts chips.
    host->terminal().denomination = 10;
    // Emptied after the set-up, so that what is found later was saved by the bonus.
    saves.clear();
    host->showNotificationResult(1000);
    EXPECT_EQ(host->terminal().credits(), credits + 10000);
    EXPECT_FALSE(saves.empty());
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(messageText(), "1000 BONUS CREDITS ADDED");
    EXPECT_TRUE(message().visible());
    // A bonus is not a win, so the record of the largest win stays as it was.
    EXPECT_DOUBLE_EQ(host->terminal().maxWin, maxWin);
}

TEST_F(GameClientTest, NotificationNearTheBalanceBoundStatesTheChipsActuallyAdded) {
    makeHost();
    host->terminal().denomination = 10;
    // The balance stops at 2147483647, the largest 32-bit signed number. Just 647 credits fit, and
    // at ten credits a chip the message must say 64.7 and not the 1000 asked for.
    host->terminal().setCredits(2147483000);
    const double maxWin = host->terminal().maxWin;
    host->showNotificationResult(1000);
    EXPECT_EQ(host->terminal().credits(), 2147483647);
    EXPECT_EQ(messageText(), "64.7 BONUS CREDITS ADDED");
    EXPECT_DOUBLE_EQ(host->terminal().maxWin, maxWin);
}

TEST_F(GameClientTest, NoChipsChangeNothing) {
    makeHost();
    int refreshed = 0;
    host->showCredits = [&] { ++refreshed; };
    const auto credits = host->terminal().credits();
    saves.clear();
    // A NaN answers false to every ordered comparison, so a test for zero or less would not catch
    // it by itself. No balance change, save, redraw or message may follow.
    for (double chips : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN()})
        host->showNotificationResult(chips);
    EXPECT_EQ(host->terminal().credits(), credits);
    EXPECT_TRUE(saves.empty());
    EXPECT_EQ(refreshed, 0);
    EXPECT_FALSE(message().visible());
}

TEST_F(GameClientTest, GamePagesSwitchTheButtonsOnAndNewGamesSitAtTheOffset) {
    makeHost();
    // Games 52, 55 and 58 have pages that are shifted left and up in the frame; 32 and 48 sit at
    // its origin.
    const struct {
        int id;
        double x, y;
    } games[] = {{52, -305, -55}, {55, -305, -55}, {58, -305, -55}, {32, 0, 0}, {48, 0, 0}};
    // The games are opened one straight after another, so the single child in the frame shows that
    // the previous page was taken out.
    for (const auto& g : games) {
        host->initGame(g.id);
        Page* page = host->pageLoader().current_mc();
        ASSERT_NE(page, nullptr) << g.id;
        EXPECT_EQ(page->view().parent(), &host->pageFrame());
        EXPECT_DOUBLE_EQ(page->view().x(), g.x) << g.id;
        EXPECT_DOUBLE_EQ(page->view().y(), g.y) << g.id;
        EXPECT_EQ(host->terminal().gameId, g.id);
        EXPECT_TRUE(host->inputInterface().buttonsOn());
        EXPECT_EQ(host->pageFrame().numChildren(), 1u);
    }
    // Pages that are not games. The gamble is opened both by itself and with further arguments
    // that name game 52, and counts as no game either way.
    const struct {
        void (*open)(GameClient&);
    } sidePages[] = {{[](GameClient& h) { h.initGameSelector(); }},
                     {[](GameClient& h) { h.initCardsBonus(); }},
                     {[](GameClient& h) { h.initGambleBonus(500); }},
                     {[](GameClient& h) { h.initGambleBonus(500, 2, 52); }}};
    for (const auto& side : sidePages) {
        // Starts from a shifted game page with its buttons on each time, so x at 0, no game id and
        // dark buttons show that the side page reset them.
        host->initGame(52);
        side.open(*host);
        ASSERT_NE(host->pageLoader().current_mc(), nullptr);
        EXPECT_DOUBLE_EQ(host->pageLoader().current_mc()->view().x(), 0);
        EXPECT_EQ(host->terminal().gameId, 0);
        EXPECT_FALSE(host->inputInterface().buttonsOn());
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(host->controlButton(i)->child("status_mc")->currentFrame(),
                      InputInterface::kStatusOff);
    }
}

TEST_F(GameClientTest, AnIdThatIsNoGameUnloadsAndLoadsNone) {
    makeHost();
    host->initGame(48);
    // The registry has no game 7. The old page goes anyway, and the frame stays empty with game id
    // 0 and not 7.
    host->initGame(7);
    EXPECT_EQ(host->pageLoader().current_mc(), nullptr);
    EXPECT_EQ(host->pageFrame().numChildren(), 0u);
    EXPECT_EQ(host->terminal().gameId, 0);
    host->initGame(32);  // and the host recovers on the next switch
    EXPECT_NE(host->pageLoader().current_mc(), nullptr);
}

// A registry of two rows: game 52 as this build has it, and a game 77 whose page cannot be
// built. The host offers exactly these, and the account holds their records only.
TEST_F(GameClientTest, TheHostOffersTheGamesOfItsRegistry) {
    // The row is taken from the standard registry, so its page, record and offset are real ones;
    // row 77 has a working record but a page factory that returns null.
    const GameEntry& kalimbo = *standardGames().find(52);
    const GameRegistry games({kalimbo,
                              {77, GameFamily::Book, [](GameClient&) -> PagePtr { return nullptr; },
                               [](std::function<void()> hook) -> std::unique_ptr<GameRecord> {
                                   return std::make_unique<GameRecord>(std::move(hook));
                               },
                               0, 0, 77}},
                             standardGames().sidePages());
    host = std::make_unique<GameClient>(
        1024, 768, std::nullopt, [](const std::string&) {}, 14400, games);
    // The same address: the host refers to the registry it was given and does not copy it.
    EXPECT_EQ(&host->gameRegistry(), &games);
    const auto* lobby = dynamic_cast<GameSelectorMc*>(host->pageLoader().current_mc());
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->gamesRating, (std::vector<int>{52, 77}));
    EXPECT_EQ(lobby->gameBtns()[1]->gameId, 77);
    EXPECT_TRUE(lobby->gameBtns()[2]->comingSoon) << "the lobby's other buttons come later";
    EXPECT_NE(host->terminal().gameRecord(52), nullptr);
    EXPECT_NE(host->terminal().gameRecord(77), nullptr);
    EXPECT_EQ(host->terminal().gameRecord(55), nullptr) << "not a game of this registry";
    // Game 55 is in the standard registry but not in this one, so it must be treated like an
    // unknown id.
    host->initGame(55);
    EXPECT_EQ(host->pageLoader().current_mc(), nullptr);
    host->initGame(52);
    ASSERT_NE(host->pageLoader().current_mc(), nullptr);
    EXPECT_DOUBLE_EQ(host->pageLoader().current_mc()->view().x(), kalimbo.pageX);
    EXPECT_EQ(host->terminal().gameId, 52);
    // A row whose page cannot be built loads none and names no game.
    host->initGame(77);
    EXPECT_EQ(host->pageLoader().current_mc(), nullptr);
    EXPECT_EQ(host->terminal().gameId, 0);
}

TEST_F(GameClientTest, ActivationMakesTheClockSynchroniseAnew) {
    makeHost();
    // Building the host does not register the handler; being added to the display does.
    EXPECT_FALSE(device.activationHandler);
    host->onAddedToDisplay();
    ASSERT_TRUE(device.activationHandler);
    // Any non-zero time will do, so that the reset to 0 can be seen. The requests are counted
    // before activating, because the host may have sent some already.
    SyncTimer::sharedInstance().time = 12345;
    const auto requests = http.requests().size();
    device.activate();
    EXPECT_EQ(SyncTimer::sharedInstance().time, 0);
    EXPECT_GT(http.requests().size(), requests);
}

// Through the stage as a player touches them: lit only while the page
// accepts them, held past the stick time for the long index, and a slide
// off the button cancels.
TEST_F(GameClientTest, ControlButtonsWorkThroughTheStage) {
    makeHost();
    host->initGame(48);
    InputInterface& input = host->inputInterface();
    std::vector<int> got;
    input.ctrlInputListener = [&](int i) { got.push_back(i); };
    // Twenty entries for ten buttons: an index from 0 to 9 is a short press, and the same index
    // plus 10 a long one. Button 7 accepts both here, button 8 just the short one.
    std::vector<int> mask(20, 0);
    mask[7] = mask[17] = mask[8] = 1;
    input.setCtrlBtnsEnabled(mask);
    DisplayObject& start = *host->controlButton(7);
    EXPECT_EQ(start.child("status_mc")->currentFrame(), InputInterface::kStatusAvailable);
    EXPECT_EQ(host->controlButton(9)->child("status_mc")->currentFrame(),
              InputInterface::kStatusOff);

    press(start);
    EXPECT_TRUE(stage.handCursorWanted());
    // Held just over a second, which is past the stick time, so letting go reports 17 and not 7.
    loop.advance(1001);
    release(start);
    tap(*host->controlButton(8));
    // This third press leaves the button and returns before it ends. Coming back does not revive
    // it, so it adds nothing to the list, which stays at 17 and 8.
    press(start);
    double gx = 0, gy = 0;
    centre(start, gx, gy);
    stage.pointerMove(gx, gy - 2000);  // off the button...
    stage.pointerMove(gx, gy);         // ...and back
    stage.pointerUp(gx, gy);
    EXPECT_EQ(got, (std::vector<int>{17, 8}));
}

// The speaker button under the right column's logo mutes and unmutes at once on every
// page, whatever holds the input; the logo beside it still opens the recall screen.
TEST_F(GameClientTest, TheSpeakerButtonMutesAndUnmutesOnEveryPage) {
    // Comes before makeHost, because a host without a sound switch hides its speaker.
    useSoundSwitch();
    makeHost();
    ASSERT_TRUE(host->soundButton().visible());
    EXPECT_TRUE(host->soundButton().handCursor());
    EXPECT_EQ(speakerLook(), 1);
    EXPECT_FALSE(audio.muted());

    struct Case {
        const char* page;
        std::function<void()> open;
    };
    const Case pages[] = {
        {"lobby", [&] { host->initGameSelector(); }},
        {"game 52", [&] { host->initGame(52); }},
        {"game 48", [&] { host->initGame(48); }},
        {"card-pick bonus", [&] { host->initCardsBonus(); }},
        {"stand-alone gamble", [&] { host->initGambleBonus(100); }},
        {"game 55 with its input blocked",
         [&] {
             host->initGame(55);
             // Control input is blocked by name here, and the speaker has to work regardless.
             host->inputInterface().setCtrlBlocking("Spin", true);
         }},
    };
    for (const Case& c : pages) {
        SCOPED_TRACE(c.page);
        c.open();
        // Two taps per page, so the next page starts with the sound on again.
        tap(host->soundButton());
        EXPECT_TRUE(audio.muted());
        EXPECT_EQ(speakerLook(), 2);
        EXPECT_FALSE(host->historyShown()) << "the speaker is not the logo";
        tap(host->soundButton());
        EXPECT_FALSE(audio.muted());
        EXPECT_EQ(speakerLook(), 1);
    }
    // The last tap unmuted, and the remembered choice must agree with it.
    EXPECT_EQ(test::slurp(SoundSwitch::settingsFileIn(device.dataDir)), "{\"sound\":\"on\"}\n");

    // The logo's band above the speaker (and beside it) still opens the recall screen.
    host->inputInterface().clearCtrlBlocking();
    // Back to the lobby with the block lifted, since the last page left input blocked and the
    // logo, unlike the speaker, is not promised to work then.
    host->initGameSelector();
    for (const auto& [x, y] : {std::pair{70.0, 50.0}, std::pair{20.0, 90.0}}) {
        touchColumn("buttons_right_mc", x, y);
        EXPECT_TRUE(host->historyShown()) << x << "," << y;
        // Closed again, so the second point has to open the screen by itself.
        host->closeHistory();
    }
}

TEST_F(GameClientTest, TheSpeakerShowsTheRememberedChoiceAfterARestartOfTheHost) {
    useSoundSwitch();
    makeHost();
    host->toggleSound();  // what key S does
    EXPECT_EQ(speakerLook(), 2);
    // The host goes first, because useSoundSwitch is about to destroy the switch it was built
    // over.
    host.reset();

    // Unmuted by hand, so the mute found below must come from the stored choice and not from the
    // earlier run.
    audio.setMuted(false);
    useSoundSwitch();  // the next run
    makeHost();
    EXPECT_EQ(speakerLook(), 2);
    EXPECT_TRUE(audio.muted());
}

TEST_F(GameClientTest, MutedForTheRunTheSpeakerStaysMutedAndSaysSoInTheDisplayLanguage) {
    const struct {
        const char* language;
        const char* says;
    } languages[] = {
        {"en", "SOUND IS OFF FOR THIS RUN"},
        {"ru", "ЗВУК ВЫКЛЮЧЕН НА ЭТОТ ЗАПУСК"},
        {"de", "TON FÜR DIESEN START AUS"},
    };
    for (const auto& language : languages) {
        SCOPED_TRACE(language.language);
        device.language = language.language;
        // A new switch and host for each language, built after the language is set.
        useSoundSwitch(SoundSwitch::RunOverride::Muted);
        makeHost();
        EXPECT_EQ(speakerLook(), 2);
        // The tap must not change the look or the audio; the message is its one visible effect, so
        // the player learns why nothing happened.
        tap(host->soundButton());
        EXPECT_EQ(speakerLook(), 2);
        EXPECT_TRUE(audio.muted());
        EXPECT_TRUE(message().visible());
        EXPECT_EQ(messageText(), language.says);
        EXPECT_FALSE(std::filesystem::exists(SoundSwitch::settingsFileIn(device.dataDir)))
            << "nothing remembered";
        // Removed before the next round replaces the sound switch.
        host.reset();
    }
}

TEST_F(GameClientTest, WithoutASoundSwitchThereIsNoSpeaker) {
    makeHost();
    EXPECT_FALSE(host->soundButton().visible());
    // The key can still be pressed without a switch, and then it has to do nothing.
    host->toggleSound();
    EXPECT_FALSE(audio.muted());
}

}  // namespace
}  // namespace corvana::test
