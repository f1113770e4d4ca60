/*
 * Runs short text scripts against a small tree of display objects and checks what the elements
 * received, where the clock stands and what error came back. The runner works on the fixture's
 * stage and loop, so a tap in a script passes through hit testing to the listeners that record()
 * installs, and these append to events. Time is the loop's own clock, moved on by wait and key
 * steps, which makes the times in the expected strings exact. In these tests run() gives 0 for
 * success and 2 for failure, with the reason in error().
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/KeyMap.h"
#include "platform/ScriptRunner.h"
#include "support/TestPlatform.h"

namespace corvana {
namespace {

using test::boxClass;

// A stage with a panel holding two buttons and a cover that hides nothing
// until a test shows it over the first button.
class ScriptRunnerTest : public test::PlatformFixture {
protected:
    // On the stage the first button covers x 120 to 220 and y 70 to 110: the panel's 100,50 plus
    // its own 20,20 and its size of 100 by 40. The second starts at x 300, so the two do not
    // overlap.
    ScriptRunnerTest() : runner(loop, stage) {
        panel = std::make_shared<DisplayObject>("panel_mc", boxClass("Panel", 400, 200));
        panel->setPosition(100, 50);
        start = std::make_shared<DisplayObject>("start_mc", boxClass("Button", 100, 40, 3));
        start->setPosition(20, 20);
        // Both buttons carry the same name, which gives the path tests two candidates; a lookup by
        // path has to return the one added first.
        other = std::make_shared<DisplayObject>("start_mc", boxClass("Button", 100, 40, 3));
        other->setPosition(200, 20);
        cover = std::make_shared<DisplayObject>("cover_mc", boxClass("Cover", 400, 200));
        cover->setVisible(false);
        panel->addChild(start);
        panel->addChild(other);
        // Added last, so it lies above both buttons and takes their hits once it is visible.
        panel->addChild(cover);
        stage.addChild(panel);
        record(*start, "start");
        record(*other, "other");
        record(*cover, "cover");
    }

    void record(DisplayObject& el, std::string who) {
        for (auto type :
             {PointerEventType::Press, PointerEventType::Release, PointerEventType::Click}) {
            el.on(type, [this, who, type](const PointerEvent& ev) {
                if (ev.currentTarget != ev.target) return;  // own events only
                const char* kind = type == PointerEventType::Press     ? "press"
                                   : type == PointerEventType::Release ? "release"
                                                                       : "click";
                // The time is part of the text, so one comparison checks who got the event, its
                // kind, the order and the moment, as in "start release@1200".
                events.push_back(who + " " + kind + "@" + std::to_string(loop.now()));
                // Each recorded event overwrites this, so after a gesture it holds the position of
                // the last one, not of the press.
                lastLocalY = ev.localY;
            });
        }
    }

    ScriptRunner runner;
    DisplayPtr panel, start, other, cover;
    std::vector<std::string> events;
    double lastLocalY = 0;
};

TEST_F(ScriptRunnerTest, TapPressesAndReleasesAtTheCentreOfThePath) {
    EXPECT_EQ(runner.run("tap panel_mc/start_mc"), 0) << runner.error();
    EXPECT_EQ(events,
              (std::vector<std::string>{"start press@0", "start release@0", "start click@0"}));
}

TEST_F(ScriptRunnerTest, HitTestingIsRealSoACoverTakesTheTap) {
    cover->setVisible(true);
    EXPECT_EQ(runner.run("tap panel_mc/start_mc"), 0) << runner.error();
    EXPECT_EQ(events,
              (std::vector<std::string>{"cover press@0", "cover release@0", "cover click@0"}));
}

TEST_F(ScriptRunnerTest, PressWaitReleaseHoldsOnVirtualTime) {
    EXPECT_EQ(runner.run("press **/start_mc\nwait 1200\nrelease **/start_mc"), 0) << runner.error();
    EXPECT_EQ(events, (std::vector<std::string>{"start press@0", "start release@1200",
                                                "start click@1200"}));
    EXPECT_EQ(loop.now(), 1200);
}

TEST_F(ScriptRunnerTest, WaitFiresTimersInVirtualTime) {
    int fired = 0;
    loop.setInterval(40, [&] { ++fired; });
    // The timer keeps running across the two wait steps: 1000 / 40 gives 25 calls and the next 200
    // ms give 5 more, 30 in all.
    EXPECT_EQ(runner.run("wait 1000\nwait 200"), 0);
    EXPECT_EQ(fired, 30);
    EXPECT_EQ(loop.now(), 1200);
}

TEST_F(ScriptRunnerTest, DeepPathTakesTheFirstShownElementOfThatName) {
    EXPECT_EQ(runner.resolve("**/start_mc"), start.get());
    start->setVisible(false);
    EXPECT_EQ(runner.resolve("**/start_mc"), other.get());
    // The second button's own flag is still set, but the deep search also needs its parent to be
    // shown.
    panel->setVisible(false);
    EXPECT_EQ(runner.resolve("**/start_mc"), nullptr);
    EXPECT_EQ(runner.resolve("panel_mc/start_mc"), start.get())
        << "a plain path finds hidden ones too";
}

TEST_F(ScriptRunnerTest, DeepPathMayContinueBelowTheFoundElement) {
    auto label = std::make_shared<DisplayObject>("label_mc", boxClass("Label", 10, 10));
    other->addChild(label);
    EXPECT_EQ(runner.resolve("**/start_mc/label_mc"), label.get());
    EXPECT_EQ(runner.resolve("**/panel_mc/start_mc"), start.get());
    EXPECT_EQ(runner.resolve("**/"), nullptr);
    EXPECT_EQ(runner.resolve(""), nullptr);
}

TEST_F(ScriptRunnerTest, DragReleasesDyLocalUnitsBelowTheStart) {
    panel->setScale(2);  // local units differ from stage pixels
    // At scale 2 the 15 local units are 30 stage pixels. Taking them for stage pixels would end at
    // 20 + 7.5 = 27.5 instead of 35. The button is 40 high, so the release still falls inside it
    // and the click makes the third event.
    EXPECT_EQ(runner.run("drag panel_mc/start_mc 15"), 0) << runner.error();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], "start press@0");
    EXPECT_DOUBLE_EQ(lastLocalY, 20.0 + 15.0) << "centre (20) plus the drag, in the button's units";
}

TEST_F(ScriptRunnerTest, MissingElementStopsTheRunNamingTheLine) {
    EXPECT_EQ(runner.run("wait 10\n# comment\ntap panel_mc/nothing_mc\ntap panel_mc/start_mc"), 2);
    EXPECT_NE(runner.error().find("script line 3"), std::string::npos) << runner.error();
    EXPECT_NE(runner.error().find("panel_mc/nothing_mc"), std::string::npos) << runner.error();
    EXPECT_TRUE(events.empty()) << "nothing after the failing line runs";
    EXPECT_EQ(loop.now(), 10);
}

TEST_F(ScriptRunnerTest, BadLineRunsNothingAtAll) {
    EXPECT_EQ(runner.run("wait 100\ntap panel_mc/start_mc\nhop"), 2);
    EXPECT_NE(runner.error().find("script line 3"), std::string::npos);
    EXPECT_EQ(loop.now(), 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(ScriptRunnerTest, QuitEndsTheRunWithSuccess) {
    EXPECT_EQ(runner.run("wait 5\nquit\ntap panel_mc/start_mc\nwait 100"), 0);
    // The quit step itself counts as run: wait and quit make 2.
    EXPECT_EQ(runner.stepsRun(), 2);
    EXPECT_EQ(loop.now(), 5);
    EXPECT_TRUE(events.empty());
}

TEST_F(ScriptRunnerTest, KeyHoldsItsElementForTheGivenTime) {
    KeyMap keys;
    keys.bind("Space", [this] { return start.get(); });
    // The runner gets the address of a local map, so the map has to outlive the run() calls.
    runner.keys = &keys;
    // Key names match without regard to case. The first key step takes its full 1500 ms before the
    // second begins, and a key without a time is held for 100 ms: pressed at 1500, released at
    // 1600.
    EXPECT_EQ(runner.run("key space 1500\nkey Space"), 0) << runner.error();
    EXPECT_EQ(events, (std::vector<std::string>{"start press@0", "start release@1500",
                                                "start click@1500", "start press@1500",
                                                "start release@1600", "start click@1600"}));
}

TEST_F(ScriptRunnerTest, KeyThatStandsForNothingFails) {
    KeyMap keys;
    runner.keys = &keys;
    EXPECT_EQ(runner.run("key F4"), 2);
    EXPECT_NE(runner.error().find("script line 1"), std::string::npos);
    EXPECT_NE(runner.error().find("F4"), std::string::npos);
}

TEST_F(ScriptRunnerTest, ShotGoesToTheHookAndItsFailureStopsTheRun) {
    std::vector<std::string> shots;
    // The text the hook returns is the error: "disk full" ends up behind the line number, and the
    // third shot is not asked for.
    runner.onShot = [&](const std::string& file) -> std::string {
        shots.push_back(file);
        return file == "bad.png" ? "disk full" : "";
    };
    EXPECT_EQ(runner.run("shot a.png\nshot bad.png\nshot c.png"), 2);
    EXPECT_EQ(shots, (std::vector<std::string>{"a.png", "bad.png"}));
    EXPECT_NE(runner.error().find("script line 2: disk full"), std::string::npos) << runner.error();
}

TEST_F(ScriptRunnerTest, ShotWithoutRendererFails) {
    EXPECT_EQ(runner.run("shot a.png"), 2);
}

TEST_F(ScriptRunnerTest, DumpWritesTheTreeWithFramesLabelsAndTexts) {
    auto def = std::make_shared<ClassDef>();
    def->name = "Lamp";
    def->width = 30;
    def->height = 30;
    def->frames.resize(4);
    def->labels = {{"off", 1, false}, {"on", 3, false}};
    auto lamp = std::make_shared<DisplayObject>("lamp_mc", def);
    lamp->gotoAndStop("on");
    auto field = std::make_shared<DisplayObject>("credits_txt");
    field->makeTextField(TextStyle{});
    field->setText("Кредит 1 000 Ü");
    other->addChild(lamp);
    other->addChild(field);

    test::TempDir dir;
    const std::string file = dir.file("tree.json");
    EXPECT_EQ(runner.run("dump " + file), 0) << runner.error();
    std::ifstream in(file);
    const auto tree = nlohmann::json::parse(in);
    EXPECT_EQ(tree["name"], "stage");
    EXPECT_EQ(tree["width"], 1280) << "the stage gives the window size, not its content's";
    const auto& p = tree["children"][0];
    EXPECT_EQ(p["name"], "panel_mc");
    EXPECT_EQ(p["class"], "Panel");
    EXPECT_EQ(p["x"], 100);
    ASSERT_EQ(p["children"].size(), 3u);
    EXPECT_EQ(p["children"][2]["visible"], false);
    const auto& o = p["children"][1];
    EXPECT_EQ(o["width"], 100);
    EXPECT_EQ(o["height"], 40);
    EXPECT_EQ(o["children"][0]["frame"], 3);
    EXPECT_EQ(o["children"][0]["label"], "on");
    EXPECT_EQ(o["children"][0]["totalFrames"], 4);
    EXPECT_EQ(o["children"][1]["text"], "Кредит 1 000 Ü");
    EXPECT_FALSE(o["children"][0].contains("text")) << "only text fields carry a text";
}

TEST_F(ScriptRunnerTest, DumpToAFolderThatDoesNotExistFails) {
    EXPECT_EQ(runner.run("dump /nonexistent-folder/x/tree.json"), 2);
    EXPECT_NE(runner.error().find("cannot write"), std::string::npos);
}

TEST_F(ScriptRunnerTest, AddedActionsRunWithTheirArgumentsAndCanFail) {
    std::vector<std::string> got;
    runner.addAction("notify", {{ScriptArg::Count}, {}},
                     [&](ScriptRunner& r, const ScriptStep& step) {
                         got.push_back(step.args[0] + "@" + std::to_string(r.loop().now()));
                         return step.args[0] == "0" ? std::string("no chips") : std::string();
                     });
    EXPECT_EQ(runner.run("wait 7\nnotify 500\nnotify 0\nnotify 9"), 2);
    EXPECT_EQ(got, (std::vector<std::string>{"500@7", "0@7"}));
    EXPECT_NE(runner.error().find("script line 3: no chips"), std::string::npos) << runner.error();
}

TEST_F(ScriptRunnerTest, UnreadableScriptFileFails) {
    EXPECT_EQ(runner.runFile("/nonexistent/script.txt"), 2);
    EXPECT_NE(runner.error().find("/nonexistent/script.txt"), std::string::npos);
}

}  // namespace
}  // namespace corvana
