#pragma once

#include <array>

namespace corvana {

// The recent cards of the stand-alone gamble: four suit numbers (0 diamonds,
// 1 hearts, 2 clubs, 3 spades), newest first. Not stored; every launch starts
// with four random suits, and the history lasts across visits of the page.
class GambleBonusProperties {
public:
    static constexpr int kSuitCount = 4;

    // Four suits drawn directly, one after the other.
    GambleBonusProperties();

    // Puts the suit of the card just shown first and drops the oldest; a
    // number outside 0..3 is refused (the history keeps only suits).
    void addCard(int suit);

    std::array<int, 4> gambleIcons{};
};

}  // namespace corvana
