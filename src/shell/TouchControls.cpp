/*
 * Turns clicks on display elements into control indexes sent to the input interface, keeping a
 * weak reference and a listener id per connection so that clearing or destruction can detach from
 * whatever still exists.
 */
#include "shell/TouchControls.h"

#include "shell/InputInterface.h"

namespace corvana {

TouchControls::TouchControls(InputInterface& input) : input_(input) {}

TouchControls::~TouchControls() {
    clear();
}

void TouchControls::connect(DisplayObject& element, int index, std::function<bool()> when) {
    element.setHandCursor(true);
    InputInterface* input = &input_;
    // The handler keeps the InputInterface as a raw pointer, so that object must outlive the
    // connections.
    const ListenerId id = element.on(PointerEventType::Click,
                                     [input, index, when = std::move(when)](const PointerEvent&) {
                                         if (!when || when()) input->ctrlInput(index);
                                     });
    handlers_.emplace_back(element.weak_from_this(), id);
}

void TouchControls::clear() {
    for (auto& [element, id] : handlers_)
        if (DisplayPtr alive = element.lock()) alive->off(id);
    handlers_.clear();
}

}  // namespace corvana
