#pragma once

// A host with a game page of type PageT (records RecordT, waiting for the take in status
// TakeStatus) on the test platform: the real GameClient, Terminal, artwork and sound
// manager on virtual time. Tests drive the page by control indices, pointer events and
// loop.advance().

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "account/Common.h"
#include "account/Terminal.h"
#include "registry/StandardGames.h"
#include "shell/GameClient.h"
#include "shell/InputInterface.h"
#include "shell/SoundManager.h"
#include "support/MaskIndices.h"
#include "support/TestPlatform.h"

namespace corvana::test {

template <class PageT, class RecordT, int TakeStatus>
class GamePageFixture : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        Common::resetPool();
        makeHost(std::nullopt);
    }
    void TearDown() override {
        host.reset();
        SoundManager::removeAllSounds();
        PlatformFixture::TearDown();
    }

    // A fresh host as after a start with that stored record.
    void makeHost(std::optional<std::string> record) {
        if (host) stage.removeChild(&host->view());
        host.reset();
        host = std::make_unique<GameClient>(
            1280, 720, std::move(record), [this](const std::string& r) { saves.push_back(r); },
            14400, standardGames());
        stage.addChild(host->viewPtr());
        loop.runPending();
    }

    PageT& open(int gameId) {
        host->initGame(gameId);
        loop.runPending();
        auto* page = dynamic_cast<PageT*>(host->pageLoader().current_mc());
        if (page == nullptr) throw std::runtime_error("game page not loaded");
        return *page;
    }
    PageT& page() { return *dynamic_cast<PageT*>(host->pageLoader().current_mc()); }

    Terminal& terminal() { return host->terminal(); }
    RecordT& recordOf(int gameId) {
        auto* record = terminal().template gameRecord<RecordT>(gameId);
        if (record == nullptr) throw std::runtime_error("no record of that game's family");
        return *record;
    }
    InputInterface& input() { return host->inputInterface(); }
    void press(int index) { input().ctrlInput(index); }

    // The credits field of the terminal record last handed to the store.
    std::int64_t storedCredits() const {
        if (saves.empty()) return -1;
        return std::stoll(saves.back().substr(0, saves.back().find('#')));
    }
    std::vector<int> enabledIndices() const { return enabledIn(host->inputInterface().mask()); }
    std::string text(std::string_view path) {
        DisplayObject* el = page().view().find(path);
        return el ? el->text() : "<missing " + std::string(path) + ">";
    }
    int state(std::string_view path) {
        DisplayObject* el = page().view().find(path);
        return el ? el->currentFrame() : -1;
    }
    // Advances in 40 ms steps while the page is busy (status -1), at most `maxMs`;
    // returns the status.
    int settle(int maxMs = 20000) {
        for (int t = 0; t < maxMs && page().gameStatus() < 0; t += 40) loop.advance(40);
        return page().gameStatus();
    }

    // Spins (settling each, taking a waiting win) until a drawn result satisfies `want`,
    // at most `tries` spins; the credits are topped up before each. False when none did
    // or the page stopped waiting for a spin (a bonus).
    template <class Want>
    bool spinUntil(Want want, int tries = 400) {
        for (int i = 0; i < tries; ++i) {
            if (page().gameStatus() == TakeStatus) {
                press(7);
                settle();
            }
            if (page().gameStatus() != 0) return false;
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
