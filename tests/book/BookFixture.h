#pragma once

// A host with a book game page and the book records.

#include <cstdint>
#include <functional>

#include "games/book/BookGame.h"
#include "support/GamePageFixture.h"

namespace corvana::test {

class BookFixture : public GamePageFixture<BookGame, BookProperties, BookGame::kWaitForTake> {
protected:
    // Reseeds the generator so that the page's next draw is one `want` accepts: each seed
    // is tried with the page's own engine on the record's round, from an empty pool, as
    // the page will draw it.
    void seedNextDraw(const std::function<bool(const BookSpin&)>& want) {
        const BookProperties& r = page().record();
        const BookRound round{r.lines, r.betPerLine, r.freeGames, r.paid(), r.expandingSymbol()};
        const Terminal& t = terminal();
        for (std::uint64_t seed = 1; seed < 2000000; ++seed) {
            random = Xoshiro256(seed);
            Common::resetPool();
            if (!want(page().math().drawSpinResult(round, t.maxWin, t.denomination, t.percentage)))
                continue;
            random = Xoshiro256(seed);
            Common::resetPool();
            return;
        }
        FAIL() << "no seed draws the wanted result";
    }
};

}  // namespace corvana::test
