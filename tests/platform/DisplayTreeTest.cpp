/*
 * Tests the display tree: naming and moving elements, labelled timelines, frame listeners, pointer
 * events, bounds and the revision counter. Elements take their size, frames and labels from a
 * ClassDef, built here by timelineClass and boxClass, and most tests hang them below a Stage. A
 * tick of the stage advances playing timelines and runs their frame listeners. Pointer calls on
 * the stage find the topmost element and pass the event from it up through its parents. The
 * parameterised tests at the end compare the revision, which is shared by all elements, before and
 * after one change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/DisplayObject.h"
#include "platform/Stage.h"

namespace corvana {
namespace {

// A class with 10 frames, labels f1 (3..5), f2 (6..10, looping), a 100x50 box.
std::shared_ptr<const ClassDef> timelineClass() {
    auto def = std::make_shared<ClassDef>();
    def->name = "Strip";
    def->width = 100;
    def->height = 50;
    // Frames are numbered from 1, so the ten entries are frames 1 to 10.
    def->frames.resize(10);
    // Each label gives only its first frame and whether it loops. Its end follows from the next
    // label or the last frame: f1 ends at 5 because f2 starts at 6.
    def->labels = {{"f1", 3, false}, {"f2", 6, true}};
    return def;
}

// A single-frame class of the given size, for tests in which only the box matters.
std::shared_ptr<const ClassDef> boxClass(const char* name, double w, double h) {
    auto def = std::make_shared<ClassDef>();
    def->name = name;
    def->width = w;
    def->height = h;
    def->frames.resize(1);
    return def;
}

TEST(DisplayTree, NamesAndPaths) {
    auto root = std::make_shared<DisplayObject>("root");
    auto a = std::make_shared<DisplayObject>("a");
    auto b = std::make_shared<DisplayObject>("b");
    auto c = std::make_shared<DisplayObject>("c");
    root->addChild(a);
    a->addChild(b);
    b->addChild(c);
    EXPECT_EQ(root->find("a/b/c"), c.get());
    // Every step of a path must match a direct child, so the unknown x ends the search even though
    // c exists deeper down. findDeep needs no path.
    EXPECT_EQ(root->find("a/x/c"), nullptr);
    EXPECT_EQ(root->findDeep("c"), c.get());
    EXPECT_EQ(root->child("b"), nullptr);
    // Moving a child takes it from its old parent.
    root->addChild(c);
    EXPECT_EQ(b->numChildren(), 0u);
    EXPECT_EQ(c->parent(), root.get());
    // A parent cannot become its own descendant.
    b->addChild(root);
    EXPECT_EQ(root->parent(), nullptr);
}

TEST(DisplayTree, LabelledSequenceStopsBeforeNextLabelOrLoops) {
    DisplayObject strip("s", timelineClass());
    strip.gotoAndPlay("f1");
    EXPECT_EQ(strip.currentFrame(), 3);
    // Two steps go from 3 to 5, the last frame before f2. Playback stops there, so the third step
    // below changes nothing.
    strip.advanceFrame();
    strip.advanceFrame();
    EXPECT_EQ(strip.currentFrame(), 5);
    EXPECT_FALSE(strip.isPlaying());
    strip.advanceFrame();
    EXPECT_EQ(strip.currentFrame(), 5);
    EXPECT_EQ(strip.currentLabel(), "f1");

    // Entering f2 by number, past its first frame, still makes the loop return to 6, the start of
    // the label, and not to 9.
    strip.gotoAndPlay(9);
    strip.advanceFrame();  // 10
    strip.advanceFrame();  // wraps to 6
    EXPECT_EQ(strip.currentFrame(), 6);
    EXPECT_TRUE(strip.isPlaying());
    EXPECT_EQ(strip.currentLabel(), "f2");

    // A frame number past the end is clamped to the last frame.
    strip.gotoAndStop(99);
    EXPECT_EQ(strip.currentFrame(), 10);
    strip.gotoAndStop("nope");  // unknown label: stays
    EXPECT_EQ(strip.currentFrame(), 10);
    EXPECT_EQ(strip.frameOfLabel("f2"), 6);
    EXPECT_EQ(strip.totalFrames(), 10);
}

TEST(DisplayTree, FrameListenersMayRemoveThemselvesAndElements) {
    Stage stage(800, 600);
    auto strip = std::make_shared<DisplayObject>("s", timelineClass());
    stage.addChild(strip);
    strip->play();
    std::vector<int> seen;
    ListenerId self = 0;
    // The listener captures self by reference because its id is known only after addFrameListener
    // has returned.
    self = strip->addFrameListener([&] {
        seen.push_back(strip->currentFrame());
        if (strip->currentFrame() == 2) strip->removeFrameListener(self);
    });
    int other = 0;
    strip->addFrameListener([&] { ++other; });
    stage.tick();
    stage.tick();
    stage.tick();
    EXPECT_EQ(seen, (std::vector<int>{2}));
    // The count includes the first tick, in which the earlier listener removes itself: that must
    // not make the loop skip the one after it.
    EXPECT_EQ(other, 3);
    strip->addFrameListener([&] { strip->removeFromParent(); });
    stage.tick();
    // Read after the tick that removes the strip, so the test does not depend on the order in
    // which the listeners ran during it.
    int before = other;
    stage.tick();  // off the stage: no listener runs
    EXPECT_EQ(other, before);
}

// At scale 2 the button covers stage x 100 to 300 and y 100 to 180. The picture inside it covers
// 120 to 220 and 120 to 160, and the cover lies apart from both at 500 to 530.
struct PointerFixture : ::testing::Test {
    Stage stage{800, 600};
    DisplayPtr button = std::make_shared<DisplayObject>("btn", boxClass("Btn", 100, 40));
    DisplayPtr picture = std::make_shared<DisplayObject>("pic", boxClass("Pic", 50, 20));
    DisplayPtr cover = std::make_shared<DisplayObject>("cover", boxClass("Cover", 30, 30));
    std::vector<std::string> log;

    void SetUp() override {
        stage.addChild(button);
        button->setPosition(100, 100);
        button->setScale(2);
        button->addChild(picture);
        picture->setPosition(10, 10);
        stage.addChild(cover);
        cover->setPosition(500, 500);
        for (auto* el : {button.get(), picture.get(), cover.get()}) {
            for (auto type : {PointerEventType::Press, PointerEventType::Release,
                              PointerEventType::Click, PointerEventType::RollOut}) {
                // el and type are captured by value because both loop variables are gone by the
                // time an event arrives.
                el->on(type, [this, el, type](const PointerEvent& e) {
                    // Indexed by the numeric value of the type, so the names must keep the order
                    // of PointerEventType.
                    static const char* names[] = {"press", "release", "click", "leave", "rollout"};
                    log.push_back(el->name() + ":" + names[int(type)] + "@" +
                                  std::to_string(int(e.localX)) + "," +
                                  std::to_string(int(e.localY)));
                });
            }
        }
    }
};

TEST_F(PointerFixture, EventsBubbleInnermostFirstWithLocalCoordinates) {
    // Stage (130,130) is button-local (15,15) and picture-local (5,5).
    stage.pointerDown(130, 130);
    stage.pointerUp(130, 130);
    // One kind of event runs through the whole chain before the next begins, so both releases come
    // before the first click.
    EXPECT_EQ(log,
              (std::vector<std::string>{"pic:press@5,5", "btn:press@15,15", "pic:release@5,5",
                                        "btn:release@15,15", "pic:click@5,5", "btn:click@15,15"}));
}

TEST_F(PointerFixture, HitTestIsTopmostFirstAndSkipsHidden) {
    EXPECT_EQ(stage.hitTest(130, 130), picture.get());
    // This point is button-local (75,25), within the 100x40 box, but the picture ends at stage x
    // 220.
    EXPECT_EQ(stage.hitTest(250, 150), button.get());  // button box outside the picture
    EXPECT_EQ(stage.hitTest(10, 10), nullptr);
    picture->setVisible(false);
    EXPECT_EQ(stage.hitTest(130, 130), button.get());
    // The cover now spans 120 to 150 both ways and wins because it was added to the stage after
    // the button.
    cover->setPosition(120, 120);
    EXPECT_EQ(stage.hitTest(130, 130), cover.get());
}

TEST_F(PointerFixture, RollOutWhenPointerLeavesAndNoClickElsewhere) {
    stage.pointerDown(130, 130);
    log.clear();
    stage.pointerMove(510, 510);
    EXPECT_EQ(log.size(), 2u);  // picture and button roll out
    // Only the first 11 characters are compared, which leaves the coordinates out of the check.
    EXPECT_EQ(log[0].substr(0, 11), "pic:rollout");
    log.clear();
    stage.pointerUp(510, 510);
    // The release goes to whatever lies under the pointer now, at 510 - 500 = 10. No click
    // follows, because the press began on another element.
    EXPECT_EQ(log, (std::vector<std::string>{"cover:release@10,10"}));
}

TEST_F(PointerFixture, RemovingElementInsideItsHandlerIsSafe) {
    picture->on(PointerEventType::Press, [this](const PointerEvent&) {
        picture->removeFromParent();
        // With this, neither the tree nor the fixture refers to the element while its own handler
        // is still running. The dispatch must keep it alive until the handler returns.
        picture.reset();
    });
    stage.pointerDown(130, 130);
    stage.pointerUp(130, 130);
    EXPECT_EQ(button->numChildren(), 0u);
    // The press still reaches the button, although the picture left the tree in the middle of the
    // bubbling.
    EXPECT_NE(std::find(log.begin(), log.end(), "btn:press@15,15"), log.end());
}

TEST(DisplayTree, BoundsUniteChildrenWithScale) {
    auto host = std::make_shared<DisplayObject>("host");
    auto left = std::make_shared<DisplayObject>("l", boxClass("L", 100, 600));
    auto right = std::make_shared<DisplayObject>("r", boxClass("R", 100, 600));
    host->addChild(left);
    host->addChild(right);
    left->setX(-50);
    right->setX(900);
    // The boxes span -50 to 50 and 900 to 1000, so the union also counts the gap between them:
    // 1000 + 50 = 1050.
    EXPECT_DOUBLE_EQ(host->width(), 1050);
    host->setScale(0.5);
    EXPECT_DOUBLE_EQ(host->width(), 525);
    EXPECT_DOUBLE_EQ(host->height(), 300);
    right->setVisible(false);
    // Hidden children do not count towards the bounds, which leaves 100 * 0.5.
    EXPECT_DOUBLE_EQ(host->width(), 50);
}

// Whether a change can be seen decides whether the screen is redrawn. Each
// case builds stage > parent > strip (a looping timeline on frame 6), puts
// the tree into a situation and makes one change.
struct RevisionCase {
    const char* name;
    std::function<void(Stage&, DisplayObject& parent, DisplayObject& strip)> arrange;
    std::function<void(Stage&, DisplayObject& parent, DisplayObject& strip)> change;
    bool seen;
};

// GoogleTest finds this overload by the parameter's namespace and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const RevisionCase& c, std::ostream* os) {
    *os << c.name;
}

class RevisionTest : public ::testing::TestWithParam<RevisionCase> {};

TEST_P(RevisionTest, OnlyVisibleChangesBumpTheRevision) {
    const RevisionCase& c = GetParam();
    Stage stage(800, 600);
    auto parent = std::make_shared<DisplayObject>("parent", timelineClass());
    auto strip = std::make_shared<DisplayObject>("strip", timelineClass());
    stage.addChild(parent);
    parent->addChild(strip);
    // Frame 6 starts the looping label, so a case that plays the strip moves it to 7 at the next
    // tick.
    strip->gotoAndStop(6);
    c.arrange(stage, *parent, *strip);
    // Taken after arrange, so the setup's own changes do not count. The counter is shared by all
    // elements, so only a difference means anything, not its value.
    const std::uint64_t before = DisplayObject::revision();
    c.change(stage, *parent, *strip);
    EXPECT_EQ(DisplayObject::revision() != before, c.seen);
}

void nothing(Stage&, DisplayObject&, DisplayObject&) {}
void hideStrip(Stage&, DisplayObject&, DisplayObject& strip) {
    strip.setVisible(false);
}
void hideParent(Stage&, DisplayObject& parent, DisplayObject&) {
    parent.setVisible(false);
}
// The strip stays a child of the removed parent, and the test's own pointers keep both alive for
// the change that follows.
void takeOffStage(Stage& stage, DisplayObject& parent, DisplayObject&) {
    stage.removeChild(&parent);
}
// Playing alone changes nothing on screen; the tick moves the strip from 6 to 7.
void loopAndTick(Stage& stage, DisplayObject&, DisplayObject& strip) {
    strip.play();
    stage.tick();
}

// A child declared only on frames 2 and later of its parent, which shows frame 1.
void absentFromParentFrame(Stage&, DisplayObject& parent, DisplayObject& strip) {
    // Static because setChildDef receives only a pointer, and the definition must still exist
    // while the strip does.
    static const ChildDef laterFrames = [] {
        ChildDef def;
        def.name = "strip";
        def.firstFrame = 2;
        return def;
    }();
    strip.setChildDef(&laterFrames);
    // The strip keeps its visible flag here, yet is not shown, because the parent stands on a
    // frame before its first.
    parent.gotoAndStop(1);
}

// A change counts as seen when the strip was showing before it or is showing after it, so hiding
// and revealing both count. The lambda at the end turns the case names into test names, so they
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    DisplayTree, RevisionTest,
    ::testing::Values(
        RevisionCase{"ShownMoves", nothing,
                     [](Stage&, DisplayObject&, DisplayObject& s) { s.setX(5); }, true},
        RevisionCase{"ShownTimelineAdvances", nothing, loopAndTick, true},
        RevisionCase{"ShownGoesToOtherFrame", nothing,
                     [](Stage&, DisplayObject&, DisplayObject& s) { s.gotoAndStop(7); }, true},
        RevisionCase{"ShownTextChanges", nothing,
                     [](Stage&, DisplayObject&, DisplayObject& s) { s.setText("1 000 000"); },
                     true},
        RevisionCase{"ShownIsHidden", nothing, hideStrip, true},
        RevisionCase{"HiddenIsShown", hideStrip,
                     [](Stage&, DisplayObject&, DisplayObject& s) { s.setVisible(true); }, true},
        RevisionCase{"ShownIsRemoved", nothing,
                     [](Stage&, DisplayObject&, DisplayObject& s) { s.removeFromParent(); }, true},
        RevisionCase{"ParentIsHidden", nothing, hideParent, true},
        RevisionCase{"HiddenTimelineAdvances", hideStrip, loopAndTick, false},
        RevisionCase{"TimelineBelowHiddenParentAdvances", hideParent, loopAndTick, false},
        RevisionCase{"HiddenMoves", hideStrip,
                     [](Stage&, DisplayObject&, DisplayObject& s) { s.setPosition(5, 5); }, false},
        RevisionCase{"ShownBelowHiddenParentIsHidden", hideParent, hideStrip, false},
        RevisionCase{"HiddenIsRemoved", hideStrip,
                     [](Stage&, DisplayObject&, DisplayObject& s) { s.removeFromParent(); }, false},
        RevisionCase{"AbsentFromParentFrameMoves", absentFromParentFrame,
                     [](Stage&, DisplayObject&, DisplayObject& s) { s.setScale(2); }, false},
        RevisionCase{"OffStageMoves", takeOffStage,
                     [](Stage&, DisplayObject&, DisplayObject& s) { s.setY(9); }, false},
        RevisionCase{"GoToTheFrameShown", nothing,
                     [](Stage&, DisplayObject&, DisplayObject& s) { s.gotoAndStop(6); }, false},
        RevisionCase{"PlayAndStop", nothing,
                     [](Stage&, DisplayObject&, DisplayObject& s) {
                         // The strip stops again before any tick, so the frame shown stays the
                         // same and no redraw is needed.
                         s.play();
                         s.stop();
                     },
                     false},
        RevisionCase{"HiddenTextChanges", hideStrip,
                     [](Stage&, DisplayObject&, DisplayObject& s) { s.setText("1 000 000"); },
                     false}),
    [](const ::testing::TestParamInfo<RevisionCase>& info) { return info.param.name; });

}  // namespace
}  // namespace corvana
