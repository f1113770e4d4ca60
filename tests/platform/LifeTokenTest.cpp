/*
 * Checks two ways of tying a callback to a lifetime. LifeToken's guard wraps a function so that it
 * does nothing once the token has expired or gone, and ScopedListener takes its handler off a
 * DisplayObject when it is reset or destroyed. Several tests end one side's scope early and then
 * go through the other side, so the inner braces decide what is still alive at each check.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/DisplayObject.h"
#include "platform/LifeToken.h"
#include "platform/ScopedListener.h"

namespace corvana {
namespace {

// An owner that leaves a callback behind in a slot that outlives it.
struct Owner {
    explicit Owner(std::string* text) : log(text) {}
    // Belongs to the test, not to the owner, so it can still be read after the owner is gone.
    std::string* log;
    LifeToken life;
    std::function<void(const std::string&)> handler() {
        // The lambda holds a bare this, valid only while the owner lives; the guard is what keeps
        // a later call from reaching it.
        return life.guard([this](const std::string& text) { *log += text; });
    }
};

TEST(LifeToken, AGuardedCallbackRunsOnlyWhileItsOwnerLives) {
    std::string log;
    std::function<void(const std::string&)> slot;
    {
        Owner owner(&log);
        slot = owner.handler();
        slot("a");
        slot("b");
    }
    slot("c");  // the owner is gone: nothing runs, nothing is touched
    EXPECT_EQ(log, "ab");
}

TEST(LifeToken, ExpireEndsTheLifeBeforeTheOwnerGoes) {
    std::string log;
    Owner owner(&log);
    auto slot = owner.handler();
    const LifeToken::Watch watch = owner.life.watch();
    EXPECT_TRUE(watch.alive());
    owner.life.expire();
    slot("x");
    EXPECT_EQ(log, "");
    EXPECT_FALSE(watch.alive());
}

TEST(LifeToken, ArgumentsAreForwarded) {
    LifeToken life;
    auto moved = std::make_unique<int>(7);
    int got = 0;
    // A unique_ptr cannot be copied, so this compiles only if the guard passes its argument on by
    // move.
    auto take = life.guard([&](std::unique_ptr<int> value) { got = *value; });
    take(std::move(moved));
    EXPECT_EQ(got, 7);
}

void click(DisplayObject& element) {
    PointerEvent event;
    event.type = PointerEventType::Click;
    DisplayObject::dispatch(&element, event);
}

TEST(ScopedListener, TakesItsListenerOffWhenItGoes) {
    auto button = std::make_shared<DisplayObject>("button");
    int clicks = 0;
    {
        ScopedListener listener(*button, PointerEventType::Click,
                                [&](const PointerEvent&) { ++clicks; });
        EXPECT_TRUE(listener.active());
        click(*button);
    }
    click(*button);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->hasHandlers(PointerEventType::Click));
}

TEST(ScopedListener, AnElementGoneFirstLeavesNothingToTakeOff) {
    int clicks = 0;
    ScopedListener listener;
    {
        auto card = std::make_shared<DisplayObject>("card");
        // Assigned from a temporary that dies at once: the registration must pass to listener, or
        // the click below would not count.
        listener =
            ScopedListener(*card, PointerEventType::Click, [&](const PointerEvent&) { ++clicks; });
        click(*card);
    }
    listener.reset();  // the element is gone: no dangling access
    EXPECT_FALSE(listener.active());
    EXPECT_EQ(clicks, 1);
}

TEST(ScopedListener, MovedListenersStayRegisteredOnce) {
    DisplayObject area("area");  // not held by a shared pointer: it outlives the listeners
    int presses = 0;
    std::vector<ScopedListener> listeners;
    for (int i = 0; i < 5; ++i)  // the vector moves them as it grows
        listeners.emplace_back(area, PointerEventType::Press,
                               [&](const PointerEvent&) { ++presses; });
    PointerEvent press;
    press.type = PointerEventType::Press;
    DisplayObject::dispatch(&area, press);
    // A moved-from listener that is destroyed as the vector grows must not take the handler off,
    // and a move must not add a second one; either would give a number other than 5.
    EXPECT_EQ(presses, 5);
    listeners.clear();
    EXPECT_FALSE(area.hasHandlers(PointerEventType::Press));
}

}  // namespace
}  // namespace corvana
