// A page left alone shows nothing new, so the screen is not redrawn: the
// display tree's revision stays where it is while the page waits (hidden
// elements such as the autoplay badge keep their timelines to themselves).
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "games/nineline/KalimboProperties.h"
#include "nineline/NineLineFixture.h"
#include "platform/DisplayObject.h"

namespace corvana::test {
namespace {

class IdleFramesTest;

struct IdleCase {
    std::string name;
    // Opens the page on the fixture's host (which starts on the lobby).
    std::function<void(IdleFramesTest&)> open;
};

void PrintTo(const IdleCase& c, std::ostream* os) {
    *os << c.name;
}

class IdleFramesTest : public NineLineFixture, public ::testing::WithParamInterface<IdleCase> {
public:
    void openGame(int id) { open(id); }
    void openInfoPage(int id, int pageNumber) {
        open(id);
        press(1);
        for (int p = 1; p < pageNumber; ++p) press(6);
    }
    void openWaitingForTake(int id) {
        NineLineProperties& record = recordOf(id);
        record.isTaken = false;
        record.setPaid(40);
        open(id);
    }
    // A bonus round at rest, waiting for the player's first choice. (The
    // rope, pad and side rounds animate their artwork while they wait.)
    template <class Record>
    void openBonus(int id, bool extra) {
        auto* record = terminal().gameRecord<Record>(id);
        record->bonus = true;
        record->extraBonus = extra;
        open(id);
    }
};

TEST_P(IdleFramesTest, AWaitingPageCausesNoFrame) {
    GetParam().open(*this);
    loop.advance(5000);  // entry animations and sounds end
    const std::uint64_t settled = DisplayObject::revision();
    loop.advance(3000);
    EXPECT_EQ(DisplayObject::revision(), settled);
}

std::vector<IdleCase> idleCases() {
    std::vector<IdleCase> cases{{"Lobby", [](IdleFramesTest&) {}}};
    for (int id : {52, 55, 58}) {
        const std::string game = "Game" + std::to_string(id);
        cases.push_back({game, [id](IdleFramesTest& f) { f.openGame(id); }});
        cases.push_back(
            {game + "WaitingForTake", [id](IdleFramesTest& f) { f.openWaitingForTake(id); }});
        for (int page = 1; page <= 5; ++page)
            cases.push_back({game + "InfoPage" + std::to_string(page),
                             [id, page](IdleFramesTest& f) { f.openInfoPage(id, page); }});
    }
    cases.push_back(
        {"Game52ExtraBonus", [](IdleFramesTest& f) { f.openBonus<KalimboProperties>(52, true); }});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Pages, IdleFramesTest, ::testing::ValuesIn(idleCases()),
                         [](const ::testing::TestParamInfo<IdleCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace corvana::test
