/*
 * Opens the placeholder shown for a game that is not built and checks the ways back to the lobby:
 * waiting, tapping the page, or pressing the lobby button. The fixture gives the host a changed
 * copy of the standard games, and time moves forward just when a test advances the loop. The
 * checks ask which type of page the loader holds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "ShellFixture.h"
#include "lobby/GameSelectorMc.h"
#include "registry/StandardGames.h"
#include "shell/ComingSoonPage.h"
#include "shell/GameRegistry.h"

namespace corvana::test {
namespace {

// A page a build does not have must never strand the player: each way out leads back to
// the lobby. The host here offers the standard games with 32 and 48 not built yet.
class ComingSoonPageTest : public ShellFixture {
protected:
    // Copies the standard rows and swaps the page factory of games 32 and 48, leaving their other
    // fields and the side pages alone. The registry is static, so it outlives the hosts that refer
    // to it.
    static const GameRegistry& withoutBookPages() {
        static const GameRegistry registry = [] {
            std::vector<GameEntry> games(standardGames().games().begin(),
                                         standardGames().games().end());
            for (GameEntry& game : games)
                if (game.id == 32 || game.id == 48)
                    game.createPage = [](GameClient& h) -> PagePtr {
                        return std::make_unique<ComingSoonPage>(h);
                    };
            return GameRegistry(std::move(games), standardGames().sidePages());
        }();
        return registry;
    }
    void makeHost() {
        host = std::make_unique<GameClient>(
            1280, 720, std::nullopt, [this](const std::string& r) { saves.push_back(r); }, 14400,
            withoutBookPages());
        stage.addChild(host->viewPtr());
    }
    bool inLobby() {
        // With no page loaded the cast gives null as well, so this is false and not a crash.
        return dynamic_cast<GameSelectorMc*>(host->pageLoader().current_mc()) != nullptr;
    }
    bool comingSoon() {
        return dynamic_cast<ComingSoonPage*>(host->pageLoader().current_mc()) != nullptr;
    }
};

TEST_F(ComingSoonPageTest, ReturnsToTheLobbyAfterTheDelay) {
    const std::function<void(GameClient&)> opens[] = {
        [](GameClient& h) { h.initGame(32); },
        [](GameClient& h) { h.initGame(48); },
    };
    makeHost();
    for (const auto& open : opens) {
        open(*host);
        ASSERT_TRUE(comingSoon());
        // One millisecond short of the delay the page must still be there; the next one brings the
        // lobby.
        loop.advance(ComingSoonPage::kReturnDelayMs - 1);
        EXPECT_TRUE(comingSoon());
        loop.advance(1);
        EXPECT_TRUE(inLobby());
    }
}

TEST_F(ComingSoonPageTest, ATapOrTheLobbyButtonReturnsAtOnce) {
    makeHost();
    host->initGame(48);
    // The result of the tap is checked after runPending, so the return may be queued, whereas the
    // lobby button below has to act within the call.
    tap(host->pageLoader().current_mc()->view());
    loop.runPending();
    EXPECT_TRUE(inLobby());

    host->initGame(32);
    EXPECT_TRUE(host->inputInterface().buttonsOn());
    host->inputInterface().ctrlInput(0);
    EXPECT_TRUE(inLobby());
    loop.advance(ComingSoonPage::kReturnDelayMs * 2);  // the cleared time-out does not fire again
    EXPECT_TRUE(inLobby());
}

}  // namespace
}  // namespace corvana::test
