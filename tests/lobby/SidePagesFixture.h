#pragma once

// The card-pick bonus and the stand-alone gamble on the real host, artwork
// and account, driven by taps on their elements, the clock and virtual time.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "account/Common.h"
#include "account/RecordFormat.h"
#include "account/Terminal.h"
#include "lobby/CardsBonus.h"
#include "lobby/GambleBonus.h"
#include "lobby/GameSelectorMc.h"
#include "platform/KeyMap.h"
#include "registry/StandardGames.h"
#include "shell/GameClient.h"
#include "shell/HostKeys.h"
#include "shell/ShellFixture.h"
#include "shell/SoundManager.h"
#include "support/TestPlatform.h"
#include "timesync/SyncTimer.h"

namespace corvana::test {

// A clock time well after the epoch; the free ticket counts from it.
inline constexpr double kNow = 1'700'000'000;

// A terminal record: credits, budget, the ticket stocks with the free-ticket
// time, the two reserved fields, the all-in counter and no block.
inline std::string sideRecord(long long credits, double maxWin = 20000, int bronze = 0,
                              int silver = 0, int gold = 0, long long lastFreeTicket = -1,
                              int allinCounter = -1) {
    return std::to_string(credits) + "#" + record::formatReal(maxWin) + "#" +
           std::to_string(bronze) + "," + std::to_string(silver) + "," + std::to_string(gold) +
           "," + std::to_string(lastFreeTicket) + "#1#1#" + std::to_string(allinCounter) + "###";
}

// Hands out the given uniform numbers to Common's draws, in order; a test
// that draws more than it gave fails.
class ScriptedDraws final : public RandomSource {
public:
    ScriptedDraws() {
        Common::useRandomSource(this);
        Common::resetPool();
    }
    ~ScriptedDraws() override {
        Common::useRandomSource(nullptr);
        Common::resetPool();
    }
    ScriptedDraws(const ScriptedDraws&) = delete;
    ScriptedDraws& operator=(const ScriptedDraws&) = delete;

    // The next draws give these numbers.
    void give(std::initializer_list<double> values) { values_.insert(values_.end(), values); }
    // A uniform number for which randRange(1, 100) gives r.
    static double r(int value) { return (value - 0.5) / 100; }
    double next() override {
        if (next_ >= values_.size()) {
            ADD_FAILURE() << "a draw more than the test gave";
            return 0;
        }
        return values_[next_++];
    }
    std::size_t left() const { return values_.size() - next_; }

private:
    std::vector<double> values_;
    std::size_t next_ = 0;
};

class SidePagesFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        SyncTimer::resetForTests();
    }

    // The host on the stage with that record, for a display of that size;
    // the lobby is shown.
    GameClient& open(std::optional<std::string> rec, int width = 1280, int height = 720) {
        host = std::make_unique<GameClient>(
            width, height, std::move(rec), [this](const std::string& r) { saves.push_back(r); },
            14400, standardGames());
        stage.addChild(host->viewPtr());
        loop.runPending();
        keys.clear();
        bindHostKeys(keys, [this] { return host.get(); });
        return *host;
    }
    // A key pressed and let go, as the window delivers it.
    void key(const std::string& name) {
        keys.keyDown(name);
        keys.keyUp(name);
        loop.runPending();
    }
    SyncTimer& clock() const { return SyncTimer::sharedInstance(); }
    Terminal& terminal() const { return host->terminal(); }
    Page* page() const { return host->pageLoader().current_mc(); }
    CardsBonus* cardsBonus() const { return dynamic_cast<CardsBonus*>(page()); }
    GambleBonus* gamble() const { return dynamic_cast<GambleBonus*>(page()); }
    GameSelectorMc* lobby() const { return dynamic_cast<GameSelectorMc*>(page()); }

    // An element of the current page by path.
    DisplayObject& at(const std::string& path) const {
        DisplayObject* e = page() ? page()->view().find(path) : nullptr;
        if (!e) throw std::runtime_error("the page has no " + path);
        return *e;
    }
    std::string textOf(const std::string& path) const { return at(path).text(); }
    int frameOf(const std::string& path) const { return at(path).currentFrame(); }
    // A tap through the stage on an element of the current page.
    void tapOn(const std::string& path) {
        tap(at(path));
        loop.runPending();
    }
    // The credits the last save stored (field 1 of the record).
    long long storedCredits() const {
        return saves.empty() ? -1 : *record::parseInteger(saves.back());
    }
    // The last saved record's field (1 based).
    std::string storedField(int n) const {
        if (saves.empty()) return "";
        const auto fields = record::split(saves.back(), '#');
        return n >= 1 && n <= static_cast<int>(fields.size()) ? fields[n - 1] : "";
    }

    // The window's keys, bound to the host.
    KeyMap keys;
};

}  // namespace corvana::test
