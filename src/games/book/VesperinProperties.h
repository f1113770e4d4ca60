#pragma once

#include <functional>

#include "games/book/BookProperties.h"

namespace corvana {

// The record of game 48: the shared book-game fields and the expanding symbol
// of the running bonus.
class VesperinProperties : public BookProperties {
public:
    explicit VesperinProperties(std::function<void()> saveHook);

    // The expanding symbol, 0 to 8; -1 outside a bonus.
    int bonusSymbol = -1;

    int expandingSymbol() const override { return bonusSymbol; }
    void setExpandingSymbol(int symbol) override { bonusSymbol = symbol; }
};

}  // namespace corvana
