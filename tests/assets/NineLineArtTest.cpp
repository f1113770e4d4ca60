/*
 * Holds the artwork of three games to a fixed structure: named children and their order, frame
 * counts, text fields, touch areas and sounds. games() lists how the games differ, and each
 * NineLineArt test runs once for every entry, building new elements from the shared registry with
 * make() and reaching into them with at() and expectText(). The tests after the instantiation
 * cover what the games have in common, such as lines, cards and sounds. Because the registry is
 * shared, tests move and change only elements they created and leave the definitions alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ArtTestHelpers.h"
#include "platform/AssetRegistry.h"
#include "platform/DisplayObject.h"
#include "support/TestPlatform.h"

// The artwork and sounds the nine-line pages ask for: every class, element,
// state and sound they name must be there, or the page shows nothing.
namespace corvana {
namespace {

// The visible part of a page in the page's own coordinates: x runs from 305 to 1329 and y from 55
// to 823. The tests leave the page at its origin, so global positions can be compared with these
// directly.
constexpr double kScreenX = 305, kScreenY = 55, kScreenW = 1024, kScreenH = 768;
constexpr double kGridW = 556, kGridH = 300;

struct GameArt {
    std::string stem;       // Kalimbo, Sorvetta, Quillon
    std::string character;  // path of the character in the page, or ""
    // The expected number of frames; it is not read when character is empty.
    int characterStates;
    std::map<int, std::vector<std::string>> infoFields;  // page -> computed fields
    // Whether the gamble screen has a climber_mc and a step_number_txt.
    bool gambleFigure;
};

// The list is a static inside a function, so it is built on the first call. The instantiation
// below reads it while globals are still being set up, and this way it is ready whatever their
// order.
const std::vector<GameArt>& games() {
    static const std::vector<GameArt> g = {
        {"Kalimbo",
         "background_mc/climber_mc",
         5,
         {{1, {"win_up_to_txt", "description_txt"}}, {5, {"maximum_win_txt"}}},
         true},
        {"Sorvetta", "", 0, {{1, {"win_up_to_txt", "description_txt"}}}, false},
        {"Quillon",
         "background_mc/frog_mc",
         2,
         {{1, {"win_up_to_txt", "description_txt"}},
          {4, {"maximum_win_txt", "bonus_multi_txt", "bonus_extra_multi_txt"}}},
         false},
    };
    return g;
}

class NineLineArt : public ::testing::TestWithParam<GameArt> {
protected:
    AssetRegistry& assets() { return test::sharedAssets(); }
    DisplayPtr make(const std::string& cls) { return test::makeArt(cls); }
    static DisplayObject& at(DisplayObject& root, const std::string& path) {
        return test::artAt(root, path);
    }
    // The field must be shown on the frame where root stands now, so callers move root to the
    // right frame first. A failed ASSERT leaves only this helper, and the calling test goes on to
    // its other checks.
    static void expectText(DisplayObject& root, const std::string& path) {
        DisplayObject* d = root.find(path);
        ASSERT_NE(d, nullptr) << root.className() << " has no " << path;
        EXPECT_TRUE(d->isTextField()) << path << " is not a text field";
        EXPECT_TRUE(d->shown()) << path << " is not shown on frame " << root.currentFrame();
    }
    static void globalOf(DisplayObject& d, double& x, double& y) { d.localToGlobal(0, 0, x, y); }

    test::TestPlatform platform;
};

// Later children lie above earlier ones, so each name in the list must be a direct child with a
// higher index than the name before it. Other children may stand in between.
TEST_P(NineLineArt, PageHasEveryElementInItsStackingOrder) {
    const GameArt& g = GetParam();
    DisplayPtr page = make(g.stem + "Game");
    const std::vector<std::string> order = {"background_mc",     "slots_mc",      "lines_layer_mc",
                                            "spin_area_mc",      "lines_nums_mc", "top_message_mc",
                                            "bottom_message_mc", "auto_mc",       "info_layer_mc",
                                            "gamble_layer_mc",   "bonus_layer_mc"};
    std::size_t last = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        DisplayObject& e = at(*page, order[i]);
        const auto& kids = page->children();
        auto it = std::find_if(kids.begin(), kids.end(),
                               [&](const DisplayPtr& k) { return k.get() == &e; });
        ASSERT_NE(it, kids.end()) << order[i] << " is not a direct child";
        std::size_t index = static_cast<std::size_t>(it - kids.begin());
        if (i > 0) {
            EXPECT_GT(index, last) << order[i] << " lies below " << order[i - 1];
        }
        last = index;
    }
    // For these two only their presence is checked, not their place in the stack.
    at(*page, "slots_mc/slots_layer");
    at(*page, "currency_mc");
    for (const char* t : {"credits_txt", "bet_line_txt", "total_bet_txt", "denomination_txt"})
        expectText(*page, t);
}

TEST_P(NineLineArt, MessagesHaveTheirStatesAndFields) {
    DisplayPtr page = make(GetParam().stem + "Game");
    DisplayObject& top = at(*page, "top_message_mc");
    ASSERT_EQ(top.totalFrames(), 2);
    for (int s : {1, 2}) {
        // A field may belong to some frames only, so each state is entered before its field is
        // looked up.
        top.gotoAndStop(s);
        expectText(top, "message_txt");
    }
    DisplayObject& bottom = at(*page, "bottom_message_mc");
    ASSERT_EQ(bottom.totalFrames(), 3);
    bottom.gotoAndStop(2);
    expectText(bottom, "win_txt");
    expectText(bottom, "line_txt");
    // every state says something of its own
    std::set<std::string> captions;
    for (int s = 1; s <= 3; ++s) {
        std::string all;
        // States count from 1 and frames from 0, hence s - 1. The separator keeps texts apart, so
        // that "AB" with "C" does not equal "A" with "BC".
        for (const auto& t : bottom.classDef()->frames[s - 1].texts) all += t.text + "|";
        EXPECT_FALSE(all.empty()) << "bottom message state " << s << " has no text";
        captions.insert(all);
    }
    EXPECT_EQ(captions.size(), 3u);
}

TEST_P(NineLineArt, ReelGridLinesAndSwipeAreaLineUpInsideTheScreen) {
    DisplayPtr page = make(GetParam().stem + "Game");
    double sx, sy, lx, ly, ax, ay;
    globalOf(at(*page, "slots_mc/slots_layer"), sx, sy);
    globalOf(at(*page, "lines_layer_mc"), lx, ly);
    DisplayObject& area = at(*page, "spin_area_mc");
    globalOf(area, ax, ay);
    // Symbols, lines and swipe area are positioned from their own origins, so these must coincide
    // exactly for a line to cross the symbols it belongs to.
    EXPECT_EQ(lx, sx);
    EXPECT_EQ(ly, sy);
    EXPECT_EQ(ax, sx);
    EXPECT_EQ(ay, sy);
    EXPECT_GE(area.boxWidth(), kGridW);
    EXPECT_GE(area.boxHeight(), kGridH);
    EXPECT_GE(sx, kScreenX);
    // One symbol is 100 high, so the grid must start at y 155 or lower down. With the two checks
    // after it the origin may lie at most at x 773 and y 523.
    EXPECT_GE(sy - 100, kScreenY) << "no room above the grid for the hidden symbol";
    EXPECT_LE(sx + kGridW, kScreenX + kScreenW);
    EXPECT_LE(sy + kGridH, kScreenY + kScreenH);
}

TEST_P(NineLineArt, TouchesOnTheReelsReachTheSwipeAreaAndNothingOutsideTheScreen) {
    DisplayPtr page = make(GetParam().stem + "Game");
    double sx, sy;
    globalOf(at(*page, "spin_area_mc"), sx, sy);
    // symbols and lines lie in the grid too; none of them may take the press
    DisplayObject& layer = at(*page, "slots_mc/slots_layer");
    DisplayPtr symbol = assets().create(GetParam().stem + "Slot", "s");
    // This puts the 100 by 100 symbol at x 228 to 328 and y 100 to 200 of the grid, centred on the
    // middle point (278, 150) tried below, so that press really has something in its way.
    symbol->setPosition(114 * 2, 100);
    layer.addChild(symbol);
    DisplayPtr line = assets().create("KorvelLines", "l");
    at(*page, "lines_layer_mc").addChild(line);
    // The nine points are the middle of the 556 by 300 grid and places about ten pixels inside its
    // edges.
    for (double dx : {10.0, 278.0, 545.0})
        for (double dy : {10.0, 150.0, 290.0}) {
            DisplayObject* hit = page->hitTest(sx + dx, sy + dy);
            ASSERT_NE(hit, nullptr) << dx << "," << dy;
            EXPECT_EQ(hit->name(), "spin_area_mc")
                << "at " << dx << "," << dy << " the press goes to " << hit->name();
        }
    // the page lies at (-305, -55): its left part is under the host's buttons
    EXPECT_EQ(page->hitTest(100, 400), nullptr);
    // This is x 1339, ten pixels beyond the right edge of the screen.
    EXPECT_EQ(page->hitTest(kScreenX + kScreenW + 10, 400), nullptr);
}

TEST_P(NineLineArt, OverlaysKeepTouchesFromTheGameBelow) {
    const GameArt& g = GetParam();
    DisplayPtr page = make(g.stem + "Game");
    double sx, sy;
    globalOf(at(*page, "spin_area_mc"), sx, sy);
    for (const std::string& cls : {g.stem + "Info", g.stem + "Gamble"}) {
        DisplayPtr overlay = make(cls);
        std::string layer = cls == g.stem + "Info" ? "info_layer_mc" : "gamble_layer_mc";
        at(*page, layer).addChild(overlay);
        // The press goes to the middle of the grid, where the swipe area would take it if the
        // overlay did not.
        DisplayObject* hit = page->hitTest(sx + 278, sy + 150);
        ASSERT_NE(hit, nullptr);
        // Either the overlay itself or anything inside it may take the press.
        EXPECT_TRUE(overlay->contains(hit)) << cls << " lets the press through to " << hit->name();
        // The overlay is removed so that the next one is tested on its own.
        overlay->removeFromParent();
    }
}

TEST_P(NineLineArt, CharacterHasItsStates) {
    const GameArt& g = GetParam();
    DisplayPtr page = make(g.stem + "Game");
    // A game listed without a character must not contain one of the others' figures at any depth.
    if (g.character.empty()) {
        EXPECT_EQ(page->findDeep("climber_mc"), nullptr);
        EXPECT_EQ(page->findDeep("frog_mc"), nullptr);
        return;
    }
    DisplayObject& c = at(*page, g.character);
    ASSERT_EQ(c.totalFrames(), g.characterStates);
    std::set<std::string> looks;
    for (const auto& f : c.classDef()->frames) {
        ASSERT_FALSE(f.pictures.empty());
        // Looks are told apart by the first picture of each frame only, so two states that differ
        // just in later pictures or children would count as the same.
        looks.insert(f.pictures.front().svgKey);
    }
    EXPECT_EQ(looks.size(), static_cast<std::size_t>(g.characterStates))
        << "two states look the same";
    if (g.stem != "Kalimbo") return;
    // the hat test shows the hat on the waiting, spin and line-win looks; the
    // bonus looks carry it in their pictures (state 5) or not at all (state 4)
    for (int s = 1; s <= 5; ++s) {
        c.gotoAndStop(s);
        DisplayObject* hat = c.child("hat_mc");
        // An absent child and a hidden one count alike as not shown, so the artwork may do it
        // either way.
        EXPECT_EQ(hat != nullptr && hat->shown(), s <= 3) << "hat_mc on climber state " << s;
        DisplayObject* proud = c.child("hat_figure_mc");
        EXPECT_EQ(proud != nullptr && proud->shown(), s == 1)
            << "hat_figure_mc on climber state " << s;
    }
}

TEST_P(NineLineArt, InfoPagesHaveButtonsAndTheComputedFields) {
    const GameArt& g = GetParam();
    DisplayPtr info = make(g.stem + "Info");
    ASSERT_EQ(info->totalFrames(), 5);
    for (int p = 1; p <= 5; ++p) {
        info->gotoAndStop(p);
        // Holds the button before the current one and starts as null on every page, since the
        // first button has no left neighbour.
        const DisplayObject* left = nullptr;
        for (const char* b : {"button_left_mc", "button_center_mc", "button_right_mc"}) {
            DisplayObject& button = at(*info, b);
            EXPECT_TRUE(button.shown()) << b << " on page " << p;
            EXPECT_GT(button.boxWidth(), 40) << b;
            // side by side from left to right, a gap between neighbours
            if (left != nullptr) {
                // The gap is at least 8: after a button at x 100 that is 60 wide, the next may
                // start at 168.
                EXPECT_GE(button.x(), left->x() + left->boxWidth() + 8)
                    << b << " overlaps or touches its left neighbour on page " << p;
            }
            left = &button;
        }
        auto it = g.infoFields.find(p);
        // Pages without an entry in infoFields have only their buttons checked here.
        if (it != g.infoFields.end())
            for (const auto& f : it->second) expectText(*info, f);
    }
    // the pay tables: page 2 symbols 4 to 7, page 3 symbols 0 to 3
    for (int p : {2, 3}) {
        info->gotoAndStop(p);
        for (int n = (p == 2 ? 4 : 0); n < (p == 2 ? 8 : 4); ++n)
            for (const char* key : {"5", "4_1", "4_2", "3_1", "3_2"})
                expectText(*info, "slot_" + std::to_string(n) + "_" + key);
    }
}

TEST_P(NineLineArt, GambleScreenHasCardsMarkersMessageAndFields) {
    const GameArt& g = GetParam();
    DisplayPtr gamble = make(g.stem + "Gamble");
    for (int n = 1; n <= 5; ++n) {
        DisplayObject& card = at(*gamble, "card_" + std::to_string(n) + "_mc");
        EXPECT_EQ(card.className(), "KorvelCard");
    }
    // There is no marker for the fifth card; only the first four numbers are looked up.
    for (int n = 1; n <= 4; ++n) at(*gamble, "pick_" + std::to_string(n) + "_mc");
    DisplayObject& message = at(*gamble, "message_mc");
    ASSERT_EQ(message.totalFrames(), 2);
    // double_txt is looked for on the second state, so the message is moved there first.
    message.gotoAndStop(2);
    expectText(message, "double_txt");
    for (const char* t : {"input_win_txt", "prize_win_txt", "credits_txt"}) expectText(*gamble, t);
    if (g.gambleFigure) {
        expectText(*gamble, "step_number_txt");
        DisplayObject& figure = at(*gamble, "climber_mc");
        ASSERT_EQ(figure.totalFrames(), 5);
        for (int s = 1; s <= 5; ++s) {
            figure.gotoAndStop(s);
            EXPECT_NE(figure.child("hat_mc"), nullptr) << "no hat on gamble state " << s;
        }
    } else {
        EXPECT_EQ(gamble->findDeep("climber_mc"), nullptr);
    }
    // the face-down cards are touch targets
    double x, y;
    DisplayObject& third = at(*gamble, "card_4_mc");
    // (60, 85) is a point in the card's own coordinates. localToGlobal turns it into the
    // coordinates hitTest expects, so the check holds wherever the card is placed.
    third.localToGlobal(60, 85, x, y);
    DisplayObject* hit = gamble->hitTest(x, y);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(third.contains(hit)) << "the press on card 4 goes to " << hit->name();
}

TEST_P(NineLineArt, SymbolsHaveTenDistinctStates) {
    const std::string cls = GetParam().stem + "Slot";
    auto def = assets().classDef(cls);
    ASSERT_NE(def, nullptr) << cls;
    EXPECT_EQ(def->width, 100);
    EXPECT_EQ(def->height, 100);
    ASSERT_EQ(def->frames.size(), 10u);
    std::set<std::string> pictures;
    // As with the character, the first picture of each frame stands for the look of the state.
    for (const auto& f : def->frames) {
        ASSERT_FALSE(f.pictures.empty());
        pictures.insert(f.pictures.front().svgKey);
    }
    EXPECT_EQ(pictures.size(), 10u) << "two symbols share a picture";
    EXPECT_FALSE(def->hitArea) << "symbols must leave the swipe to the area above them";
}

// The last argument names each run after its game's stem, such as Kalimbo. GoogleTest needs these
// names to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Games, NineLineArt, ::testing::ValuesIn(games()),
                         [](const ::testing::TestParamInfo<GameArt>& i) { return i.param.stem; });

// The drawing has exactly the size of the reel grid, so placed at the grid's origin it covers it.
// It has no hit area, which leaves presses to the swipe area.
TEST(NineLineSharedArt, LinesHaveNineWinAndNinePlayStates) {
    auto def = test::sharedAssets().classDef("KorvelLines");
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->width, kGridW);
    EXPECT_EQ(def->height, kGridH);
    EXPECT_FALSE(def->hitArea);
    ASSERT_EQ(def->frames.size(), 18u);
    std::set<std::string> pictures;
    for (const auto& f : def->frames) {
        ASSERT_FALSE(f.pictures.empty());
        pictures.insert(f.pictures.front().svgKey);
    }
    EXPECT_EQ(pictures.size(), 18u);
}

TEST(NineLineSharedArt, LineMarkersAreLitFirstAndDarkLast) {
    for (const std::string stem : {"Kalimbo", "Sorvetta", "Quillon"}) {
        DisplayPtr page = test::sharedAssets().create(stem + "Game");
        for (int n = 1; n <= 9; ++n) {
            DisplayObject* m = page->find("lines_nums_mc/num_" + std::to_string(n) + "_mc");
            ASSERT_NE(m, nullptr) << stem << " num " << n;
            ASSERT_GE(m->totalFrames(), 2);
            const auto& frames = m->classDef()->frames;
            // The first frame is compared with the last and not with the second, so a marker may
            // have further states in between.
            EXPECT_NE(frames.front().pictures.front().svgKey,
                      frames.back().pictures.front().svgKey);
            ASSERT_FALSE(frames.front().texts.empty());
            EXPECT_EQ(frames.front().texts.front().text, std::to_string(n));
        }
    }
}

TEST(NineLineSharedArt, EveryCardFaceIsDistinctWithTheRightRank) {
    auto def = test::sharedAssets().classDef("KorvelCard");
    ASSERT_NE(def, nullptr);
    ASSERT_EQ(def->frames.size(), 54u);
    const std::vector<std::string> ranks = {"2", "3",  "4", "5", "6", "7", "8",
                                            "9", "10", "J", "Q", "K", "A"};
    std::set<std::string> faces;
    for (int c = 0; c <= 52; ++c) {
        // Frame 0 is the back, so card c stands at index c + 1. Card 0 shows 2 at index 1, card 12
        // the A at index 13, card 13 starts again with 2, and card 52 is the joker at index 53.
        const FrameDef& f = def->frames[static_cast<std::size_t>(c + 1)];
        ASSERT_FALSE(f.pictures.empty()) << "card " << c;
        ASSERT_FALSE(f.texts.empty()) << "card " << c;
        const std::string expected = c == 52 ? "JOKER" : ranks[static_cast<std::size_t>(c % 13)];
        bool found = std::any_of(f.texts.begin(), f.texts.end(),
                                 [&](const StaticTextDef& t) { return t.text == expected; });
        EXPECT_TRUE(found) << "card " << c << " does not show " << expected;
        // The key joins the first picture with all texts, so two cards may share a picture as long
        // as their texts differ, or the other way round.
        std::string face = f.pictures.front().svgKey;
        for (const auto& t : f.texts) face += "|" + t.text;
        faces.insert(face);
        EXPECT_NE(f.pictures.front().svgKey, def->frames[0].pictures.front().svgKey)
            << "card " << c << " shows the back";
    }
    EXPECT_EQ(faces.size(), 53u) << "two cards look the same";
}

TEST(NineLineSounds, EverySoundThePagesNameIsThereAndDistinct) {
    std::vector<std::string> names = {
        "SoundKBet", "SoundKLines1", "SoundKLines3", "SoundKLines5", "SoundKLines7", "SoundKLines9",
        "SoundKOpenCard", "SoundAutoStart", "SoundAutoStop", "SoundKReeling", "SoundKTakeSlow",
        "SoundKTakeFast", "SoundKStopSpin", "SoundKWin0", "SoundKWin1", "SoundKWin2", "SoundKWin3",
        "SoundKABonusStart", "SoundQNBonusSlot", "SoundSVBonusStart",
        // the bonus rounds
        "SoundKABonusWin", "SoundKABash", "SoundKAFall", "SoundKABonusExtra",
        "SoundKABonusExtraOpen", "SoundKABonusExtraWin", "SoundKABonusExtraLose",
        "SoundSVBonusStep", "SoundSVOpenCap", "SoundSVBonusShowWin", "SoundQNBonus",
        "SoundQNBonusFrogDrive", "SoundQNBonusGatorAttack", "SoundQNBonusWin",
        "SoundQNBonusExtraStart", "SoundQNBonusExtraWin", "SoundQNBonusExtraLose"};
    AssetRegistry& assets = test::sharedAssets();
    // Maps the samples of each clip to the first name that had them. emplace leaves an existing
    // entry alone and reports it, so only clips equal in every sample are caught, and the message
    // can name both.
    std::map<std::vector<std::int16_t>, std::string> seen;
    for (const auto& n : names) {
        ASSERT_TRUE(assets.hasSound(n)) << n;
        ClipPtr clip = assets.sound(n);
        auto [it, fresh] = seen.emplace(clip->samples, n);
        EXPECT_TRUE(fresh) << n << " sounds exactly like " << it->second;
    }
    // the bonus of game 55 opens when its start sound has ended: neither a blip nor a wait
    std::int64_t start = assets.sound("SoundSVBonusStart")->durationMs();
    EXPECT_GE(start, 1000);
    EXPECT_LE(start, 3000);
    // the light steps every 40 ms at its fastest: its tick must be shorter
    EXPECT_LE(assets.sound("SoundSVBonusStep")->durationMs(), 40);
    // the win sounds follow one another every 500 ms
    for (const char* w : {"SoundKWin0", "SoundKWin1", "SoundKWin2", "SoundKWin3"})
        EXPECT_LE(assets.sound(w)->durationMs(), 700) << w;
}

}  // namespace
}  // namespace corvana
