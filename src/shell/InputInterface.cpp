/*
 * Turns pointer events on a row of buttons into indices for the page's listener. A press records
 * which button went down and when; its release picks the short or long index and hands it to
 * ctrlInput, which checks the block and the mask once more before calling out. Mask, button
 * switch, blocking names and gate together decide what is available, and changing one through its
 * method redraws the buttons and drops a press in progress. stopCtrlBlocking is a plain field:
 * setting it counts at the next check, but the buttons look different only after the next redraw.
 */
#include "shell/InputInterface.h"

#include <utility>

#include "platform/EventLoop.h"
#include "platform/Platform.h"
#include "shell/Localization.h"
#include "shell/Log.h"

namespace corvana {

namespace {
TimeMs now() {
    return Platform::current().loop->now();
}
}  // namespace

InputInterface::InputInterface(std::vector<DisplayPtr> buttons, int stickTimeMs)
    : buttons_(std::move(buttons)), stickTimeMs_(stickTimeMs) {
    Log::write("InputInterface->(ctrlBtns, stickTime: " + std::to_string(stickTimeMs_) + ")");
    const int language = Localization::getLanguageID();
    for (int i = 0; i < buttonCount(); ++i) {
        DisplayObject* btn = buttons_[i].get();
        // An empty entry gets no handlers but keeps its place, so the buttons after it keep their
        // indices.
        if (!btn) continue;
        if (DisplayObject* label = btn->child("text_mc")) {
            // Frames count from 1: button 0 shows frame 1, and indexOf takes the 1 off again.
            label->gotoAndStop(i + 1);
            if (DisplayObject* title = label->child("title_text")) title->gotoAndStop(language);
        }
        // The index is read back from the caption's state when touched.
        handlers_.emplace_back(*btn, PointerEventType::Press, [this, btn, i](const PointerEvent&) {
            buttonPress(indexOf(*btn, i));
        });
        handlers_.emplace_back(
            *btn, PointerEventType::Release,
            [this, btn, i](const PointerEvent&) { buttonRelease(indexOf(*btn, i)); });
        handlers_.emplace_back(
            *btn, PointerEventType::RollOut,
            [this, btn, i](const PointerEvent&) { buttonRollOut(indexOf(*btn, i)); });
    }
    // Gives the mask its full size with all flags off, so no index is accepted until a mask is
    // set.
    disableCtrlBtns();
}

// handlers_ is declared last and so destroyed first, while buttons_ still holds the elements its
// callbacks point to.
InputInterface::~InputInterface() = default;

DisplayObject* InputInterface::button(int index) const {
    if (index < 0 || index >= buttonCount()) return nullptr;
    return buttons_[index].get();
}

int InputInterface::indexOf(const DisplayObject& button, int fallback) const {
    const DisplayObject* label = button.child("text_mc");
    // A caption with fewer frames than there are buttons cannot hold a state for each index, so
    // its frame is not used.
    if (label && label->totalFrames() >= buttonCount()) return label->currentFrame() - 1;
    return fallback;  // artwork without captions: its place in the list
}

void InputInterface::setCtrlBtnsEnabled(const std::vector<int>& mask) {
    std::string keys;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        if (i) keys += ";";
        keys += std::to_string(mask[i]);
    }
    Log::write("InputInterface->setCtrlBtnsEnabled(keys = " + keys + ")");
    mask_ = mask;
    // With 10 buttons the mask has 20 flags: 0 to 9 for short presses, 10 to 19 for long ones.
    // Longer masks are cut.
    mask_.resize(2 * buttons_.size(), 0);  // short masks leave the rest off
    updateCtrlBtns();
}

void InputInterface::disableCtrlBtns() {
    Log::write("InputInterface->disableCtrlBtns()");
    mask_.assign(2 * buttons_.size(), 0);
    updateCtrlBtns();
}

void InputInterface::enableButtons() {
    buttonsOn_ = true;
    updateCtrlBtns();
}

// Leaves the mask alone, so enableButtons brings back the same set of buttons.
void InputInterface::disableButtons() {
    buttonsOn_ = false;
    updateCtrlBtns();
}

// Names form a set: blocking twice under one name needs one unblock, while two different names
// must both be removed.
void InputInterface::setCtrlBlocking(const std::string& name, bool block) {
    Log::write("InputInterface->setCtrlBlocking(name = " + name +
               ", block = " + (block ? "true" : "false") + ")");
    if (block)
        blockingNames_.insert(name);
    else
        blockingNames_.erase(name);
    updateCtrlBtns();
}

void InputInterface::clearCtrlBlocking() {
    Log::write("InputInterface->clearCtrlBlocking()");
    blockingNames_.clear();
    updateCtrlBtns();
}

bool InputInterface::isCtrlBlocked() {
    return blocked();
}

bool InputInterface::blocked() {
    Log::write("InputInterface->isCtrlBlocked()");
    // Tested first, so that stopCtrlBlocking lifts the names but not the gate.
    if (gate_ == Gate::Closed) return true;
    return !stopCtrlBlocking && !blockingNames_.empty();
}

void InputInterface::setGate(Gate gate) {
    // Without a change there is no redraw, which would cancel a press in progress.
    if (gate == gate_) return;
    gate_ = gate;
    updateCtrlBtns();
}

bool InputInterface::maskSet(int index) const {
    return index >= 0 && index < static_cast<int>(mask_.size()) && mask_[index] != 0;
}

// Either flag is enough: of 10 buttons, button 3 is available with flag 3 or flag 13 set. The
// caller passes the block in, so a redraw works it out once for the whole row.
bool InputInterface::available(int index, bool isBlocked) const {
    return !isBlocked && buttonsOn_ && (maskSet(index) || maskSet(index + buttonCount()));
}

void InputInterface::showStatus(int index, int state) {
    DisplayObject* btn = button(index);
    if (!btn) return;
    if (DisplayObject* status = btn->child("status_mc")) status->gotoAndStop(state);
}

void InputInterface::updateCtrlBtns() {
    Log::write("InputInterface->updateCtrlBtns()");
    // Any redraw between press and release cancels that press.
    pressedIndex_.reset();
    pressedTime_.reset();
    const bool isBlocked = blocked();
    for (int i = 0; i < buttonCount(); ++i) {
        const bool on = available(i, isBlocked);
        showStatus(i, on ? kStatusAvailable : kStatusOff);
        if (DisplayObject* btn = button(i)) btn->setHandCursor(on);
    }
}

void InputInterface::buttonPress(int index) {
    Log::write("InputInterface->ctrlBtnOnPress(index = " + std::to_string(index) + ")");
    if (!available(index, blocked())) return;
    if (pressedIndex_) {
        // A second finger: neither press produces input.
        pressedTime_.reset();
    } else {
        pressedIndex_ = index;
        pressedTime_ = now();
    }
    showStatus(index, kStatusPressed);
}

void InputInterface::buttonRelease(int index) {
    Log::write("InputInterface->ctrlBtnOnRelease(index = " + std::to_string(index) + ")");
    // Only the button the press went down on can release it.
    const bool pressed = pressedIndex_ == index && pressedTime_.has_value();
    // Copied before the redraw below, which clears both press fields.
    const TimeMs pressedAt = pressed ? *pressedTime_ : 0;
    updateCtrlBtns();
    if (blocked() || !(maskSet(index) || maskSet(index + buttonCount())) || !pressed || !buttonsOn_)
        return;
    // The limit itself is still short: with a stick time of 500, button 3 of 10 gives 3 after 500
    // ms and 13 after 501 ms.
    const bool longPress = now() - pressedAt > stickTimeMs_;
    ctrlInput(longPress ? index + buttonCount() : index);
}

void InputInterface::buttonRollOut(int index) {
    Log::write("InputInterface->ctrlBtnOnRollOut(index = " + std::to_string(index) + ")");
    updateCtrlBtns();
}

// Does not look at buttonsOn_, so input sent here directly still arrives while the buttons are
// switched off. An index outside the mask, negative ones included, is dropped, as is a press whose
// own flag is off although the button's other flag is on.
void InputInterface::ctrlInput(int index) {
    Log::write("InputInterface->ctrlInputListener(index = " + std::to_string(index) + ")");
    if (blocked() || !maskSet(index)) return;
    // A copy runs: the listener may switch pages, and the new page replaces
    // ctrlInputListener while this call is still inside it.
    auto listener = ctrlInputListener;
    if (listener) listener(index);
}

}  // namespace corvana
