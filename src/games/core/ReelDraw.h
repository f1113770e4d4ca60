#pragma once

#include <cstdint>

#include "account/Common.h"

namespace corvana {

// The reel draw of both families: a reel shows three different symbols drawn
// one after the other from a pool of entries (an entry whose symbol is on the
// reel already is drawn again), put on the reel in an order drawn uniformly.
// A family gives its pool as data: its entries and how many of them are in use.
// Numbers is a callable giving the next uniform number of the chosen kind of
// draw (Common::withNumbers). Numbers that can run short (a pooled stretch
// drawn without the empty-pool test) also answer mayRedraw(): a draw they
// refuse ends the symbol's redraws, and the caller, who asked them whether
// they ran short, draws the whole result again.
struct ReelDraw {
    const std::uint8_t* pool = nullptr;
    int usable = 0;  // entries 0 .. usable - 1 take part

    // Numbers one reel takes besides redraws: three symbols, three shuffle draws.
    static constexpr int numbersPerColumn = 6;

    // One symbol of the pool outside `avoidMask` (bit s: symbol s).
    template <class Numbers>
    [[gnu::always_inline]] int drawSymbol(Numbers& next, unsigned avoidMask) const {
        for (;;) {
            const int s = pool[Common::rangeOf(next(), 0, usable - 1)];
            if (!((avoidMask >> s) & 1u)) return s;
            if constexpr (requires { next.mayRedraw(); }) {
                if (!next.mayRedraw()) return s;
            }
        }
    }

    // The top, middle and bottom symbol of one reel into out[0..2]: three
    // different symbols, then a Fisher-Yates pass over them that hands each
    // row in turn one of the symbols left. It takes its three numbers as
    // Common::shuffleWith does; the last one always picks the one symbol left.
    // Returns the reel's symbols as a mask (bit s: symbol s), so that a caller
    // counts symbols by reel while it draws.
    template <class Numbers>
    [[gnu::always_inline]] unsigned drawColumn(Numbers& next, int* out) const {
        int left[3];
        left[0] = drawSymbol(next, 0);
        const unsigned first = 1u << left[0];
        left[1] = drawSymbol(next, first);
        const unsigned two = first | (1u << left[1]);
        left[2] = drawSymbol(next, two);
        const int top = Common::rangeOf(next(), 0, 2);
        out[0] = left[top];
        left[top] = left[2];
        const int middle = Common::rangeOf(next(), 0, 1);
        out[1] = left[middle];
        left[middle] = left[1];
        next();  // randRange(0, 0): always the one left
        out[2] = left[0];
        return two | (1u << left[2]);
    }
};

}  // namespace corvana
