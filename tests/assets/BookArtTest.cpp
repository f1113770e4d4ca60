/*
 * Holds the art and sounds of two book games against the engine's own tables and the geometry of
 * the page. A parameterised suite runs the common checks once per game, taking symbol counts, pays
 * and special symbols from that game's BookTables, so a change of the tables shows up here as
 * missing or surplus art. Plain tests then cover the shared line art, the bonus art of each game
 * and the sounds. Tests build fresh elements from the shared registry, move their timelines by
 * hand and read back frames, pictures and positions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ArtTestHelpers.h"
#include "games/book/BookMath.h"
#include "games/book/BookTables.h"
#include "platform/AssetRegistry.h"
#include "platform/DisplayObject.h"
#include "platform/native/TextMeasure.h"
#include "support/TestPlatform.h"

// The artwork and sounds the book-game pages (48 Vesperin, 32 Tirvane) ask
// for, as docs/book-elements.md lists them: every class, element, state,
// sequence, text field and sound must be there and behave as the page code
// expects, or a page shows nothing, stalls on an animation or cuts a value.
namespace corvana {
namespace {

constexpr double kScreenW = 1024, kScreenH = 768;
// Columns start 114 units apart and a symbol is 100 wide, so five of them span 4 * 114 + 100 =
// 556. Three rows of 100 make the height.
constexpr double kGridW = 556, kGridH = 300;
// The bet is per line, so the largest total bet is 500 * 9 = 4500.
constexpr int kMaxBet = 500, kLines = 9;

struct BookGame {
    // Prefix of the game's class names, as in "VesperinSlot", and also the suffix of its test
    // names, so it may hold only characters that gtest accepts there.
    std::string stem;          // Vesperin, Tirvane
    // A reference, so copies of the struct share the engine's table. It also means a BookGame can
    // be copied but not assigned.
    const BookTables& tables;  // the engine's symbols, wild, bonus symbol and pays
    bool doubles;              // the pay table shows the pays with a wild
    // Listed from lowest to highest, since the stacking test appends them to its order as they
    // stand.
    std::vector<std::string> bonusElements;
};

// gtest finds this by argument-dependent lookup when it prints a parameter, so it has to stay in
// the namespace of BookGame. Without it a failure would show the raw bytes of the struct.
void PrintTo(const BookGame& g, std::ostream* os) {
    *os << g.stem;
}

const std::vector<BookGame>& games() {
    static const std::vector<BookGame> g = {
        {"Vesperin",
         book::vesperinTables,
         false,
         {"red_bonus_message_mc", "bonus_book_mc", "main_bonus_message_mc"}},
        {"Tirvane",
         book::tirvaneTables,
         true,
         {"win_bonus_message_mc", "red_bonus_message_mc", "main_bonus_message_mc"}},
    };
    return g;
}

DisplayObject& at(DisplayObject& root, const std::string& path) {
    return test::artAt(root, path);
}

// The field must be shown on the frame root is on now, so callers move root to the wanted state
// first. The ASSERT leaves only this helper; the calling test goes on with its next check.
void expectTextField(DisplayObject& root, const std::string& path) {
    DisplayObject* d = root.find(path);
    ASSERT_NE(d, nullptr) << root.className() << " has no " << path;
    EXPECT_TRUE(d->isTextField()) << path << " is not a text field";
    EXPECT_TRUE(d->shown()) << path << " is not shown on frame " << root.currentFrame();
}

// Frames are counted from 1 as on the timeline, so `frame` must lie between 1 and the number of
// frames. A frame without pictures gives an empty string.
std::string firstPicture(const ClassDef& def, int frame) {
    const FrameDef& f = def.frames[static_cast<std::size_t>(frame - 1)];
    return f.pictures.empty() ? std::string() : f.pictures.front().svgKey;
}

// Every picture of a frame, joined: what the frame shows apart from children.
std::string look(const ClassDef& def, int frame) {
    // The bar after each key keeps different lists apart: "ab", "c" gives "ab|c|" and "a", "bc"
    // gives "a|bc|". Only keys and their order count, so frames that differ just in the placing of
    // the same pictures look alike.
    std::string out;
    for (const auto& p : def.frames[static_cast<std::size_t>(frame - 1)].pictures)
        out += p.svgKey + "|";
    return out;
}

// Played from `label`, the sequence comes to rest within `frames` display
// frames, on frame `endsOn`.
void expectPlaysOnceTo(DisplayObject& e, const std::string& label, int frames, int endsOn) {
    e.gotoAndPlay(label);
    // The jump to the label is not counted: `frames` is the number of steps taken after it.
    for (int i = 0; i < frames; ++i) e.advanceFrame();
    EXPECT_FALSE(e.isPlaying()) << e.className() << " " << label << " is still playing";
    EXPECT_EQ(e.currentFrame(), endsOn) << e.className() << " " << label;
}

// Played from `first`, the timeline keeps going round its sequence.
void expectLoopsFrom(DisplayObject& e, int first, const std::string& what) {
    e.gotoAndPlay(first);
    // Three times the whole length is more than one run to the last frame needs, so a sequence
    // with a stop in it has reached that stop by now. The check on the frame below catches a loop
    // that falls back before `first`, for instance to a resting state on frame 1.
    for (int i = 0; i < 3 * e.totalFrames(); ++i) e.advanceFrame();
    EXPECT_TRUE(e.isPlaying()) << e.className() << " " << what << " stops instead of looping";
    EXPECT_GE(e.currentFrame(), first) << e.className() << " " << what << " left its sequence";
}

void expectLoops(DisplayObject& e, const std::string& label) {
    // Ends the helper when the label is missing, so the timeline is not sent to a frame that does
    // not exist.
    ASSERT_GT(e.frameOfLabel(label), 0) << e.className() << " has no " << label;
    expectLoopsFrom(e, e.frameOfLabel(label), label);
}

// Runs every TEST_P once per entry of games(). The registry is shared with all other tests, so a
// test may change only the elements it has made itself, never a definition.
class BookArt : public ::testing::TestWithParam<BookGame> {
protected:
    AssetRegistry& assets() { return test::sharedAssets(); }
    DisplayPtr make(const std::string& cls) { return test::makeArt(cls); }
    DisplayPtr page() { return make(GetParam().stem + "Game"); }
    // Page coordinates of the element's own origin, which makes elements with different parents
    // comparable.
    static void globalOf(DisplayObject& d, double& x, double& y) { d.localToGlobal(0, 0, x, y); }

    test::TestPlatform platform;
};

TEST_P(BookArt, PageHasEveryElementInItsStackingOrder) {
    const BookGame& g = GetParam();
    DisplayPtr p = page();
    EXPECT_EQ(p->boxWidth(), kScreenW);
    EXPECT_EQ(p->boxHeight(), kScreenH);
    EXPECT_FALSE(p->classDef()->hitArea);
    // the frame lies above the reels (it hides the symbols above and below
    // the window), the lines above the frame, the messages of the free games
    // above the reels, the info pages and the gamble above everything
    std::vector<std::string> order = {"slots_mc",     "background_mc", "lines_win_mc",
                                      "lines_bet_mc", "spin_area_mc",  "message_mc"};
    order.insert(order.end(), g.bonusElements.begin(), g.bonusElements.end());
    order.insert(order.end(), {"auto_mc", "pay_table_layer_mc", "gamble_layer_mc"});
    const auto& kids = p->children();
    std::size_t last = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        DisplayObject& e = at(*p, order[i]);
        // Looks for the address among the direct children, since a path alone would not tell how
        // the element is stacked. The index must rise strictly from one name to the next, but
        // other children may stand between them.
        auto it = std::find_if(kids.begin(), kids.end(),
                               [&](const DisplayPtr& k) { return k.get() == &e; });
        ASSERT_NE(it, kids.end()) << order[i] << " is not a direct child";
        const std::size_t index = static_cast<std::size_t>(it - kids.begin());
        if (i > 0) {
            EXPECT_GT(index, last) << order[i] << " lies below " << order[i - 1];
        }
        last = index;
    }
    // A call whose result is dropped is still a check: at() records a failure when the path leads
    // nowhere.
    at(*p, "slots_mc/slots_layer");
    at(*p, "currency_mc");
    at(*p, "denomination_btn");
    for (const char* t :
         {"credits_txt", "bet_line_txt", "total_bet_txt", "lines_bet_txt", "denomination_txt",
          "win_txt", "win_action_type_txt", "win_action_paid_txt"})
        expectTextField(*p, t);
    // what the page shows or hides itself starts hidden
    for (const std::string& e : g.bonusElements) EXPECT_FALSE(at(*p, e).visible()) << e;
    EXPECT_FALSE(at(*p, "auto_mc").visible());
}

TEST_P(BookArt, ReelGridLinesAndSwipeAreaLineUpAndTheFrameCoversTheRowsOutsideTheWindow) {
    DisplayPtr p = page();
    double sx, sy, x, y;
    globalOf(at(*p, "slots_mc/slots_layer"), sx, sy);
    for (const char* layer : {"lines_win_mc", "lines_bet_mc", "spin_area_mc"}) {
        globalOf(at(*p, layer), x, y);
        // Compared exactly: the layers must share one origin, so that a position on the grid means
        // the same in each of them.
        EXPECT_EQ(x, sx) << layer;
        EXPECT_EQ(y, sy) << layer;
    }
    DisplayObject& area = at(*p, "spin_area_mc");
    EXPECT_GE(area.boxWidth(), kGridW);
    EXPECT_GE(area.boxHeight(), kGridH);
    // the bet labels stand 66 units beside the grid; all inside the screen
    EXPECT_GE(sx - 66, 0);
    // Both limits together leave sx between 66 and 402, as 1024 - 556 - 66 = 402.
    EXPECT_LE(sx + kGridW + 66, kScreenW);
    // one frame picture covers the row above the window (the symbol waiting
    // there) and one the row below it (the symbol leaving), across the grid
    std::vector<Rect> pictures;
    // Collects the rectangle of every picture now showing in the frame, nested parts included, in
    // page coordinates. Elements without a class definition have no frames to read and are passed
    // over.
    at(*p, "background_mc").forEach([&](DisplayObject& d) {
        if (!d.classDef() || !d.shown()) return;
        for (const auto& pic : d.classDef()->frames[std::size_t(d.currentFrame() - 1)].pictures) {
            double gx, gy;
            d.localToGlobal(pic.x, pic.y, gx, gy);
            // A picture without a size of its own counts with the box of its element. Only the
            // corner goes through localToGlobal while the size is taken as it stands, so the
            // rectangles hold for parts that are not scaled.
            pictures.push_back({gx, gy, pic.width > 0 ? pic.width : d.boxWidth(),
                                pic.height > 0 ? pic.height : d.boxHeight()});
        }
    });
    // One single picture has to span the full grid width and the full 100 units of the row that
    // starts at `top`; two pictures that each cover half do not count. The rows asked for are sy -
    // 100 to sy and sy + 300 to sy + 400.
    auto covered = [&](double top) {
        return std::any_of(pictures.begin(), pictures.end(), [&](const Rect& r) {
            return r.x <= sx && r.x + r.width >= sx + kGridW && r.y <= top &&
                   r.y + r.height >= top + 100;
        });
    };
    EXPECT_TRUE(covered(sy - 100)) << "nothing hides the symbol above the window";
    EXPECT_TRUE(covered(sy + kGridH)) << "nothing hides the symbol below the window";
}

// Fills the layers the way a running game does before it presses, because an empty page could not
// show a symbol or a line taking the touch. The classes added here are the ones other tests
// require to have no hit area.
TEST_P(BookArt, TouchesOnTheReelsReachTheSwipeAreaAndTheDenominationBoxTakesItsOwn) {
    const BookGame& g = GetParam();
    DisplayPtr p = page();
    double sx, sy;
    globalOf(at(*p, "spin_area_mc"), sx, sy);
    // symbols, masks, lines and labels lie over the grid; none may take the press
    DisplayObject& layer = at(*p, "slots_mc/slots_layer");
    DisplayPtr symbol = assets().create(g.stem + "Slot", "s");
    // Third column, second row: the symbol covers 228 to 328 across and 100 to 200 down, so the
    // middle probe at 278, 150 meets its centre.
    symbol->setPosition(114 * 2, 100);
    layer.addChild(symbol);
    // Only a game that has a mask class gets a mask on its grid.
    if (assets().hasClass(g.stem + "SlotMask")) {
        DisplayPtr mask = assets().create(g.stem + "SlotMask", "m");
        mask->setPosition(114 * 2, 100);
        layer.addChild(mask);
    }
    DisplayPtr line = assets().create("CommonGameLines", "l");
    at(*p, "lines_win_mc").addChild(line);
    DisplayPtr label = assets().create("CommonGameLinesBet", "b");
    at(*p, "lines_bet_mc").addChild(label);
    // Nine probes: near both edges and in the middle of the 556 by 300 grid, in each direction.
    for (double dx : {10.0, 278.0, 545.0})
        for (double dy : {10.0, 150.0, 290.0}) {
            DisplayObject* hit = p->hitTest(sx + dx, sy + dy);
            ASSERT_NE(hit, nullptr) << dx << "," << dy;
            EXPECT_EQ(hit->name(), "spin_area_mc")
                << "at " << dx << "," << dy << " the press goes to " << hit->name();
        }
    DisplayObject& button = at(*p, "denomination_btn");
    double bx, by;
    button.localToGlobal(button.boxWidth() / 2, button.boxHeight() / 2, bx, by);
    DisplayObject* hit = p->hitTest(bx, by);
    ASSERT_NE(hit, nullptr);
    // The hit may be a part inside the button, so containment is asked for and not identity.
    EXPECT_TRUE(button.contains(hit)) << "the press on the denomination goes to " << hit->name();
}

TEST_P(BookArt, MessageHasItsEightStatesWithTheirFields) {
    DisplayPtr p = page();
    DisplayObject& m = at(*p, "message_mc");
    // Asserted, because the states below are used as indexes into the frames.
    ASSERT_EQ(m.totalFrames(), 8);
    m.gotoAndStop(1);
    expectTextField(m, "message_txt");
    m.gotoAndStop(4);
    expectTextField(m, "multi_txt");
    m.gotoAndStop(7);
    // The nested element has the same name as its parent; the path is resolved from the outer
    // message, so this is the inner one.
    DisplayObject& inner = at(m, "message_mc");
    EXPECT_TRUE(inner.shown());
    EXPECT_GT(inner.frameOfLabel("f1"), 1) << "state 1 must stay still, f1 after it";
    expectLoops(inner, "f1");
    // the waiting states each say something of their own
    std::set<std::string> captions;
    // State 1 is left out because its text comes through a field, and state 7 because its nested
    // animation was checked above. The six others must differ from each other, or the set ends up
    // smaller than 6.
    for (int s : {2, 3, 4, 5, 6, 8}) {
        std::string all;
        for (const auto& t : m.classDef()->frames[std::size_t(s - 1)].texts) all += t.text + "|";
        EXPECT_FALSE(all.empty()) << "message state " << s << " says nothing";
        captions.insert(all);
    }
    EXPECT_EQ(captions.size(), 6u);
}

TEST_P(BookArt, SymbolsHaveTheirStatesAndTheFourInnerSequences) {
    const BookGame& g = GetParam();
    auto def = assets().classDef(g.stem + "Slot");
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->width, 100);
    EXPECT_EQ(def->height, 100);
    EXPECT_FALSE(def->hitArea);
    // One frame per symbol: the symbol with index i in the tables is shown on frame i + 1.
    ASSERT_EQ(def->frames.size(), std::size_t(g.tables.symbolCount));
    std::set<std::string> pictures;
    for (int s = 1; s <= g.tables.symbolCount; ++s) pictures.insert(firstPicture(*def, s));
    EXPECT_EQ(pictures.size(), std::size_t(g.tables.symbolCount)) << "two symbols share a picture";

    DisplayPtr slot = make(g.stem + "Slot");
    ASSERT_GE(slot->numChildren(), 1u);
    // The inner animation has to be the first child, and the same object on every state, so a
    // reference taken once stays right while the symbol changes.
    DisplayObject& anim = *slot->childAt(0);
    // at rest the inner animation draws nothing over the symbol
    EXPECT_TRUE(anim.classDef()->frames[0].pictures.empty());
    for (int s = 1; s <= g.tables.symbolCount; ++s) {
        slot->gotoAndStop(s);
        EXPECT_EQ(slot->childAt(0), &anim) << "state " << s << " has another first child";
        EXPECT_TRUE(anim.shown()) << "no inner animation on state " << s;
    }
    std::set<std::string> looks;
    for (const char* label : {"f1", "f2", "f3", "f4"}) {
        // Frame 1 is the empty resting state, so a sequence has to start after it.
        ASSERT_GT(anim.frameOfLabel(label), 1) << label;
        looks.insert(look(*anim.classDef(), anim.frameOfLabel(label)));
    }
    EXPECT_EQ(looks.size(), 4u) << "two inner sequences look the same";
    for (const char* label : {"f1", "f3", "f4"}) expectLoops(anim, label);
    // "f2" is a still picture: after three steps it must be at rest on the very frame its label
    // marks.
    expectPlaysOnceTo(anim, "f2", 3, anim.frameOfLabel("f2"));
}

TEST_P(BookArt, PayTableHasAFieldForEveryPayTheTablesCanFill) {
    const BookGame& g = GetParam();
    DisplayPtr table = make(g.stem + "PayTable");
    EXPECT_EQ(table->boxWidth(), kScreenW);
    EXPECT_EQ(table->boxHeight(), kScreenH) << "the slide moves it by its height";
    EXPECT_TRUE(table->classDef()->hitArea) << "touches must not reach the reels below";
    for (int s = 0; s < g.tables.symbolCount; ++s)
        for (int c = 1; c <= 5; ++c) {
            // Names count symbols from 0 and runs from 1, while the table counts both from 0:
            // three of symbol 4 is field "slot_4_3_txt" and entry payTable[4][2]. An entry of 0
            // must have no field, as nothing would ever fill it.
            const std::string stem = "slot_" + std::to_string(s) + "_" + std::to_string(c);
            const bool pays = g.tables.payTable[std::size_t(s)][std::size_t(c - 1)] > 0;
            if (pays) {
                expectTextField(*table, stem + "_txt");
            } else {
                EXPECT_EQ(table->find(stem + "_txt"), nullptr) << stem << " never pays";
            }
            // A doubled pay needs a wild standing in for another symbol, so the wild and the bonus
            // symbol have no such field. For Vesperin `doubles` is false, and any field of this
            // kind is a failure.
            const bool doubled =
                g.doubles && pays && s != g.tables.wildSlotIndex && s != g.tables.bonusSlotIndex;
            if (doubled) {
                expectTextField(*table, stem + "_double_txt");
            } else {
                EXPECT_EQ(table->find(stem + "_double_txt"), nullptr) << stem;
            }
        }
}

// The rules speak the player's words: button captions and symbol pictures,
// never the numbers the code uses.
TEST_P(BookArt, InfoPageExplainsTheGameInThePlayersWords) {
    const BookGame& g = GetParam();
    DisplayPtr info = make(g.stem + "Info");
    EXPECT_EQ(info->boxHeight(), kScreenH);
    EXPECT_TRUE(info->classDef()->hitArea);
    std::string all;
    for (const auto& f : info->classDef()->frames)
        for (const auto& t : f.texts) all += t.text + "\n";
    for (const char* word : {"START", "BET", "MAX BET", "1 LINE", "9 LINES", "GAMBLE", "RED",
                             "BLACK", "FREE GAMES", "INFO"})
        EXPECT_NE(all.find(word), std::string::npos) << "the rules never say " << word;
    // Matches a code word followed by one space and a digit, in any case: "Symbol 3" fails, "9
    // LINES" passes.
    EXPECT_FALSE(
        std::regex_search(all, std::regex("(button|symbol|index|state) [0-9]", std::regex::icase)))
        << "the rules speak of code numbers:\n"
        << all;
    std::set<std::string> pictures;
    // Picture keys are compared, so the rules must show the same drawing as the reels. The + 1
    // below turns a symbol index into its frame.
    for (const auto& p : info->classDef()->frames[0].pictures) pictures.insert(p.svgKey);
    auto slot = assets().classDef(g.stem + "Slot");
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(pictures.count(firstPicture(*slot, g.tables.bonusSlotIndex + 1)))
        << "the bonus symbol is not shown";
    EXPECT_TRUE(pictures.count(firstPicture(*slot, g.tables.wildSlotIndex + 1)))
        << "the wild is not shown";
}

TEST_P(BookArt, GambleHasTheCardTheColoursTheStakeAndTheHistory) {
    const BookGame& g = GetParam();
    DisplayPtr gamble = make(g.stem + "Gamble");
    EXPECT_EQ(gamble->boxWidth(), kScreenW) << "it slides in by its width";
    EXPECT_TRUE(gamble->classDef()->hitArea);
    DisplayObject& card = at(*gamble, "card_mc");
    // Frame 1 is the face-down card and frames 2 to 5 are the four faces, hence v + 2 in the loop
    // below.
    ASSERT_EQ(card.totalFrames(), 5);
    card.gotoAndStop(1);
    ASSERT_GE(card.numChildren(), 1u);
    DisplayObject& waiting = *card.childAt(0);
    EXPECT_TRUE(waiting.shown()) << "the face-down card has no inner animation";
    expectLoopsFrom(waiting, 1, "the waiting card");
    std::set<std::string> faces;
    for (int v = 0; v < 4; ++v) {
        card.gotoAndStop(v + 2);
        // The waiting animation belongs to the back alone; left showing, it would lie over the
        // drawn card.
        EXPECT_FALSE(waiting.shown()) << "the back shows over card " << v;
        faces.insert(look(*card.classDef(), v + 2));
    }
    EXPECT_EQ(faces.size(), 4u);
    for (const char* mark : {"select_red_mc", "select_black_mc"}) at(*gamble, mark);
    for (const char* t : {"gamble_amount_txt", "gamble_win_txt"}) expectTextField(*gamble, t);
    for (const char* b : {"red_btn", "black_btn"}) {
        DisplayObject& button = at(*gamble, b);
        double x, y;
        // Presses the centre of the button, in the coordinates of the gamble page, to find out
        // whether something above it takes the touch.
        button.localToGlobal(button.boxWidth() / 2, button.boxHeight() / 2, x, y);
        DisplayObject* hit = gamble->hitTest(x, y);
        ASSERT_NE(hit, nullptr) << b;
        EXPECT_TRUE(button.contains(hit)) << "the press on " << b << " goes to " << hit->name();
    }
    std::set<std::string> icons;
    for (int i = 0; i < 6; ++i) {
        DisplayObject& icon = at(*gamble, "card_icon_" + std::to_string(i));
        ASSERT_EQ(icon.totalFrames(), 4);
        // Six icons with four states each put 24 looks into the set, yet exactly 4 may remain.
        // Fewer means two cards look the same, more means the icons do not share one set of
        // pictures.
        for (int v = 1; v <= 4; ++v) icons.insert(look(*icon.classDef(), v));
    }
    EXPECT_EQ(icons.size(), 4u) << "the icons show four different cards";
}

TEST_P(BookArt, FreeGameMessagesHaveTheirStates) {
    DisplayPtr p = page();
    DisplayObject& m = at(*p, "main_bonus_message_mc/message_mc");
    ASSERT_EQ(m.totalFrames(), 3);
    m.gotoAndStop(2);
    // Only state 2 is checked for a field to fill; the captions of all three states must differ.
    expectTextField(m, "win_txt");
    std::set<std::string> captions;
    for (int s = 1; s <= 3; ++s) {
        std::string all;
        for (const auto& t : m.classDef()->frames[std::size_t(s - 1)].texts) all += t.text + "|";
        captions.insert(all);
    }
    EXPECT_EQ(captions.size(), 3u);
    at(*p, "red_bonus_message_mc");
}

// The largest value each field can hold fits its box: a balance of millions,
// the bet of 500, every pay of the pay table at bet 500.
TEST_P(BookArt, LargestValuesFitTheirFields) {
    const BookGame& g = GetParam();
    TextMeasure measure;
    // Without a working measure no width below would mean anything, so the test ends here.
    ASSERT_TRUE(measure.ok());
    std::string report;
    // Adds every misfit to `report` and goes on, so one run lists all fields that are too narrow.
    // A missing field is reported the same way.
    auto fits = [&](DisplayObject& root, const std::string& path, const std::string& value) {
        DisplayObject* d = root.find(path);
        if (!d || !d->isTextField()) {
            report += "\n  " + root.className() + " has no field " + path;
            return;
        }
        const TextStyle& s = *d->textStyle();
        std::istringstream lines(value);
        std::string line;
        // Each line is measured by itself, since a value with line breaks is only as wide as its
        // longest line.
        while (std::getline(lines, line)) {
            // Adding 0.5 before the cast rounds to the nearest pixel size: 13.6 is measured at 14.
            const int w = measure.width(line, s.bold, static_cast<int>(s.fontSize + 0.5));
            // One unit over the box is accepted, so 101 px pass in a box of 100. A negative width
            // counts as a misfit.
            if (w < 0 || w > s.boxWidth + 1)
                report += "\n  " + root.className() + "/" + path + ": \"" + line + "\" is " +
                          std::to_string(w) + " px in " + std::to_string(int(s.boxWidth));
        }
    };
    const std::string big = "99999999";
    DisplayPtr p = page();
    fits(*p, "credits_txt", big);
    fits(*p, "bet_line_txt", std::to_string(kMaxBet));
    fits(*p, "total_bet_txt", std::to_string(kMaxBet * kLines));
    fits(*p, "lines_bet_txt", "9");
    fits(*p, "denomination_txt", "1");
    fits(*p, "win_txt", "WINNER PAID " + big);
    fits(*p, "win_action_type_txt", "SCATTER PAYS");
    fits(*p, "win_action_paid_txt", big);
    DisplayObject& m = at(*p, "message_mc");
    fits(m, "message_txt", big + " CREDITS WON");
    fits(m, "message_txt", "300 OF 300 FREE GAMES");
    fits(m, "multi_txt", "5");
    fits(*p, "main_bonus_message_mc/message_mc/win_txt", big);
    if (g.stem == "Tirvane") fits(*p, "win_bonus_message_mc/win_txt", big);
    if (g.stem == "Vesperin") {
        // the pays of the best symbol at bet 500, per line
        std::string pays;
        // One line for each run that pays, five of a kind first; runs with an entry of 0 add no
        // line.
        for (int c = 5; c >= 1; --c)
            if (int e = g.tables.payTable[8][std::size_t(c - 1)]; e > 0)
                pays += std::to_string(c) + " - " + std::to_string(e * kMaxBet) + "\n";
        fits(*p, "bonus_book_mc/book_mc/book_txt", pays);
    }
    DisplayPtr label = make("CommonGameLinesBet");
    fits(*label, "left_txt", std::to_string(kMaxBet));
    fits(*label, "right_txt", std::to_string(kMaxBet));
    DisplayPtr table = make(g.stem + "PayTable");
    for (int s = 0; s < g.tables.symbolCount; ++s)
        for (int c = 1; c <= 5; ++c) {
            const int e = g.tables.payTable[std::size_t(s)][std::size_t(c - 1)];
            if (e == 0) continue;
            const std::string stem = "slot_" + std::to_string(s) + "_" + std::to_string(c);
            // The bonus symbol is reckoned on the bet of all nine lines, the others on one line:
            // an entry of 2 would need room for 2 * 500 * 9 = 9000 as the bonus symbol and for
            // 1000 otherwise.
            fits(*table, stem + "_txt",
                 std::to_string(e * kMaxBet * (s == g.tables.bonusSlotIndex ? kLines : 1)));
            if (table->find(stem + "_double_txt"))
                fits(*table, stem + "_double_txt", std::to_string(e * kMaxBet * 2));
        }
    DisplayPtr gamble = make(g.stem + "Gamble");
    fits(*gamble, "gamble_amount_txt", big);
    // Twice the largest amount at stake: 2 * 99999999.
    fits(*gamble, "gamble_win_txt", "199999998");
    EXPECT_TRUE(report.empty()) << "values wider than their fields:" << report;
}

// The stem becomes the end of each test name, as in
// "Games/BookArt.LargestValuesFitTheirFields/Tirvane", so stems must be unique.
INSTANTIATE_TEST_SUITE_P(Games, BookArt, ::testing::ValuesIn(games()),
                         [](const ::testing::TestParamInfo<BookGame>& i) { return i.param.stem; });

TEST(BookSharedArt, LinesShowEachLineWithItsPlayedAndWinningLooks) {
    DisplayPtr lines = test::makeArt("CommonGameLines");
    ASSERT_EQ(lines->totalFrames(), 9);
    EXPECT_FALSE(lines->classDef()->hitArea);
    std::set<std::string> all;
    for (int n = 1; n <= 9; ++n) {
        lines->gotoAndStop(n);
        // Looked up again on every frame, as each line number may have an element of its own under
        // this name.
        DisplayObject* line = lines->child("line_mc");
        ASSERT_NE(line, nullptr) << "line " << n;
        ASSERT_TRUE(line->shown()) << "line " << n;
        // state 1 a played line, state k + 1 a winning run of k symbols
        ASSERT_EQ(line->totalFrames(), 6) << "line " << n;
        for (int s = 1; s <= 6; ++s) all.insert(look(*line->classDef(), s));
    }
    // Nine lines with six states each make 54; any two equal looks would fall together in the set.
    EXPECT_EQ(all.size(), 54u) << "two lines or two runs look the same";
}

// A bet label sits beside the row its line starts on (left) and ends on (right).
TEST(BookSharedArt, BetLabelsStandBesideTheRowsTheirLineStartsAndEndsOn) {
    DisplayPtr label = test::makeArt("CommonGameLinesBet");
    ASSERT_EQ(label->totalFrames(), 9);
    EXPECT_FALSE(label->classDef()->hitArea);
    for (int n = 1; n <= 9; ++n) {
        label->gotoAndStop(n);
        DisplayObject* left = label->child("left_txt");
        DisplayObject* right = label->child("right_txt");
        ASSERT_TRUE(left && left->isTextField() && left->shown()) << "line " << n;
        ASSERT_TRUE(right && right->isTextField() && right->shown()) << "line " << n;
        // The middle of the field decides its row, as rows are 100 units high and counted from 0:
        // a field at y 130 with height 40 has its middle at 150, which is row 1.
        const double leftMid = left->y() + left->textStyle()->boxHeight / 2;
        const double rightMid = right->y() + right->textStyle()->boxHeight / 2;
        EXPECT_EQ(int(leftMid / 100), BookMath::payLines.row(n, 0)) << "left label of line " << n;
        EXPECT_EQ(int(rightMid / 100), BookMath::payLines.row(n, 4)) << "right label of line " << n;
        // Positions count from the left edge of the grid, so the left label must end before 0 and
        // the right one begin after 556.
        EXPECT_LT(left->x() + left->textStyle()->boxWidth, 0) << "line " << n;
        EXPECT_GT(right->x(), kGridW) << "line " << n;
    }
}

TEST(VesperinBonusArt, BookOpensToStateFiftyThenMovesItsSideBookIntoTheLeftColumn) {
    DisplayPtr p = test::makeArt("VesperinGame");
    DisplayObject& book = at(*p, "bonus_book_mc");
    const int last = book.totalFrames();
    ASSERT_GT(last, 51);
    // the flipping page shows on the open book, the side book from state 51
    for (int f : {1, 49, 50, 51, last}) {
        book.gotoAndStop(f);
        DisplayObject* page = book.child("bonus_sym_mc");
        DisplayObject* side = book.child("book_mc");
        // A child that is absent on a state counts as not shown, so the art may leave it out or
        // hide it. On state 50 it has to exist and show.
        EXPECT_EQ(page && page->shown(), f == 50) << "flipping page on state " << f;
        EXPECT_EQ(side && side->shown(), f >= 51) << "side book on state " << f;
    }
    book.gotoAndStop(50);
    DisplayObject& page = at(book, "bonus_sym_mc");
    EXPECT_EQ(page.totalFrames(), 9) << "one state per symbol that can be chosen";
    std::set<std::string> symbols;
    for (int s = 1; s <= 9; ++s) symbols.insert(look(*page.classDef(), s));
    EXPECT_EQ(symbols.size(), 9u);
    expectLoopsFrom(page, 1, "the flipping page");
    book.gotoAndStop(last);
    DisplayObject& side = at(book, "book_mc");
    EXPECT_GE(at(side, "bonus_sym_mc").totalFrames(), 1 + 3 * 8);
    expectTextField(side, "book_txt");
    // The pays are written as several lines, which a single-line field could not show.
    EXPECT_TRUE(side.find("book_txt")->textStyle()->multiline);
    // at the side the book stays clear of the reels
    double sx, sy;
    at(*p, "slots_mc/slots_layer").localToGlobal(0, 0, sx, sy);
    const Rect r = side.bounds();
    // The 66 units left of the grid belong to the bet labels, so the book has to end before them.
    EXPECT_LE(r.x + r.width, sx - 66) << "the side book covers the reels or the labels";
    EXPECT_GE(r.x, 0);
    // played from state 1 the book runs on to 50 (the page watches for it)
    book.gotoAndPlay(1);
    // Starting on frame 1, 49 steps lead to frame 50. A stop on the way would leave the book short
    // of it.
    for (int i = 0; i < 49; ++i) book.advanceFrame();
    EXPECT_EQ(book.currentFrame(), 50);
    book.gotoAndPlay(51);
    // From 51 only last - 51 steps are needed; the surplus shows that the book stays on its last
    // frame and does not start again.
    for (int i = 0; i < last; ++i) book.advanceFrame();
    EXPECT_FALSE(book.isPlaying());
    EXPECT_EQ(book.currentFrame(), last);
}

TEST(VesperinBonusArt, FramePartsChangeToTheBonusLookAndSeparatorsStopThere) {
    DisplayPtr p = test::makeArt("VesperinGame");
    for (const char* name : {"top_mc", "bottom_mc", "left_mc", "right_mc"}) {
        DisplayObject& part = at(*p, std::string("background_mc/") + name);
        const ClassDef& def = *part.classDef();
        const int last = part.totalFrames();
        EXPECT_NE(firstPicture(def, 1), firstPicture(def, last)) << name << " never changes";
        // Frame 1 is the normal look at rest, and the change begins right after it.
        ASSERT_EQ(part.frameOfLabel("f1"), 2) << name;
        // "f1" plays the change once and rests on the bonus look
        part.gotoAndPlay("f1");
        for (int i = 0; i < 3 * last; ++i) part.advanceFrame();
        EXPECT_FALSE(part.isPlaying()) << name;
        // Compares the picture and not the frame number, because a part with further sequences
        // after "f1" may rest before its last frame.
        EXPECT_EQ(firstPicture(def, part.currentFrame()), firstPicture(def, last)) << name;
    }
    DisplayObject& top = at(*p, "background_mc/top_mc");
    ASSERT_GT(top.frameOfLabel("f0"), 0);
    ASSERT_GT(top.frameOfLabel("f2"), 0);
    expectLoops(top, "f0");
    // "f2" may take the whole length of the timeline, but must end on the last frame.
    expectPlaysOnceTo(top, "f2", top.totalFrames(), top.totalFrames());
    for (int i = 0; i < 4; ++i) {
        DisplayObject& sep = at(*p, "background_mc/sep" + std::to_string(i) + "_mc");
        // The label sits on the last frame, so a separator sent there has nothing left to play and
        // keeps that look.
        ASSERT_EQ(sep.frameOfLabel("f1"), sep.totalFrames()) << "separator " << i;
        EXPECT_NE(firstPicture(*sep.classDef(), 1), firstPicture(*sep.classDef(), 2));
    }
}

TEST(TirvaneBonusArt, MasksCoverOpenBeforeTheyAreRemovedAndBlinkOutOfStep) {
    auto def = test::sharedAssets().classDef("TirvaneSlotMask");
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->width, 100);
    EXPECT_EQ(def->height, 100);
    EXPECT_FALSE(def->hitArea);
    DisplayPtr mask = test::makeArt("TirvaneSlotMask");
    const std::string cover = firstPicture(*def, 1);
    // An empty key would be found in any look, and the search in the last frame below would then
    // say nothing about the cover.
    ASSERT_FALSE(cover.empty());
    // the page removes a mask 450 ms (13 display frames) after it starts opening
    expectPlaysOnceTo(*mask, "f1", 13, mask->totalFrames());
    // Other pictures may remain on the last frame; only the one that hid the symbol must be gone,
    // or removing the mask would make the symbol appear with a jump.
    EXPECT_EQ(look(*def, mask->totalFrames()).find(cover), std::string::npos)
        << "the last frame still shows the cover";
    mask->gotoAndStop(1);
    DisplayObject* lights = mask->child("lights_mc");
    ASSERT_TRUE(lights && lights->shown());
    ASSERT_GE(lights->totalFrames(), 6);
    expectLoopsFrom(*lights, 1, "the lights");
    std::set<std::string> starts;
    // Lights started on frames 1, 3 and 5 must differ at the start. As they all move one frame at
    // a time, the offset between them stays.
    for (int s : {1, 3, 5}) starts.insert(look(*lights->classDef(), s));
    EXPECT_EQ(starts.size(), 3u) << "neighbouring masks would blink in step";
    mask->gotoAndStop(mask->totalFrames());
    EXPECT_FALSE(lights->shown()) << "the lights stay on an opened mask";
    DisplayPtr p = test::makeArt("TirvaneGame");
    expectTextField(at(*p, "win_bonus_message_mc"), "win_txt");
}

TEST(BookSounds, EverySoundThePagesNameIsThereAndDistinct) {
    std::vector<std::string> names = {"SoundBet",
                                      "SoundInfo",
                                      "SoundAutoStart",
                                      "SoundAutoStop",
                                      "SoundReeling",
                                      "SoundWait",
                                      "SoundTakeSlow",
                                      "SoundTakeFast",
                                      "SoundShowGamble",
                                      "SoundChangeCard",
                                      "SoundStopSpin",
                                      "SoundWin0",
                                      "SoundWin1",
                                      "SoundWin2",
                                      "SoundWin3",
                                      "SoundRing0",
                                      "SoundRing1",
                                      "SoundRing2",
                                      "SoundVSBonusInit",
                                      "SoundVSBonusBookOpen",
                                      "SoundVSBonusSymbolChange",
                                      "SoundVSBonusStart",
                                      "SoundVSBonusBackground",
                                      "SoundVSBonusTransformSlot",
                                      "SoundVSBonusLineWin",
                                      "SoundVSBonusEnd",
                                      "SoundTRVBonusStart",
                                      "SoundTRVBonus",
                                      "SoundTRVBonusEnd"};
    // Three families with five numbered sounds each bring the 29 names above to 44.
    for (int n = 1; n <= 5; ++n) {
        names.push_back("SoundGambleWin" + std::to_string(n));
        names.push_back("SoundVSBonusSlot" + std::to_string(n));
        names.push_back("SoundTRVBonusSlot" + std::to_string(n));
    }
    AssetRegistry& assets = test::sharedAssets();
    std::map<std::vector<std::int16_t>, std::string> seen;
    for (const auto& n : names) {
        // Asserted, because the next line reads the samples through the pointer that sound()
        // returns.
        ASSERT_TRUE(assets.hasSound(n)) << n;
        // The whole sample data is the key, so emplace refuses a second sound with the same
        // samples and `it` then points to the name that came first.
        auto [it, fresh] = seen.emplace(assets.sound(n)->samples, n);
        EXPECT_TRUE(fresh) << n << " sounds exactly like " << it->second;
    }
    // Uses the clip without a null check, so it is meant for names the loop above has already
    // found.
    auto ms = [&](const char* n) { return assets.sound(n)->durationMs(); };
    // a ring is followed by the combination sound when it ends: it lasts
    // what the win cycle gives it
    EXPECT_NEAR(ms("SoundRing0"), 1136, 60);
    // 60 ms either way are allowed, so this ring may last from 2531 to 2651 ms.
    EXPECT_NEAR(ms("SoundRing1"), 2591, 60);
    EXPECT_NEAR(ms("SoundRing2"), 3569, 60);
    // the expansion's steps come every 400 and 300 ms
    EXPECT_LE(ms("SoundVSBonusTransformSlot"), 400);
    // A longer clip would still be sounding when the next step starts.
    EXPECT_LE(ms("SoundVSBonusLineWin"), 300);
    // sounds that end before the next step of their round cuts them off
    EXPECT_LE(ms("SoundVSBonusStart"), 2500);
    EXPECT_LE(ms("SoundVSBonusEnd"), 6400);
    EXPECT_LE(ms("SoundTRVBonusStart"), 5500);
    EXPECT_LE(ms("SoundTRVBonusEnd"), 3700);
}

}  // namespace
}  // namespace corvana
