#pragma once

// A host with a book game page on the test platform: the real GameClient, Terminal,
// artwork and sound manager on virtual time. Tests drive the page by control indices,
// pointer events and loop.advance().

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "account/Common.h"
#include "account/Terminal.h"
#include "games/book/BookGame.h"
#include "shell/GameClient.h"
#include "shell/InputInterface.h"
#include "shell/SoundManager.h"
#include "support/MaskIndices.h"
#include "support/TestPlatform.h"

namespace corvana::test {

class BookFixture : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        Common::resetPool();
        host = std::make_unique<GameClient>(
            1280, 720, std::nullopt, [this](const std::string& r) { saves.push_back(r); }, 14400);
        stage.addChild(host->viewPtr());
        loop.runPending();
    }
    void TearDown() override {
        host.reset();
        SoundManager::removeAllSounds();
        PlatformFixture::TearDown();
    }

    BookGame& open(int gameId) {
        host->initGame(gameId);
        loop.runPending();
        auto* page = dynamic_cast<BookGame*>(host->pageLoader().current());
        if (page == nullptr) throw std::runtime_error("book page not loaded");
        return *page;
    }
    BookGame& page() { return *dynamic_cast<BookGame*>(host->pageLoader().current()); }
    Terminal& terminal() { return host->terminal(); }
    BookProperties& recordOf(int gameId) {
        auto* record = terminal().gameRecord<BookProperties>(gameId);
        if (record == nullptr) throw std::runtime_error("no book record of that game");
        return *record;
    }
    void press(int index) { host->inputInterface().ctrlInput(index); }
    std::vector<int> enabledIndices() const { return enabledIn(host->inputInterface().mask()); }
    std::string text(std::string_view path) {
        DisplayObject* el = page().view().find(path);
        return el ? el->text() : "<missing " + std::string(path) + ">";
    }
    int state(std::string_view path) {
        DisplayObject* el = page().view().find(path);
        return el ? el->currentFrame() : -1;
    }
    // The credits field of the terminal record last handed to the store.
    std::int64_t storedCredits() const {
        if (saves.empty()) return -1;
        return std::stoll(saves.back().substr(0, saves.back().find('#')));
    }
    // Advances in 40 ms steps while the page is busy, at most `maxMs`; returns the status.
    int settle(int maxMs = 30000) {
        for (int t = 0; t < maxMs && page().gameStatus() < 0; t += 40) loop.advance(40);
        return page().gameStatus();
    }
    // Spins (settling each) until a base-game result satisfies `want`, at most `tries`
    // spins; the credits are topped up before each. False when none did.
    template <class Want>
    bool spinUntil(Want want, int tries = 400) {
        for (int i = 0; i < tries; ++i) {
            if (page().gameStatus() == BookGame::kWaitForTake) {
                press(7);
                settle();
            }
            if (page().gameStatus() != BookGame::kWaitForSpin) return false;
            terminal().setCredits(1000000);
            press(7);
            if (want(page().record())) return true;
            settle();
        }
        return false;
    }

    std::unique_ptr<GameClient> host;
    std::vector<std::string> saves;
};

}  // namespace corvana::test
