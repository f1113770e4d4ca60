// A terminal killed at any write of a drawn outcome: the restart shows either the
// account before the outcome or the account with it (never a bet without its win),
// the history and the meters add up to the balance, and what the page had shown
// is what the restart shows. The terminal runs whole (the entry, the record saver,
// the property store, the round log) on a real SQLite file; the kill cuts the
// store's write path at the chosen write: from it on nothing reaches the file.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "account/Common.h"
#include "account/RecordFormat.h"
#include "account/Terminal.h"
#include "games/book/BookGame.h"
#include "games/nineline/NineLineGame.h"
#include "history/RoundLog.h"
#include "lobby/CardsBonus.h"
#include "registry/StandardGames.h"
#include "shell/CorvanaSM.h"
#include "shell/GameClient.h"
#include "shell/InputInterface.h"
#include "shell/PageLoader.h"
#include "shell/SoundManager.h"
#include "support/FaultyDatabase.h"
#include "support/RealStore.h"
#include "support/TestPlatform.h"
#include "timesync/SyncTimer.h"

namespace corvana {
namespace {

// The account every run starts from: room for many rounds, three bronze tickets.
constexpr long long kStartCredits = 2'000'000'000;
constexpr double kStartBudget = 100'000'000;
const std::string kStartRecord =
    std::to_string(kStartCredits) + "#" + record::formatReal(kStartBudget) + "#3,0,0,-1#1#1#-1###";
class KilledAtAWriteTest : public test::PlatformFixture {
    static constexpr std::uint64_t kSeed = 2029;

public:
    void TearDown() override {
        stop();
        // The sounds and the clock are class-level: the terminal's pages leave them
        // behind for whatever runs next in this process unless they go here.
        SoundManager::discardAllSounds();
        if (SyncTimer::exists()) SyncTimer::resetForTests();
        PlatformFixture::TearDown();
    }

    // One outcome to be drawn and shown. `prepare` plays on from where the page waits
    // to the move that draws it and says whether it got there; `draw` makes that move and
    // says whether it drew the outcome wanted; `shown` whether the page shows it.
    struct Outcome {
        const char* name;
        int gameId;  // 0: the card-pick bonus from the lobby
        std::function<bool(KilledAtAWriteTest&)> prepare;
        std::function<bool(KilledAtAWriteTest&)> draw;
        std::function<bool(KilledAtAWriteTest&)> shown;
    };
    // What one run saw: the account before the outcome's try and at its end (or the
    // kill), the writes before and after that try, and whether the outcome was shown.
    struct Run {
        bool reached = false;
        std::string before, atEnd;
        int writesBefore = 0, writesAfter = 0;
        bool shown = false;
    };

    // A start on a fresh data folder holding kStartRecord, killed at write `killAt`
    // (0: never), played until the outcome is drawn and shown or the kill.
    Run play(const Outcome& outcome, int killAt) {
        dataDir = std::make_unique<test::TempDir>();
        device.dataDir = dataDir->path();
        random = Xoshiro256(kSeed);
        Common::resetPool();
        SyncTimer::resetForTests();
        start(killAt, kStartRecord);
        Run run;
        if (!entry->isStarted()) return run;
        if (outcome.gameId != 0) {
            host().initGame(outcome.gameId);
            loop.runPending();
        }
        for (int tries = 0; tries < 2000 && !faulty->killed(); ++tries) {
            if (!outcome.prepare(*this)) continue;
            if (faulty->killed()) break;
            run.before = host().terminal().record();
            run.writesBefore = faulty->upserts;
            const bool drawn = outcome.draw(*this);
            if (faulty->killed() || drawn) {
                run.reached = drawn;
                run.shown = outcome.shown(*this);
                break;
            }
        }
        run.writesAfter = faulty->upserts;
        run.atEnd = host().terminal().record();
        return run;
    }

    // The terminal starts on the data folder as it is; `seed` is written first when the
    // folder holds no record.
    void start(int killAt, const std::optional<std::string>& seed) {
        store.emplace(*this);
        if (seed) {
            PropertiesHolder::instance().setValue(CorvanaSM::TERMINAL_DATA_KEY, *seed);
            store->settle();
        }
        faulty = std::make_unique<test::FaultyDatabase>(store->database());
        faulty->killAtWrite = killAt;
        database = faulty.get();
        install();
        entry = std::make_unique<CorvanaSM>(standardGames());
        stage.addChild(entry->viewPtr());
        store->pumpUntil(
            [&] { return entry->isStarted() || !entry->failure().empty() || faulty->killed(); });
    }
    // The process ends: what it held in memory is gone, the file keeps what was written.
    void stop() {
        if (entry) stage.removeChild(&entry->view());
        entry.reset();
        store.reset();
        faulty.reset();
        database = nullptr;
        install();
    }
    // The next start on the same folder, with a sound disk.
    void restart() {
        stop();
        start(0, std::nullopt);
        ASSERT_TRUE(entry->isStarted()) << entry->failure();
        store->settle();
    }

    GameClient& host() { return *entry->host(); }
    InputInterface& input() { return host().inputInterface(); }
    template <class PageT>
    PageT* page() {
        return dynamic_cast<PageT*>(host().pageLoader().current_mc());
    }
    // Lets time pass while the page is busy, at most `maxMs`.
    void untilWaiting(int maxMs = 60000) {
        Page* current = host().pageLoader().current_mc();
        for (int t = 0; t < maxMs && current && !current->waitsForPlayer() && !faulty->killed();
             t += 40)
            loop.advance(40);
    }
    // The store has answered everything asked for so far; time stands still meanwhile.
    void stored() { store->settle(); }

    // --- nine-line game 52
    // From waiting for a spin or for the take: takes a waiting win, plays a bonus through,
    // and leaves the page waiting for the next spin; whether it got there.
    bool nineLineToSpin() {
        auto* game = page<NineLineGame>();
        for (int guard = 0; guard < 60 && game && !faulty->killed(); ++guard) {
            untilWaiting();
            const int status = game->gameStatus();
            if (status == NineLineGame::kWaitForSpin) return true;
            if (status == NineLineGame::kWaitForGamble || status == NineLineGame::kGamble)
                input().ctrlInput(7);
            else if (status >= NineLineGame::kBonus)
                input().ctrlInput(status == NineLineGame::kExtraBonus ? 2 : 2 + guard % 5);
            loop.advance(200);
        }
        return false;
    }
    // One spin; whether it drew a base win (no bonus).
    bool nineLineSpin() {
        auto* game = page<NineLineGame>();
        input().ctrlInput(7);
        stored();
        return game->record().paid() > 0 && !game->record().bonus;
    }

    // --- book game 48
    bool bookToSpin() {
        auto* game = page<BookGame>();
        for (int guard = 0; guard < 60 && game && !faulty->killed(); ++guard) {
            untilWaiting(3'000'000);
            const int status = game->gameStatus();
            if (status == BookGame::kWaitForSpin) return true;
            input().ctrlInput(status == BookGame::kWaitForFreeGames ? 5 : 7);
            loop.advance(200);
        }
        return false;
    }

    std::unique_ptr<test::TempDir> dataDir;
    std::optional<test::RealStore> store;
    std::unique_ptr<test::FaultyDatabase> faulty;
    std::unique_ptr<CorvanaSM> entry;
};

// The chips a stored record credits (field 1 over the denomination).
double chipsOf(const std::string& record) {
    return static_cast<double>(*record::parseInteger(record)) / 10;
}
// The part of a record a restart reads back as money: credits, budget and tickets.
std::string moneyOf(const std::string& record) {
    const auto fields = record::split(record, '#');
    return fields[0] + "#" + fields[1] + "#" + (fields.size() > 2 ? fields[2] : "");
}

TEST_F(KilledAtAWriteTest, AKillAtAnyWriteOfADrawnOutcomeLosesNoDrawnWinAndTheHistoryAddsUp) {
    const Outcome outcomes[] = {
        {"a winning spin of game 52", 52, [](auto& t) { return t.nineLineToSpin(); },
         [](auto& t) { return t.nineLineSpin(); },
         [](auto& t) { return t.template page<NineLineGame>()->reels().running(); }},
        {"a won gamble step of game 52", 52,
         [](auto& t) {
             auto* game = t.template page<NineLineGame>();
             if (!t.nineLineToSpin() || !t.nineLineSpin()) return false;
             t.untilWaiting();
             if (game->gameStatus() != NineLineGame::kWaitForGamble) return false;
             t.input().ctrlInput(8);
             t.untilWaiting();
             return game->gameStatus() == NineLineGame::kGamble;
         },
         [](auto& t) {
             auto* game = t.template page<NineLineGame>();
             const int before = game->record().paid();
             t.input().ctrlInput(3);
             t.stored();
             return game->record().paid() > before;
         },
         [](auto& t) {
             // The picked card turns: its pick mark shows.
             DisplayObject* mark = t.template page<NineLineGame>()->view().findDeep("pick_1_mc");
             return mark && mark->visible();
         }},
        {"a free game of game 48", 48,
         [](auto& t) {
             auto* game = t.template page<BookGame>();
             if (!t.bookToSpin()) return false;
             t.input().ctrlInput(7);
             t.stored();
             t.untilWaiting(3'000'000);
             return game->gameStatus() == BookGame::kWaitForFreeGames;
         },
         [](auto& t) {
             // The introduction runs, then the first free game is drawn.
             auto* game = t.template page<BookGame>();
             const int played = game->record().freeGame;
             t.input().ctrlInput(5);
             for (int ms = 0;
                  ms < 60000 && game->record().freeGame == played && !t.faulty->killed(); ms += 40)
                 t.loop.advance(40);
             t.stored();
             return game->record().freeGame > played;
         },
         [](auto& t) { return t.template page<BookGame>()->reels().running(); }},
        {"a card pick", 0,
         [](auto& t) {
             t.tap(*t.host().pageLoader().current_mc()->view().find("bonus_btn_mc"));
             t.loop.runPending();
             auto* bonus = t.template page<CardsBonus>();
             if (!bonus) return false;
             t.tap(*bonus->view().find("bronze_btn_mc"));
             t.loop.advance(CardsBonus::kShowCardMs * (CardsBonus::kCardCount + 1));
             return bonus->gameStatus() == CardsBonus::kStatusPickCard;
         },
         [](auto& t) {
             t.tap(*t.template page<CardsBonus>()->view().find("cards_layer_mc/card_0_mc"));
             t.stored();
             return true;
         },
         [](auto& t) {
             DisplayObject* card =
                 t.template page<CardsBonus>()->view().find("cards_layer_mc/card_0_mc");
             return card && card->currentFrame() > 1;
         }},
    };
    for (const Outcome& outcome : outcomes) {
        SCOPED_TRACE(outcome.name);
        const Run clean = play(outcome, 0);
        ASSERT_TRUE(clean.reached);
        ASSERT_TRUE(clean.shown);
        const std::string cleanEnd = clean.atEnd;
        // Every write of the try that drew the outcome, and the one after it.
        for (int killAt = clean.writesBefore + 1; killAt <= clean.writesAfter + 1; ++killAt) {
            SCOPED_TRACE("killed at write " + std::to_string(killAt));
            const Run killed = play(outcome, killAt);
            ASSERT_EQ(killed.writesBefore, clean.writesBefore) << "the runs play alike";
            restart();
            const Terminal& t = host().terminal();
            const std::string restored = t.record();
            // Before the outcome or with it, nothing in between.
            EXPECT_TRUE(moneyOf(restored) == moneyOf(killed.before) ||
                        moneyOf(restored) == moneyOf(cleanEnd))
                << "restored " << restored << "\nbefore   " << killed.before << "\nwith it  "
                << cleanEnd;
            // What the page showed is what the restart shows.
            if (killed.shown) {
                EXPECT_EQ(moneyOf(restored), moneyOf(cleanEnd));
            }
            // The history and the meters add up to the balance.
            const MeterSet total = RoundLog::instance().meters().total();
            EXPECT_NEAR(static_cast<double>(kStartCredits) / 10 - total.totalBet + total.totalWon +
                            total.cardPickChips + total.notificationChips + total.gambleBonusNet,
                        chipsOf(restored), 1e-6);
            // The budget holds every bet's share and gave up every win credited.
            EXPECT_NEAR(static_cast<double>(kStartCredits) + kStartBudget,
                        t.credits() + t.maxWin + total.totalBet * 10 * (1 - t.percentage / 100) -
                            (total.cardPickChips + total.notificationChips) * 10,
                        1e-6);
        }
        stop();
    }
}

}  // namespace
}  // namespace corvana
