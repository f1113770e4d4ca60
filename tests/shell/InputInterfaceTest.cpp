/*
 * Drives ten control buttons by press, release, roll-out and direct index calls, then compares the
 * indices that reach the listener and the frames the buttons show with what the current state
 * allows. Input passes a 20-entry mask, a set of blocking names with an override, and a gate.
 * Presses also depend on a switch for the physical buttons. The fixture's listener appends each
 * index that gets through to received, so order and count can both be checked. Time moves only
 * when a test advances the loop, which makes press lengths exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/InputInterface.h"
#include "support/TestPlatform.h"

namespace corvana::test {
namespace {

// Entry i stands for a short press of button i and entry i + 10 for a long press of the same
// button, so {7, 17} allows both on button 7. Indices must lie in 0 to 19, since operator[] does
// not check them.
std::vector<int> maskOf(std::initializer_list<int> indices) {
    std::vector<int> mask(20, 0);
    for (int i : indices) mask[i] = 1;
    return mask;
}

// Ten real control buttons, not on the stage: presses go straight to the
// handlers (the stage path is covered with the host).
class InputInterfaceTest : public PlatformFixture {
protected:
    // The device language is set before the interface is built, so that the captions come up in
    // German.
    void SetUp() override {
        PlatformFixture::SetUp();
        device.language = "de";
        std::vector<DisplayPtr> buttons;
        for (int i = 0; i < 10; ++i) buttons.push_back(assets->create("MainCtrlBtn"));
        // The second argument is the longest hold, in milliseconds, that still counts as a short
        // press.
        input = std::make_unique<InputInterface>(buttons, 1000);
        input->ctrlInputListener = [this](int index) { received.push_back(index); };
    }
    void TearDown() override {
        // The interface goes first because its buttons were created from the platform's assets.
        input.reset();
        PlatformFixture::TearDown();
    }
    // The kStatus constants are compared directly with the frame of the status_mc child, so the
    // frame is the visible state of a button.
    int status(int i) const { return input->button(i)->child("status_mc")->currentFrame(); }
    std::vector<int> statuses() const {
        std::vector<int> out;
        for (int i = 0; i < 10; ++i) out.push_back(status(i));
        return out;
    }
    // The listener has already run when this returns, so a test can check received straight after
    // it.
    void hold(int i, TimeMs ms) {
        input->buttonPress(i);
        loop.advance(ms);
        input->buttonRelease(i);
    }

    std::unique_ptr<InputInterface> input;
    std::vector<int> received;
};

TEST_F(InputInterfaceTest, StartsWithCaptionsInTheLanguageAndEveryButtonOff) {
    for (int i = 0; i < 10; ++i) {
        DisplayObject* label = input->button(i)->child("text_mc");
        ASSERT_NE(label, nullptr);
        // Caption frames count from 1 and button indices from 0, so button 0 stands on frame 1 and
        // button 9 on frame 10.
        EXPECT_EQ(label->currentFrame(), i + 1);
        ASSERT_NE(label->child("title_text"), nullptr);
        EXPECT_EQ(label->child("title_text")->currentFrame(), 3);  // German
        EXPECT_EQ(status(i), InputInterface::kStatusOff);
        EXPECT_FALSE(input->button(i)->handCursor());
    }
    EXPECT_EQ(input->mask(), std::vector<int>(20, 0));
    // With an all-zero mask both ways in are tried, the physical press and the direct call, and
    // neither reaches the listener.
    hold(7, 10);
    input->ctrlInput(7);
    EXPECT_TRUE(received.empty());
}

TEST_F(InputInterfaceTest, AvailableButtonsAreLitWithTheHandAndPressedShowsState3) {
    input->setCtrlBtnsEnabled(maskOf({0, 17}));  // button 7 through its long entry
    std::vector<int> expected(10, InputInterface::kStatusOff);
    expected[0] = expected[7] = InputInterface::kStatusAvailable;
    EXPECT_EQ(statuses(), expected);
    EXPECT_TRUE(input->button(7)->handCursor());
    EXPECT_FALSE(input->button(8)->handCursor());
    input->buttonPress(7);
    EXPECT_EQ(status(7), InputInterface::kStatusPressed);
    input->buttonPress(8);  // not available: nothing changes
    EXPECT_EQ(status(8), InputInterface::kStatusOff);
    // This release comes after 0 ms, a short press, while only the long entry is on. It gives no
    // index, but the button still goes back to its lit frame.
    input->buttonRelease(7);
    EXPECT_EQ(status(7), InputInterface::kStatusAvailable);
}

// A hold must exceed 1000 ms to be long: 1000 gives 7 and 1001 gives 17. If the entry for that
// length is off, nothing is sent; there is no falling back to the other entry.
TEST_F(InputInterfaceTest, ThePressLengthDecidesBetweenShortAndLongEntries) {
    const struct {
        std::vector<int> mask;
        TimeMs held;
        std::vector<int> expected;
    } cases[] = {
        {maskOf({7, 17}), 1000, {7}},  // exactly the stick time is short
        {maskOf({7, 17}), 1001, {17}}, {maskOf({7, 17}), 0, {7}},
        {maskOf({7}), 1001, {}},   // long press with only the short entry
        {maskOf({17}), 1000, {}},  // short press with only the long entry
        {maskOf({17}), 5000, {17}},
    };
    for (const auto& c : cases) {
        received.clear();
        input->setCtrlBtnsEnabled(c.mask);
        hold(7, c.held);
        EXPECT_EQ(received, c.expected) << "held " << c.held;
    }
}

TEST_F(InputInterfaceTest, TwoFingersRollOutAndRedrawsCancelThePress) {
    input->setCtrlBtnsEnabled(maskOf({2, 3, 4}));
    // Two buttons at once: neither release gives input.
    input->buttonPress(2);
    // The second press spoils the first one as well, so the order of the releases does not matter.
    input->buttonPress(3);
    input->buttonRelease(3);
    input->buttonRelease(2);
    EXPECT_TRUE(received.empty());
    // Rolling off the button forgets the press.
    input->buttonPress(4);
    input->buttonRollOut(4);
    input->buttonRelease(4);
    EXPECT_TRUE(received.empty());
    // A page changing a block while the button is held cancels it too.
    input->buttonPress(4);
    // "Anim" was not in the set, so removing it blocks nothing. The redraw that comes with the
    // call is enough to drop the press.
    input->setCtrlBlocking("Anim", false);
    input->buttonRelease(4);
    EXPECT_TRUE(received.empty());
    // A release over another button than the pressed one gives nothing.
    input->buttonPress(2);
    input->buttonRelease(3);
    EXPECT_TRUE(received.empty());
    // A plain press still works afterwards, so the cancelled ones left no state behind.
    hold(4, 10);
    EXPECT_EQ(received, std::vector<int>{4});
}

TEST_F(InputInterfaceTest, BlockingNamesFormASetAndStopCtrlBlockingOverridesThem) {
    input->setCtrlBtnsEnabled(maskOf({1, 5}));
    input->setCtrlBlocking("Spin", true);
    input->setCtrlBlocking("Spin", true);
    input->setCtrlBlocking("Win", true);
    EXPECT_TRUE(input->isCtrlBlocked());
    EXPECT_EQ(statuses(), std::vector<int>(10, InputInterface::kStatusOff));
    hold(1, 10);
    input->ctrlInput(5);
    EXPECT_TRUE(received.empty());

    // The names stay in the set while this is true; they are merely ignored, and count again once
    // it is false.
    input->stopCtrlBlocking = true;  // autoplay: the same buttons work
    EXPECT_FALSE(input->isCtrlBlocked());
    // This works before the redraw because the block is evaluated at the call and not read from
    // the button's frame.
    input->ctrlInput(5);
    input->enableButtons();  // any redraw shows the buttons again
    EXPECT_EQ(status(1), InputInterface::kStatusAvailable);
    hold(1, 10);
    EXPECT_EQ(received, (std::vector<int>{5, 1}));

    input->stopCtrlBlocking = false;
    input->setCtrlBlocking("Win", false);
    input->setCtrlBlocking("Spin", false);  // once is enough: not a count
    EXPECT_FALSE(input->isCtrlBlocked());
    input->ctrlInput(1);
    EXPECT_EQ(received.back(), 1);
    // Two indices came through under the override and one after the names were removed.
    EXPECT_EQ(received.size(), 3u);

    input->setCtrlBlocking("A", true);
    input->clearCtrlBlocking();
    EXPECT_TRUE(input->blockingNames().empty());
    EXPECT_EQ(status(5), InputInterface::kStatusAvailable);
}

// The gate is separate from the blocking names: stopCtrlBlocking does not override it and
// clearCtrlBlocking does not open it.
TEST_F(InputInterfaceTest, AClosedGateStopsEverythingEvenDuringAutoplay) {
    input->setCtrlBtnsEnabled(maskOf({1, 7, 17}));
    input->stopCtrlBlocking = true;
    input->setGate(InputInterface::Gate::Closed);
    EXPECT_TRUE(input->isCtrlBlocked());
    EXPECT_EQ(statuses(), std::vector<int>(10, InputInterface::kStatusOff));
    hold(1, 10);
    hold(7, 1500);
    input->ctrlInput(7);
    input->clearCtrlBlocking();  // an unload leaves the host's gate alone
    input->ctrlInput(1);
    EXPECT_TRUE(received.empty());

    // Opening the gate redraws by itself, and the mask set before closing is still in force.
    input->setGate(InputInterface::Gate::Open);
    EXPECT_EQ(status(7), InputInterface::kStatusAvailable);
    hold(7, 10);
    EXPECT_EQ(received, (std::vector<int>{7}));
}

TEST_F(InputInterfaceTest, CtrlInputChecksTheMaskButNotTheButtonSwitch) {
    input->setCtrlBtnsEnabled(maskOf({3, 18}));
    input->disableButtons();
    EXPECT_EQ(statuses(), std::vector<int>(10, InputInterface::kStatusOff));
    hold(3, 10);  // the physical button is dark
    EXPECT_TRUE(received.empty());
    // Entries 3 and 18 are on and pass unchanged. Entries 4 and 8 are off, and 20, 25 and -1 lie
    // outside the mask and must be dropped without an access past its ends.
    for (int index : {3, 18, 4, 8, 20, 25, -1}) input->ctrlInput(index);
    EXPECT_EQ(received, (std::vector<int>{3, 18}));
    input->enableButtons();
    EXPECT_EQ(status(3), InputInterface::kStatusAvailable);
    EXPECT_EQ(status(8), InputInterface::kStatusAvailable);  // via its long entry 18
    input->disableCtrlBtns();
    EXPECT_EQ(input->mask(), std::vector<int>(20, 0));
    input->ctrlInput(3);
    EXPECT_EQ(received.size(), 2u);
}

TEST_F(InputInterfaceTest, AnyNonZeroEntryCountsAndShortMasksLeaveTheRestOff) {
    // The four given entries are filled up to 20 with entries that are off, so index 19 is a valid
    // position but gives nothing.
    input->setCtrlBtnsEnabled({0, 0, -1, 2});
    input->ctrlInput(2);
    input->ctrlInput(3);
    input->ctrlInput(19);
    EXPECT_EQ(received, (std::vector<int>{2, 3}));
    EXPECT_EQ(input->mask().size(), 20u);
}

// The index is the caption frame minus 1, so frame 7 means 6. Only entry 6 is on, so receiving 6
// from button 0 shows that the position in the button list is not used.
TEST_F(InputInterfaceTest, TheIndexIsReadBackFromTheCaptionState) {
    input->setCtrlBtnsEnabled(maskOf({6}));
    input->button(0)->child("text_mc")->gotoAndStop(7);  // button 0 now says index 6
    // The handlers attached to the element read the state.
    PointerEvent e;
    e.type = PointerEventType::Press;
    input->button(0)->deliver(e);
    e.type = PointerEventType::Release;
    input->button(0)->deliver(e);
    EXPECT_EQ(received, std::vector<int>{6});
}

TEST_F(InputInterfaceTest, ItsTraceLinesAreAllFiltered) {
    // Drops what the set-up wrote, so only the calls below count.
    debugLines.clear();
    input->setCtrlBtnsEnabled(maskOf({1}));
    hold(1, 10);
    input->setCtrlBlocking("x", true);
    input->clearCtrlBlocking();
    EXPECT_TRUE(debugLines.empty());
    // The index arrived, so the silence is not due to the calls having done nothing.
    EXPECT_EQ(received, std::vector<int>{1});
}

}  // namespace
}  // namespace corvana::test
