#include <gtest/gtest.h>

#include <functional>

#include "ShellFixture.h"
#include "lobby/GameSelectorMc.h"
#include "shell/ComingSoonPage.h"

namespace corvana::test {
namespace {

// A page this build does not have must never strand the player: each way
// out leads back to the lobby.
class ComingSoonPageTest : public ShellFixture {
protected:
    bool inLobby() {
        return dynamic_cast<GameSelectorMc*>(host->pageLoader().current()) != nullptr;
    }
    bool comingSoon() {
        return dynamic_cast<ComingSoonPage*>(host->pageLoader().current()) != nullptr;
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
        loop.advance(ComingSoonPage::kReturnDelayMs - 1);
        EXPECT_TRUE(comingSoon());
        loop.advance(1);
        EXPECT_TRUE(inLobby());
    }
}

TEST_F(ComingSoonPageTest, ATapOrTheLobbyButtonReturnsAtOnce) {
    makeHost();
    host->initGame(48);
    tap(host->pageLoader().current()->view());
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
