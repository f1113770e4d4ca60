/*
 * Checks game artwork in two complementary ways: by reading the static definitions (ClassDef
 * frames with their pictures and texts) and by driving live display objects through their frames.
 * Each test asks make() for its own display tree, moves the nested clips to the states of interest
 * and hands them to the fixture's shared checks. Those checks move the playhead of the clip they
 * are given, so the tests set the frame again before they look at something else. Display objects
 * count frames from 1, while ClassDef::frames is indexed from 0. Places in different parts of a
 * tree are compared in global coordinates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ArtTestHelpers.h"
#include "platform/AssetRegistry.h"
#include "platform/DisplayObject.h"
#include "support/TestPlatform.h"

// The artwork of the three nine-line bonus rounds: every element, state and
// animation the bonus code drives must be there and behave as it expects
// (states it stops on, animations it plays once and watches frame by frame,
// loops it starts at a random frame), or the round stalls or shows nothing.
namespace corvana {
namespace {

// The visible window inside the larger page: it spans x 305 to 1329 and y 55 to 823. The tests
// compare global positions and picture boxes with these edges.
constexpr double kScreenX = 305, kScreenY = 55, kScreenW = 1024, kScreenH = 768;

// Shared checks for the bonus art. The helpers that use ASSERT macros return nothing, and a fatal
// failure there leaves only the helper: the calling test goes on with its next line.
class NineLineBonusArt : public ::testing::Test {
protected:
    AssetRegistry& assets() { return test::sharedAssets(); }
    DisplayPtr make(const std::string& cls) { return test::makeArt(cls); }
    static DisplayObject& at(DisplayObject& root, const std::string& path) {
        return test::artAt(root, path);
    }
    // The child of that name shown on the element's current frame, or nullptr.
    static DisplayObject* shownChild(DisplayObject& parent, const std::string& name) {
        // Finding the child by name is not enough, because a child can belong to the element and
        // still be hidden on the current frame.
        DisplayObject* c = parent.child(name);
        return c && c->shown() ? c : nullptr;
    }
    static void expectTextField(DisplayObject& root, const std::string& path) {
        DisplayObject* d = root.find(path);
        ASSERT_NE(d, nullptr) << root.className() << " has no " << path;
        EXPECT_TRUE(d->isTextField()) << path << " is not a text field";
    }
    // Played from its first frame, the animation stops on its last one.
    static void expectPlaysOnce(DisplayObject& anim, const std::string& what) {
        // A one-frame clip has nothing to play and is reported here as not moving, rather than
        // passing or failing the end checks by chance.
        ASSERT_GT(anim.totalFrames(), 1) << what << " does not move";
        anim.gotoAndPlay(1);
        // Reaching the last frame takes totalFrames - 1 steps, and the four further steps reveal a
        // clip that wraps. With 10 frames there are 13 steps: nine lead to frame 10, and a looping
        // clip would then go on to frame 4 and still be playing.
        for (int i = 0; i < anim.totalFrames() + 3; ++i) anim.advanceFrame();
        EXPECT_FALSE(anim.isPlaying()) << what << " loops";
        EXPECT_EQ(anim.currentFrame(), anim.totalFrames())
            << what << " stops before its last frame";
    }
    static void expectLoops(DisplayObject& anim, const std::string& what) {
        ASSERT_GT(anim.totalFrames(), 1) << what << " does not move";
        // Starting past the middle covers loops that the game enters at some other frame than the
        // first. With 10 frames play starts at frame 6, and the 20 steps cross the end twice, so a
        // stop on any frame shows up.
        anim.gotoAndPlay(anim.totalFrames() / 2 + 1);
        for (int i = 0; i < 2 * anim.totalFrames(); ++i) anim.advanceFrame();
        EXPECT_TRUE(anim.isPlaying()) << what << " stops instead of looping";
    }
    // Frames of `anim` on which the child `name` is shown.
    static std::vector<int> framesWith(DisplayObject& anim, const std::string& name) {
        // The result holds 1-based frame numbers in rising order, so front() is the first
        // appearance and back() the last one. The scan leaves the clip stopped on its last frame.
        std::vector<int> out;
        for (int f = 1; f <= anim.totalFrames(); ++f) {
            anim.gotoAndStop(f);
            if (shownChild(anim, name)) out.push_back(f);
        }
        return out;
    }
    // True for an unbroken run such as 5, 6, 7 and false for 5, 7. An empty or one-element list
    // also counts as consecutive, so a caller that needs an appearance must check for emptiness
    // first.
    static bool consecutive(const std::vector<int>& frames) {
        for (std::size_t i = 1; i < frames.size(); ++i)
            if (frames[i] != frames[i - 1] + 1) return false;
        return true;
    }
    // Every bonus screen: the page's box, an opaque picture over the whole
    // window and the touch guard as its first child over that window.
    void expectScreen(DisplayObject& screen) {
        const ClassDef* def = screen.classDef();
        ASSERT_NE(def, nullptr);
        // The box must reach the window's right and bottom edges, 305 + 1024 = 1329 and 55 + 768 =
        // 823.
        EXPECT_GE(def->width, kScreenX + kScreenW);
        EXPECT_GE(def->height, kScreenY + kScreenH);
        // The screen itself must not be a hit area: its box also covers the margin around the
        // window, and a touch there has to hit nothing, as the last hit test below checks.
        EXPECT_FALSE(def->hitArea);
        // Both lists must have an entry before front() may be called on the pictures, hence the
        // fatal checks.
        ASSERT_FALSE(def->frames.empty());
        ASSERT_FALSE(def->frames[0].pictures.empty());
        const PictureDef& back = def->frames[0].pictures.front();
        EXPECT_EQ(back.x, kScreenX);
        EXPECT_EQ(back.y, kScreenY);
        EXPECT_EQ(back.width, kScreenW);
        EXPECT_EQ(back.height, kScreenH);
        ASSERT_GT(screen.numChildren(), 0u);
        EXPECT_EQ(screen.childAt(0)->name(), "touch_guard_mc");
        // Six sample points, 5 px inside the edges and at mid-width: x 310, 817 and 1324, each at
        // y 60 and 818. Something must take the touch at each of them, or it would fall through to
        // whatever lies below the bonus.
        for (double x : {kScreenX + 5, kScreenX + kScreenW / 2, kScreenX + kScreenW - 5})
            for (double y : {kScreenY + 5, kScreenY + kScreenH - 5}) {
                DisplayObject* hit = screen.hitTest(x, y);
                EXPECT_NE(hit, nullptr)
                    << screen.className() << " lets a touch at " << x << "," << y << " through";
            }
        // The point (285, 155) lies left of the window but still inside the page's box.
        EXPECT_EQ(screen.hitTest(kScreenX - 20, kScreenY + 100), nullptr)
            << "touches outside the window taken";
        for (const char* t : {"total_win_txt", "total_bet_txt", "credits_txt"})
            expectTextField(screen, t);
    }
    // The middle is taken in the element's own coordinates and then converted, so elements nested
    // at different depths can be compared.
    static double globalCentreX(DisplayObject& d) {
        double gx, gy;
        d.localToGlobal(d.boxWidth() / 2, 0, gx, gy);
        return gx;
    }

    // A member of the fixture, so it exists before the test body makes any art and outlives the
    // display objects held by the body's local variables.
    test::TestPlatform platform;
};

// --- game 52 -------------------------------------------------------------------

TEST_F(NineLineBonusArt, RopeBonusScreenHasFiveTouchableSwayingRopesWithTheirTexts) {
    DisplayPtr bonus = make("KalimboBonus");
    expectScreen(*bonus);
    // Each centre must lie strictly to the right of the one before, so rope numbers follow the
    // order on the screen.
    double lastX = -1;
    for (int n = 1; n <= 5; ++n) {
        std::string rope = "rope_" + std::to_string(n) + "_mc";
        DisplayObject& r = at(*bonus, rope);
        EXPECT_TRUE(r.classDef() && r.classDef()->hitArea) << rope << " takes no touches";
        expectLoops(r, rope);
        double x = globalCentreX(r);
        EXPECT_GT(x, lastX) << "ropes are not ordered left to right";
        lastX = x;
        double gx, gy;
        r.localToGlobal(r.boxWidth() / 2, r.boxHeight() / 2, gx, gy);
        // The hit must be the rope itself. If the touch guard or another element lay above it,
        // that element would be returned instead.
        EXPECT_EQ(bonus->hitTest(gx, gy), &r) << rope << " is covered";
        expectTextField(*bonus, "multi_" + std::to_string(n) + "_txt");
    }
}

TEST_F(NineLineBonusArt, ClimberStandsIdleOrHangsAtTheChosenRope) {
    DisplayPtr bonus = make("KalimboBonus");
    DisplayObject& climber = at(*bonus, "climber_mc");
    // State 1 is the idle figure and states 2 to 6 are the five ropes, so rope n is shown on state
    // n + 1.
    ASSERT_EQ(climber.totalFrames(), 6);
    climber.gotoAndStop(1);
    DisplayObject* idle = shownChild(climber, "idle_mc");
    ASSERT_NE(idle, nullptr) << "no idle figure on state 1";
    EXPECT_EQ(shownChild(climber, "rope_anim_mc"), nullptr);
    ASSERT_EQ(idle->totalFrames(), 2);
    for (int s = 1; s <= 2; ++s) {
        idle->gotoAndStop(s);
        DisplayObject* figure = shownChild(*idle, "figure_mc");
        ASSERT_NE(figure, nullptr) << "idle state " << s << " has no figure_mc";
        figure->gotoAndStop(figure->totalFrames());
    }
    for (int n = 1; n <= 5; ++n) {
        climber.gotoAndStop(n + 1);
        EXPECT_EQ(shownChild(climber, "idle_mc"), nullptr) << "idle figure shown at rope " << n;
        DisplayObject* anim = shownChild(climber, "rope_anim_mc");
        ASSERT_NE(anim, nullptr) << "no rope animation on state " << n + 1;
        DisplayObject& rope = at(*bonus, "rope_" + std::to_string(n) + "_mc");
        // The animation sits inside the climber and the rope directly on the screen, so their
        // centres are compared globally, with 1 px of tolerance. For rope 3 this means state 4
        // against rope_3_mc.
        EXPECT_NEAR(globalCentreX(*anim), globalCentreX(rope), 1.0)
            << "state " << n + 1 << " is not at rope " << n;
    }
}

TEST_F(NineLineBonusArt, RopeAnimationsShowThePrizeOrTheFallingItemAndPlayOnce) {
    DisplayPtr bonus = make("KalimboBonus");
    DisplayObject& climber = at(*bonus, "climber_mc");
    // The first rope's state is enough to reach the nested animation clip.
    climber.gotoAndStop(2);
    DisplayObject& anims = at(climber, "rope_anim_mc");
    ASSERT_EQ(anims.totalFrames(), 4);
    // Classes are collected by address, so two states that share one animation class count once
    // and the final size falls below 4.
    std::set<const ClassDef*> classes;
    for (int s = 1; s <= 4; ++s) {
        SCOPED_TRACE("rope animation state " + std::to_string(s));
        anims.gotoAndStop(s);
        DisplayObject* anim = shownChild(anims, "anim_mc");
        ASSERT_NE(anim, nullptr);
        classes.insert(anim->classDef());
        expectPlaysOnce(*anim, anim->className());
        // States 1 and 2 are the wins, 3 and 4 the losses.
        bool win = s <= 2;
        std::vector<int> prize = framesWith(*anim, "multi_txt");
        std::vector<int> item = framesWith(*anim, "item_mc");
        if (win) {
            ASSERT_FALSE(prize.empty()) << "the win never shows its multiplier";
            // The multiplier may not be on the first frame, or the result would be known as soon
            // as the animation starts.
            EXPECT_GT(prize.front(), 1) << "the multiplier shows before the climb";
            EXPECT_TRUE(anim->find("multi_txt")->isTextField());
            EXPECT_TRUE(item.empty());
        } else {
            ASSERT_FALSE(item.empty()) << "nothing falls in a loss";
            // The item has to stay in view as one unbroken run: a gap would look like an early end
            // to code that watches for its disappearance frame by frame.
            EXPECT_TRUE(consecutive(item));
            EXPECT_GT(item.front(), 1);
            // At least one frame must follow the item's last one, so that its disappearance can be
            // seen before the clip stops.
            EXPECT_LT(item.back(), anim->totalFrames()) << "the item never hits: no frame after it";
            // The scan has left the clip on its last frame, where the item is no longer shown, so
            // child() is used here: shownChild() would return nullptr.
            EXPECT_GE(anim->child("item_mc")->totalFrames(), 2) << "only one kind of item";
            EXPECT_TRUE(prize.empty());
        }
    }
    EXPECT_EQ(classes.size(), 4u) << "two rope animations are the same";
}

TEST_F(NineLineBonusArt, ExtraFramesOpenOnAPrizeOrOnNothingAndLookAlikeClosed) {
    DisplayPtr bonus = make("KalimboBonus");
    // Gathers one description per side and state, four in total, which must all be equal: a
    // difference would tell the player what is behind a frame.
    std::vector<std::string> closedLooks;
    for (const char* side : {"frame_left_mc", "frame_right_mc"}) {
        SCOPED_TRACE(side);
        DisplayObject& f = at(*bonus, side);
        EXPECT_TRUE(f.classDef() && f.classDef()->hitArea) << side << " takes no touches";
        ASSERT_EQ(f.totalFrames(), 2);
        for (int s = 1; s <= 2; ++s) {
            f.gotoAndStop(s);
            DisplayObject* inner = shownChild(f, "frame_mc");
            ASSERT_NE(inner, nullptr) << "state " << s << " has no frame_mc";
            std::string look;
            // The look is built from the definition's first frame: each picture's key, x and
            // width, then the text of each caption. It does not depend on where the live clip
            // stands.
            for (const auto& p : inner->classDef()->frames[0].pictures)
                look += p.svgKey + "@" + std::to_string(p.x) + "," + std::to_string(p.width) + ";";
            for (const auto& t : inner->classDef()->frames[0].texts) look += t.text + ";";
            closedLooks.push_back(look);
            inner->gotoAndStop(1);
            EXPECT_EQ(shownChild(*inner, "multi_txt"), nullptr)
                << "the prize shows before the choice";
            expectPlaysOnce(*inner, inner->className());
            std::vector<int> prize = framesWith(*inner, "multi_txt");
            // State 1 holds the prize and state 2 is the empty frame. The prize text must still be
            // there on the last frame, because that is where the one-shot animation comes to rest.
            if (s == 1) {
                ASSERT_FALSE(prize.empty()) << "the prize frame never shows its multiplier";
                EXPECT_EQ(prize.back(), inner->totalFrames())
                    << "the count-down needs the text on the last frame";
            } else {
                EXPECT_TRUE(prize.empty()) << "the empty frame shows a multiplier";
            }
        }
    }
    for (const auto& look : closedLooks)
        EXPECT_EQ(look, closedLooks.front()) << "a closed frame gives its content away";
}

TEST_F(NineLineBonusArt, ExtraFigureHasSixStatesTurningToEitherFrame) {
    DisplayPtr bonus = make("KalimboBonus");
    DisplayObject& fig = at(*bonus, "extra_mc");
    ASSERT_EQ(fig.totalFrames(), 6);
    // Six different classes are required, so no two states may reuse the same figure.
    std::set<const ClassDef*> looks;
    for (int s = 1; s <= 6; ++s) {
        fig.gotoAndStop(s);
        DisplayObject* inner = shownChild(fig, "figure_mc");
        ASSERT_NE(inner, nullptr) << "state " << s << " has no figure_mc";
        EXPECT_GE(inner->totalFrames(), 2) << "state " << s << " cannot turn to both frames";
        looks.insert(inner->classDef());
    }
    EXPECT_EQ(looks.size(), 6u);
    // left and right turns look different while waiting
    fig.gotoAndStop(1);
    const ClassDef* wait = at(fig, "figure_mc").classDef();
    // The first frame stands for one direction and the last for the other, so their first pictures
    // must have different keys.
    EXPECT_NE(wait->frames.front().pictures.front().svgKey,
              wait->frames.back().pictures.front().svgKey);
}

// --- game 55 -------------------------------------------------------------------

TEST_F(NineLineBonusArt, BonusSpinsLightRunsClockwiseRoundTheRingAndFindsTheExits) {
    DisplayPtr bonus = make("SorvettaBonus");
    expectScreen(*bonus);
    DisplayObject& light = at(*bonus, "bonus_slot_mc");
    // One frame per field of the ring. The loop below counts fields from 0, so field f is frame f
    // + 1 of the live clip.
    ASSERT_EQ(light.totalFrames(), 26);
    const ClassDef* def = light.classDef();
    // the screen's own EXIT captions mark the exits of the ring
    std::vector<StaticTextDef> exits;
    // The match is exact, so it relies on the artwork being loaded with the English caption.
    for (const auto& t : bonus->classDef()->frames[0].texts)
        if (t.text == "EXIT") exits.push_back(t);
    ASSERT_EQ(exits.size(), 4u);
    // The exits lie 7, 6, 7 and 6 fields apart, which adds up to the 26 fields of the ring.
    const std::set<int> exitFields = {0, 7, 13, 20};
    double px = 0, py = 0, cx = 0, cy = 0;
    std::set<std::pair<int, int>> places;
    for (int f = 0; f < 26; ++f) {
        ASSERT_EQ(def->frames[f].pictures.size(), 1u);
        const PictureDef& p = def->frames[f].pictures[0];
        double x = p.x + p.width / 2, y = p.y + p.height / 2;
        EXPECT_GE(p.x, kScreenX);
        EXPECT_LE(p.x + p.width, kScreenX + kScreenW);
        // Centres are cut to whole pixels, so two fields that share a place collapse into one
        // entry and the set ends up smaller than 26.
        places.insert({int(x), int(y)});
        // Field 0 has no predecessor here, so distances are measured from field 1 on. A step of 90
        // across and 60 down is about 108 px and passes the limit of 110.
        if (f > 0) {
            EXPECT_LE(std::hypot(x - px, y - py), 110.0)
                << "field " << f << " is not next to field " << f - 1;
        }
        px = x;
        py = y;
        // Adding a 26th of each centre makes cx and cy the mean centre of the ring once the loop
        // ends.
        cx += x / 26;
        cy += y / 26;
        // A caption belongs to a field when its box fits between the picture's left and right
        // edges and its top lies within the picture's height. The comparison below works both
        // ways: an exit without a caption fails, and so does a caption on an ordinary field.
        bool exit = std::any_of(exits.begin(), exits.end(), [&](const StaticTextDef& t) {
            return t.x >= p.x && t.x + t.style.boxWidth <= p.x + p.width && t.y >= p.y &&
                   t.y <= p.y + p.height;
        });
        EXPECT_EQ(exit, exitFields.count(f) == 1) << "field " << f;
    }
    EXPECT_EQ(places.size(), 26u) << "two fields share a place";
    // clockwise on the screen: field 0 top left, field 2 to its right, field 10 below field 8
    const auto centre = [&](int f) {
        const PictureDef& p = def->frames[f].pictures[0];
        return std::pair<double, double>{p.x + p.width / 2, p.y + p.height / 2};
    };
    // The y axis points down, so a smaller x and y than the ring's mean centre places field 0 at
    // the upper left.
    EXPECT_LT(centre(0).first, cx);
    EXPECT_LT(centre(0).second, cy);
    EXPECT_GT(centre(2).first, centre(0).first);
    EXPECT_GT(centre(10).second, centre(8).second);
}

TEST_F(NineLineBonusArt, BonusSpinsHaveThreeReelsInAFramedWindowAndTheirTexts) {
    DisplayPtr bonus = make("SorvettaBonus");
    DisplayObject& slots = at(*bonus, "slots_mc");
    DisplayObject& layer = at(slots, "slots_layer");
    EXPECT_EQ(layer.numChildren(), 0u);
    // something of slots_mc is drawn above the layer, over the window's edges
    auto it = std::find_if(slots.children().begin(), slots.children().end(),
                           [&](const DisplayPtr& c) { return c.get() == &layer; });
    ASSERT_NE(it, slots.children().end());
    // Children are drawn in list order, so the sibling right after the layer lies above it. It
    // must exist before its bounds are read.
    ASSERT_NE(it + 1, slots.children().end()) << "no frame over the reels' window";
    Rect over = (*(it + 1))->bounds();
    EXPECT_LE(over.x, -4);
    EXPECT_LE(over.y, -4);
    // Three reels of 100 with two gaps of 9 make a window 318 wide and 100 high. The frame must
    // overlap it by at least 4 on every side, so it reaches from -4 to 322 across and from -4 to
    // 104 down.
    EXPECT_GE(over.x + over.width, 3 * 100 + 2 * 9 + 4);
    EXPECT_GE(over.y + over.height, 100 + 4);
    // the window lies inside the screen and the ring's light is drawn above it
    double gx, gy;
    layer.localToGlobal(0, 0, gx, gy);
    EXPECT_GE(gx, kScreenX);
    EXPECT_GE(gy, kScreenY);
    EXPECT_LE(gx + 318, kScreenX + kScreenW);
    EXPECT_LE(gy + 100, kScreenY + kScreenH);
    for (const char* t : {"games_1_txt", "games_2_txt", "win_0_txt", "win_1_txt", "win_2_txt"})
        expectTextField(*bonus, t);
    // the reels use the game's own symbols, nine of them and the lit bonus
    EXPECT_GE(make("SorvettaSlot")->totalFrames(), 9);
}

// --- game 58 -------------------------------------------------------------------

TEST_F(NineLineBonusArt, JumpBonusLayersShareThePondOrigin) {
    DisplayPtr bonus = make("QuillonBonus");
    expectScreen(*bonus);
    // Listed from the bottom layer to the top one, the order the loop demands of the screen's
    // children.
    std::vector<std::string> layers = {"nenuphars_layer_mc", "frog_layer_mc", "multi_layer_mc"};
    double x0 = 0, y0 = 0;
    std::size_t last = 0;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        DisplayObject& l = at(*bonus, layers[i]);
        double x, y;
        l.localToGlobal(0, 0, x, y);
        if (i == 0) {
            x0 = x;
            y0 = y;
        }
        // The origins must match exactly, so that the same local position means the same spot in
        // all three layers, provided they are scaled alike.
        EXPECT_EQ(x, x0) << layers[i];
        EXPECT_EQ(y, y0) << layers[i];
        const auto& kids = bonus->children();
        std::size_t index = std::find_if(kids.begin(), kids.end(),
                                         [&](const DisplayPtr& k) { return k.get() == &l; }) -
                            kids.begin();
        if (i > 0) {
            // A higher index among the children means drawn later, hence above the layer before
            // it.
            EXPECT_GT(index, last) << layers[i] << " lies below " << layers[i - 1];
        }
        last = index;
    }
    // the pond (5 x 5 pads of 85, and the last jump one row above) lies inside the window
    DisplayObject& pond = at(*bonus, "nenuphars_layer_mc");
    double right, bottom, top, s = pond.scale();
    pond.localToGlobal(5 * 85, 5 * 85, right, bottom);
    // From here x0 holds the pond's left edge and no longer the shared origin. The local corners
    // are (0, -85) and (425, 425), which at scale 1 makes an area 425 wide and 510 high.
    pond.localToGlobal(0, -85, x0, top);
    EXPECT_GT(s, 0);
    EXPECT_GE(x0, kScreenX);
    EXPECT_GE(top, kScreenY);
    EXPECT_LE(right, kScreenX + kScreenW);
    EXPECT_LE(bottom, kScreenY + kScreenH);
}

TEST_F(NineLineBonusArt, PadsHaveTheirFiveStatesWithLoopsAndOneShotAnimations) {
    DisplayPtr pad = make("QuillonBonusNenuphar");
    EXPECT_EQ(pad->boxWidth(), 85);
    EXPECT_EQ(pad->boxHeight(), 85);
    ASSERT_EQ(pad->totalFrames(), 5);
    std::set<const ClassDef*> looks;
    for (int s = 1; s <= 5; ++s) {
        SCOPED_TRACE("pad state " + std::to_string(s));
        pad->gotoAndStop(s);
        DisplayObject* inner = shownChild(*pad, "nenuphar_mc");
        ASSERT_NE(inner, nullptr);
        looks.insert(inner->classDef());
        // States 2 and 5 play once and come to rest, while 1, 3 and 4 have to keep running.
        if (s == 2 || s == 5)
            expectPlaysOnce(*inner, inner->className());
        else
            expectLoops(*inner, inner->className());
    }
    EXPECT_EQ(looks.size(), 5u);
    // the moving pads animate by themselves; the sinking one ends with the pad gone
    pad->gotoAndStop(3);
    // gotoAndStop() halts only the pad itself. The animation inside must be running although
    // nothing here has started it since the pad entered this state.
    EXPECT_TRUE(at(*pad, "nenuphar_mc").isPlaying());
    pad->gotoAndStop(5);
    const ClassDef* sink = at(*pad, "nenuphar_mc").classDef();
    // Fewer pictures at the end than at the start shows that the sinking pad has been taken out of
    // the drawing.
    EXPECT_LT(sink->frames.back().pictures.size(), sink->frames.front().pictures.size());
}

TEST_F(NineLineBonusArt, FrogJumpsFromTheLowerToTheUpperSquareOfItsBox) {
    DisplayPtr frog = make("QuillonBonusFrog");
    EXPECT_EQ(frog->boxWidth(), 85);
    // Two squares of 85 stacked: the upper one covers y 0 to 85 and the lower one 85 to 170.
    EXPECT_EQ(frog->boxHeight(), 170);
    const ClassDef* def = frog->classDef();
    ASSERT_GE(def->frames.size(), 8u) << "too short to read as a jump";
    // The last picture of a frame is taken as the figure, since it is drawn on top. One at y 100
    // with height 60 has its centre at 130, in the lower square; at y 15 the centre is 45, in the
    // upper one.
    const auto figureCentreY = [](const FrameDef& f) {
        const PictureDef& p = f.pictures.back();
        return p.y + p.height / 2;
    };
    EXPECT_GT(figureCentreY(def->frames.front()), 85)
        << "the frog does not sit in the lower square";
    EXPECT_LT(figureCentreY(def->frames.back()), 85) << "the jump does not end one row up";
    EXPECT_FALSE(def->labels.empty()) << "the jump has no label";
    expectPlaysOnce(*frog, "the jump");
    // After the jump the clip rests on its last frame, so it must be possible to set it back to
    // the sitting pose.
    frog->gotoAndStop(1);
    EXPECT_EQ(frog->currentFrame(), 1);
}

TEST_F(NineLineBonusArt, LandingLabelAndSideBonusHaveTheirParts) {
    DisplayPtr label = make("QuillonBonusMulti");
    EXPECT_EQ(label->boxWidth(), 85);
    expectTextField(*label, "multi_txt");

    DisplayPtr extra = make("QuillonExtraBonus");
    expectScreen(*extra);
    for (const char* side : {"side_left_mc", "side_right_mc"}) {
        SCOPED_TRACE(side);
        DisplayObject& s = at(*extra, side);
        ASSERT_EQ(s.totalFrames(), 3);
        for (int st = 1; st <= 3; ++st) {
            s.gotoAndStop(st);
            // Checks both directions at once: the text must be shown on state 2 and must be hidden
            // on states 1 and 3.
            EXPECT_EQ(shownChild(s, "multi_txt") != nullptr, st == 2)
                << "multi_txt on state " << st;
        }
        // The loop has left the side on state 3, so it is put back to its closed state before the
        // touch is tried.
        s.gotoAndStop(1);
        double gx, gy;
        s.localToGlobal(s.boxWidth() / 2, s.boxHeight() / 2, gx, gy);
        DisplayObject* hit = extra->hitTest(gx, gy);
        ASSERT_NE(hit, nullptr);
        // Unlike the ropes, a side may be hit through one of its own children, so it is enough
        // that the hit lies inside it.
        EXPECT_TRUE(s.contains(hit))
            << "a touch on the middle of " << side << " reaches " << hit->name();
    }
    DisplayObject& right = at(*extra, "side_right_mc");
    right.gotoAndStop(1);
    for (const char* anim : {"eyes_mc", "waves_mc"}) {
        DisplayObject* a = shownChild(right, anim);
        ASSERT_NE(a, nullptr) << anim << " not on the closed right side";
        expectLoops(*a, anim);
    }
    DisplayObject& rol = at(*extra, "rol_mc");
    ASSERT_GE(rol.totalFrames(), 2);
    // The frames form two equal halves, one for each direction the figure turns to, so their
    // number must be even.
    EXPECT_EQ(rol.totalFrames() % 2, 0);
    const ClassDef* r = rol.classDef();
    // The first frame of the second half, counted from 1: with 8 frames it is frame 5, which is
    // index 4 in the definition.
    int left = rol.totalFrames() / 2 + 1;
    EXPECT_NE(r->frames[0].pictures.back().svgKey, r->frames[left - 1].pictures.back().svgKey)
        << "the figure looks the same turned to either side";
}

}  // namespace
}  // namespace corvana
