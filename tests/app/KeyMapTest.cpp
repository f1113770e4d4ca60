/*
 * Presses and lets go of named keys on a KeyMap and checks which pointer events reach a button on
 * the stage. The fixture binds Return to a resolver that returns `target`, so a test first points
 * it at the button or leaves it null. The button's handlers add each event to `events`, which the
 * tests compare as a whole, so order and surplus events count too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/KeyMap.h"
#include "support/TestPlatform.h"

namespace corvana {
namespace {

class KeyMapTest : public test::PlatformFixture {
protected:
    KeyMapTest() {
        button = std::make_shared<DisplayObject>("btn_mc", test::boxClass("Button", 80, 60));
        button->setPosition(300, 200);
        stage.addChild(button);
        for (auto type : {PointerEventType::Press, PointerEventType::Release,
                          PointerEventType::Click, PointerEventType::Leave}) {
            button->on(type, [this, type](const PointerEvent& ev) {
                events.push_back(static_cast<int>(type));
                localX = ev.localX;
                localY = ev.localY;
            });
        }
        keys.bind("Return", [this] { return target; });
    }

    DisplayPtr button;
    // Does not own the element; `button` keeps it alive, even after the stage has let go of it.
    DisplayObject* target = nullptr;
    KeyMap keys;
    std::vector<int> events;
    double localX = -1, localY = -1;
    static constexpr int P = static_cast<int>(PointerEventType::Press);
    static constexpr int R = static_cast<int>(PointerEventType::Release);
    static constexpr int C = static_cast<int>(PointerEventType::Click);
    static constexpr int L = static_cast<int>(PointerEventType::Leave);
};

TEST_F(KeyMapTest, HeldKeyIsAHeldButtonWithoutRepeat) {
    target = button.get();
    EXPECT_TRUE(keys.keyDown("return"));
    // The repeat still counts as taken, but adds no second press to `events`.
    EXPECT_TRUE(keys.keyDown("Return"));  // the system's auto-repeat
    EXPECT_TRUE(keys.isHeld("RETURN"));
    EXPECT_EQ(events, (std::vector<int>{P}));
    // The press lands in the middle of the 80 x 60 box, in the button's own coordinates: 80 / 2 =
    // 40 and 60 / 2 = 30.
    EXPECT_DOUBLE_EQ(localX, 40);
    EXPECT_DOUBLE_EQ(localY, 30);
    EXPECT_TRUE(keys.keyUp("Return"));
    EXPECT_EQ(events, (std::vector<int>{P, R, C}));
    EXPECT_FALSE(keys.isHeld("Return"));
}

TEST_F(KeyMapTest, UnboundKeysAreNotTaken) {
    EXPECT_FALSE(keys.keyDown("Escape"));
    EXPECT_FALSE(keys.keyUp("Escape"));
    EXPECT_TRUE(events.empty());
}

TEST_F(KeyMapTest, NothingHappensForAMissingOrHiddenElement) {
    // A bound key is taken even when there is nothing to press, unlike the unbound key above.
    EXPECT_TRUE(keys.keyDown("Return"));  // resolver gives nullptr
    EXPECT_TRUE(keys.keyUp("Return"));
    target = button.get();
    button->setVisible(false);
    keys.keyDown("Return");
    keys.keyUp("Return");
    EXPECT_TRUE(events.empty());
}

TEST_F(KeyMapTest, ElementRemovedWhileHeldGetsNoClick) {
    target = button.get();
    keys.keyDown("Return");
    stage.removeChild(button.get());
    keys.keyUp("Return");
    EXPECT_EQ(events, (std::vector<int>{P}));
}

TEST_F(KeyMapTest, LosingTheKeyboardLetsGoWithoutAClick) {
    target = button.get();
    keys.keyDown("Return");
    keys.releaseAll();
    // A Leave in place of Release and Click ends the press without setting off the button's
    // action.
    EXPECT_EQ(events, (std::vector<int>{P, L}));
    EXPECT_FALSE(keys.isHeld("Return"));
    keys.keyUp("Return");  // the late key-up changes nothing
    EXPECT_EQ(events, (std::vector<int>{P, L}));
}

TEST_F(KeyMapTest, ACommandKeyRunsOncePerPressAndTouchesNoElement) {
    int runs = 0;
    keys.bindAction("h", [&runs] { ++runs; });
    EXPECT_TRUE(keys.isBound("H"));
    EXPECT_TRUE(keys.keyDown("H"));
    EXPECT_TRUE(keys.keyDown("H")) << "a repeat of the held key";
    EXPECT_EQ(runs, 1) << "a held key runs it once";
    EXPECT_TRUE(keys.keyUp("H"));
    EXPECT_TRUE(keys.keyDown("H"));
    EXPECT_TRUE(keys.keyUp("H"));
    EXPECT_EQ(runs, 2) << "the next press runs it again";
    EXPECT_TRUE(events.empty());
    keys.clear();
    EXPECT_FALSE(keys.keyDown("H"));
    EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace corvana
