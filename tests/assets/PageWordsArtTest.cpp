// The field a page writes its words into must lie clear of the page's other
// elements: a plate or a button drawn over it hides the first letters of every
// long message (the gamble's result line once lay half under the LAST CARDS
// panel).

#include <gtest/gtest.h>

#include <string>

#include "ArtTestHelpers.h"

namespace corvana::test {
namespace {

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST(PageWordsArt, TheGamblesResultLineLiesClearOfEveryOtherElementOfThePage) {
    DisplayPtr page = makeArt("GambleBonus");
    const DisplayObject& line = artAt(*page, "result_txt");
    const Rect box = line.bounds();
    ASSERT_FALSE(box.empty());
    for (const DisplayPtr& other : page->children()) {
        if (other.get() == &line || !other->visible()) continue;
        EXPECT_FALSE(overlap(box, other->bounds()))
            << "result_txt lies under or over " << other->name();
    }
}

}  // namespace
}  // namespace corvana::test
