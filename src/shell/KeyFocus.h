#pragma once

#include <memory>
#include <vector>

#include "platform/DisplayObject.h"

namespace corvana {

// The keyboard's focus over a page's own touch targets, for pages whose host buttons are
// off (the lobby, the side pages): the arrows move it to the nearest shown target in their
// direction, Return touches the focused one. A gold mark above the focused target shows
// where it is; it is shown only once a key has moved the focus, so touch play looks as
// before.
class KeyFocus {
public:
    enum class Move { Left, Right, Up, Down };

    // The mark is drawn in `layer` (the page's view), over its other children.
    explicit KeyFocus(DisplayObject& layer);
    ~KeyFocus();
    KeyFocus(const KeyFocus&) = delete;
    KeyFocus& operator=(const KeyFocus&) = delete;

    // The targets the focus may rest on now (a page's targets change with its state). The
    // focused target keeps the focus when it is among them, else the first one takes it.
    void setTargets(const std::vector<DisplayObject*>& targets);
    void focus(const DisplayObject& target);
    // The focused target, none while it (or one of its parents) is hidden.
    DisplayObject* focused() const;
    // Moves to the nearest shown target that lies that way; false when none does.
    bool move(Move move);
    // Places the mark over the focused target again (targets shown, hidden or moved).
    void refresh();
    // The keyboard is in use already (the page was opened by a key): the mark shows from
    // the start, so a Return never touches a target the player cannot see.
    void keysInUse();
    const DisplayObject& mark() const { return *mark_; }

private:
    static bool shown(const DisplayObject& target);

    DisplayObject& layer_;
    std::vector<std::weak_ptr<DisplayObject>> targets_;
    std::size_t focused_ = 0;
    bool used_ = false;
    DisplayPtr mark_;
};

}  // namespace corvana
