// The recall screen over the pages on the real host: when it may open, that the page
// beneath gets no input while it shows and is as it was once it closes, its pages, and
// what it shows of the log.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "history/RoundLog.h"
#include "nineline/NineLineFixture.h"
#include "shell/HistoryOverlay.h"

namespace corvana::test {
namespace {

using nlohmann::json;

class HistoryOverlayTest : public NineLineFixture {
protected:
    void SetUp() override {
        RoundLog::resetInstance();
        NineLineFixture::SetUp();
    }
    void TearDown() override {
        NineLineFixture::TearDown();
        RoundLog::resetInstance();
    }
    HistoryOverlay* overlay() const { return host->history(); }
    std::string overlayText(const char* name) const {
        DisplayObject* field = overlay() ? overlay()->view().find(name) : nullptr;
        return field ? field->text() : "<none>";
    }
    // Plays rounds of game 52 until `count` rounds are in the log, taking every win.
    void playRounds(int count) {
        while (static_cast<int>(RoundLog::instance().rounds().size()) < count) {
            if (page().gameStatus() == NineLineGame::kWaitForGamble) press(7);
            settle();
            ASSERT_EQ(page().gameStatus(), NineLineGame::kWaitForSpin);
            press(7);
            settle();
        }
        if (page().gameStatus() == NineLineGame::kWaitForGamble) press(7);
        settle();
    }
    // A touch on a host column at height y of the column (the logo is above 114).
    void touchColumn(const char* column, double y) {
        DisplayObject* element = host->view().find(column);
        ASSERT_NE(element, nullptr);
        double gx = 0, gy = 0;
        element->localToGlobal(70, y, gx, gy);
        stage.pointerDown(gx, gy);
        stage.pointerUp(gx, gy);
        loop.runPending();
    }
    // A touch on the element the host's key for `button` reaches now.
    void keyFor(int button) {
        DisplayObject* target = host->keyTarget(button);
        if (target) tap(*target);
        loop.runPending();
    }
};

TEST_F(HistoryOverlayTest, OpensOnlyOverAPageWaitingForThePlayer) {
    open(52);
    playRounds(2);
    // Mid-spin: the request is ignored, and the spin goes on as ever.
    press(7);
    ASSERT_EQ(page().gameStatus(), -1);
    host->toggleHistory();
    EXPECT_FALSE(host->historyShown());
    settle();
    // During the take's count-up the input is blocked: ignored as well.
    ASSERT_TRUE(spinUntil([](const NineLineProperties& r) { return r.paid() > 0 && !r.bonus; }));
    settle();
    press(7);
    ASSERT_FALSE(input().blockingNames().empty());
    host->toggleHistory();
    EXPECT_FALSE(host->historyShown());
    settle();
    // Waiting for a spin: a touch on the logo of either column opens it, a second closes it;
    // a touch lower on the column (beside the buttons) does not.
    for (const char* column : {"buttons_left_mc", "buttons_right_mc"}) {
        touchColumn(column, 60);
        EXPECT_TRUE(host->historyShown()) << column;
        touchColumn(column, 60);
        EXPECT_FALSE(host->historyShown()) << column;
        touchColumn(column, 140);
        EXPECT_FALSE(host->historyShown()) << column;
    }
    host->toggleHistory();
    EXPECT_TRUE(host->historyShown()) << "the H key's command";
    // Open, any touch on a column lies outside the panel and closes it.
    for (const char* column : {"buttons_left_mc", "buttons_right_mc"}) {
        for (const double y : {140.0, 300.0, 600.0}) {
            if (!host->historyShown()) host->toggleHistory();
            ASSERT_TRUE(host->historyShown());
            touchColumn(column, y);
            EXPECT_FALSE(host->historyShown()) << column << " at " << y;
        }
    }
}

TEST_F(HistoryOverlayTest, ThePageBeneathGetsNoInputAndIsAsItWasWhenItCloses) {
    open(52);
    playRounds(3);
    const std::string credits = text("credits_txt");
    const std::string bet = text("total_bet_txt");
    const auto mask = input().mask();
    const int lines = page().record().lines;
    host->toggleHistory();
    ASSERT_TRUE(host->historyShown());
    // Every control is held back from the page: spin, bet, lines, info, lobby.
    for (int index : {7, 8, 9, 3, 1, 0}) press(index);
    loop.advance(3000);
    EXPECT_EQ(page().gameStatus(), NineLineGame::kWaitForSpin);
    EXPECT_EQ(RoundLog::instance().rounds().size(), 3u) << "no spin started";
    EXPECT_EQ(host->keyTarget(7), nullptr) << "keys other than the arrows reach nothing";
    // A touch outside the panel (on the shade over the screen's corner) closes it; the page
    // is exactly as it was.
    double gx = 0, gy = 0;
    overlay()->view().find("shade_mc")->localToGlobal(1024 + 20, 20, gx, gy);
    stage.pointerDown(gx, gy);
    stage.pointerUp(gx, gy);
    EXPECT_FALSE(host->historyShown());
    EXPECT_EQ(text("credits_txt"), credits);
    EXPECT_EQ(text("total_bet_txt"), bet);
    EXPECT_EQ(page().record().lines, lines);
    EXPECT_EQ(input().mask(), mask);
    EXPECT_TRUE(input().blockingNames().empty());
    press(7);
    EXPECT_EQ(RoundLog::instance().rounds().size(), 4u) << "the page plays on";
}

TEST_F(HistoryOverlayTest, PagesThroughTheLastTenRoundsNewestFirstThenTheMeters) {
    open(52);
    playRounds(12);
    host->toggleHistory();
    ASSERT_TRUE(host->historyShown());
    EXPECT_EQ(overlay()->pageCount(), 11) << "ten rounds and the meters";
    EXPECT_EQ(overlayText("page_txt"), "1 / 11");
    const auto newest = RoundLog::instance().lastRounds("52", 10);
    for (int page = 0; page < 10; ++page) {
        EXPECT_NE(overlayText("summary_txt").find("#" + std::to_string(newest[page]->seq)),
                  std::string::npos)
            << "page " << page + 1;
        // The small reels: fifteen symbols from the game's artwork, and a ring on each
        // place a paying run covers.
        const DisplayObject* reels = overlay()->view().find("reels_mc");
        ASSERT_NE(reels, nullptr);
        std::set<int> paid;
        for (const StoredLine& line : newest[page]->game()->lineWins)
            paid.insert(line.positions.begin(), line.positions.end());
        EXPECT_EQ(reels->numChildren(), 15u + paid.size());
        for (int at : paid)
            EXPECT_NE(reels->find("mark_" + std::to_string(at)), nullptr) << "place " << at;
        keyFor(6);
    }
    EXPECT_TRUE(overlay()->showsMeters());
    EXPECT_NE(overlayText("meters_txt").find("Rounds: 12"), std::string::npos)
        << overlayText("meters_txt");
    keyFor(6);
    EXPECT_EQ(overlay()->pageIndex(), 0) << "on from the meters comes the newest round";
    keyFor(2);
    EXPECT_TRUE(overlay()->showsMeters()) << "back from the newest round come the meters";
    // Escape closes it, and does nothing more once it is closed.
    host->closeHistory();
    EXPECT_FALSE(host->historyShown());
    host->closeHistory();
    EXPECT_FALSE(host->historyShown());
}

TEST_F(HistoryOverlayTest, TheLobbyShowsEveryGameAndEachGameOnlyItsOwn) {
    open(52);
    playRounds(2);
    RoundLog::instance().recordCardPick(2, 4, 300, 50, 15000);
    host->toggleHistory();
    EXPECT_EQ(overlay()->pageCount(), 3) << "game 52 shows its own two rounds";
    host->toggleHistory();
    host->initGameSelector();
    loop.runPending();
    host->toggleHistory();
    ASSERT_TRUE(host->historyShown());
    EXPECT_EQ(overlay()->pageCount(), 4) << "the lobby shows every source";
    EXPECT_NE(overlayText("summary_txt").find("300 x 50 = 15000"), std::string::npos)
        << overlayText("summary_txt");
    EXPECT_FALSE(overlay()->view().find("reels_box_mc")->visible()) << "a card pick has no reels";
    keyFor(6);
    EXPECT_TRUE(overlay()->view().find("reels_box_mc")->visible()) << "a round of game 52 has";
}

// Every ASCII word of a text ("Line", "x", "UTC"), in order.
std::vector<std::string> latinWords(const std::string& text) {
    std::vector<std::string> found;
    std::string word;
    for (char c : text + " ") {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            word += c;
        } else if (!word.empty()) {
            found.push_back(word);
            word.clear();
        }
    }
    return found;
}

TEST_F(HistoryOverlayTest, EveryWordOfARoundIsWrittenInTheDisplayLanguage) {
    // Rounds of each kind with the words they store: a card pick with the gold ticket,
    // the stand-alone gamble's red step showing hearts, a rope of game 52's bonus, a book
    // game's free game with an expanded symbol and its red colour gamble.
    RoundLog& log = RoundLog::instance();
    log.recordCardPick(3, 4, 100, 150, 15000);
    log.beginGambleBonus(0, 500);
    log.addGambleBonusStep("red", 1, 500, 1000, 500);
    log.finishGambleBonus(1000);
    log.beginGameRound(52, 9, 1, 1000);
    log.beginBonus(52, "KalimboGameBonus");
    log.addBonusStep(52, {BonusPick{"rope", 2, 5}, 0});
    log.finishGameRound(52, 45);
    log.beginGameRound(48, 9, 1, 1000);
    log.beginBonus(48, "VesperinFreeGames");
    const StoredLine expandedLine{1, 4, 3, 20, {0, 6, 12}, true};
    log.addBonusStep(
        48, {FreeGameStep{1, 10, 4, 1, {}, {{2, 1, 3, 5, {1, 4, 7, 10, 13}}, expandedLine}}, 25},
        RoundLog::BonusStep::FreeGame);
    // A free game stored before its lines were kept: its row still shows.
    log.addBonusStep(48, {FreeGameStep{2, 10, 4, 1, {}, {}}, 30}, RoundLog::BonusStep::FreeGame);
    log.addGambleStep(48, {ColourGuess{"black", 3}, 25, 50});
    log.finishGameRound(48, 50);

    struct Language {
        const char* code;
        // Each stored word as this language writes it.
        std::vector<std::string> shown;
    };
    const Language languages[] = {
        {"en",
         {"gold", "red", "hearts", "rope", "multiplier", "black", "expanded",
          "Free game 1 / 10: 25 - Line 2: 3 × Quill = 5; Key expanded (reels 1, 3, 5)",
          "Free game 2 / 10: 30"}},
        {"ru",
         {"золотой", "красное", "червы", "верёвка", "множитель", "чёрное", "раскрыт",
          "Бесплатная игра 1 / 10: 25", "3 × Перо = 5; раскрыт символ «Ключ» (барабаны 1, 3, 5)",
          "Бесплатная игра 2 / 10: 30"}},
        {"de",
         {"Gold", "rot", "Herz", "Seil", "Multiplikator", "schwarz", "erweitert",
          "Freispiel 1 / 10: 25", "3 × Federkiel = 5; Schlüssel erweitert",
          "Freispiel 2 / 10: 30"}},
    };
    // English words a round's texts use, which neither other language may show.
    const std::set<std::string> english = {
        "gold",   "red",    "hearts",  "rope",   "pick",      "multiplier", "ticket",
        "free",   "Free",   "game",    "GAME",   "black",     "dealer",     "card",
        "symbol", "Line",   "Taken",   "Round",  "expanded",  "reels",      "won",
        "lost",   "device", "clock",   "Stake",  "Collected", "Gamble",     "HISTORY",
        "Lines",  "bet",    "Credits", "before", "CARD",      "PICK",       "GAMBLE"};
    for (const Language& language : languages) {
        SCOPED_TRACE(language.code);
        device.language = language.code;
        host->initGameSelector();
        loop.runPending();
        host->toggleHistory();
        ASSERT_TRUE(host->historyShown());
        ASSERT_EQ(overlay()->pageCount(), 5) << "four rounds and the meters";
        std::string all;
        for (int page = 0; page < 4; ++page) {
            all += overlayText("title_txt") + "\n" + overlayText("summary_txt") + "\n" +
                   overlayText("details_txt") + "\n";
            keyFor(6);
        }
        host->toggleHistory();
        for (const std::string& word : language.shown)
            EXPECT_NE(all.find(word), std::string::npos) << word << " in\n" << all;
        if (std::string(language.code) == "en") continue;
        for (const std::string& word : latinWords(all)) {
            // Russian writes no Latin word but the clock's zone and the keys.
            if (std::string(language.code) == "ru") {
                EXPECT_TRUE(word.size() == 1 || word == "UTC" || word == "VESPERIN" ||
                            word == "KALIMBO")
                    << word << " in\n"
                    << all;
            }
            EXPECT_EQ(english.count(word), 0u) << word << " in\n" << all;
        }
    }
}

}  // namespace
}  // namespace corvana::test
