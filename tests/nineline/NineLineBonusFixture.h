#pragma once

// A nine-line game page with its bonus round open or about to open, on the
// test platform: helpers to put a record into a due bonus, to find the bonus
// screen's elements, to touch them and to let virtual time pass until
// something has happened.

#include <functional>
#include <string>

#include "games/nineline/NineLineMath.h"
#include "nineline/BonusRandom.h"
#include "nineline/NineLineFixture.h"

namespace corvana::test {

class NineLineBonusFixture : public NineLineFixture {
protected:
    void TearDown() override {
        Common::useRandomSource(nullptr);
        NineLineFixture::TearDown();
    }

    // Puts the game's record into a due bonus with a line win of `paid` as
    // a spin leaves it, so that building the page opens the bonus.
    NineLineProperties& makeBonusDue(int gameId, int paid) {
        NineLineProperties& r = recordOf(gameId);
        r.isTaken = false;
        r.setPaid(paid);
        r.bonus = true;
        return r;
    }

    // The element at `path` inside the open bonus screen `screen` (nullptr when missing).
    DisplayObject* bonusElement(const std::string& screen, std::string_view path = {}) {
        DisplayObject* view = page().view().find("bonus_layer_mc/" + screen);
        if (view == nullptr || path.empty()) return view;
        return view->find(path);
    }

    // A touch (press and release) at the middle of the element's box.
    void touch(DisplayObject& element) {
        double x = 0, y = 0;
        element.localToGlobal(element.boxWidth() / 2, element.boxHeight() / 2, x, y);
        stage.pointerDown(x, y);
        stage.pointerUp(x, y);
    }

    // Advances in 10 ms steps until `done` holds; false when `maxMs` passed first.
    bool advanceUntil(const std::function<bool()>& done, int maxMs = 60000) {
        for (int t = 0; t < maxMs; t += 10) {
            if (done()) return true;
            loop.advance(10);
        }
        return done();
    }

    // Loop time of the latest start of that sound (-1 when it never started).
    std::int64_t startedAt(std::string_view clip) const {
        std::int64_t at = -1;
        for (const auto& e : audio.events())
            if (e.kind == RecordingAudio::Kind::Start && e.clip == clip)
                at = static_cast<std::int64_t>(e.at);
        return at;
    }

    // A result with three bonus symbols and no line win on any line.
    static NineLineSlots bonusSlots() { return {8, 0, 1, 2, 8, 3, 4, 5, 8, 0, 1, 2, 3, 4, 5}; }
};

}  // namespace corvana::test
