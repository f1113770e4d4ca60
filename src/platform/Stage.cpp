/*
 * Runs the root of the display tree: frame ticks from the loop and pointer input from outside.
 * attach() makes the loop call tick(), which advances playing elements and then calls frame
 * listeners. The pointer methods first bring the hover chain up to date, then hit-test and
 * dispatch, with down_ carrying the pressed element from pointerDown() to pointerUp(). Listeners
 * may change the tree at any point, so elements are held by shared pointers while events go out.
 */
#include "platform/Stage.h"

#include <algorithm>

#include "platform/EventLoop.h"

namespace corvana {

Stage::Stage(double width, double height)
    : DisplayObject("stage"), width_(width), height_(height) {}

Stage::~Stage() {
    // The frame handler captures this stage, so it must not stay in the loop. The loop has to
    // outlive the stage for this call.
    if (loop_) loop_->setFrameHandler(nullptr);
}

void Stage::resize(double width, double height) {
    // An unchanged size neither touches the revision nor calls onResize.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    touchRevision();
    if (onResize) onResize(width, height);
}

void Stage::attach(EventLoop& loop) {
    loop_ = &loop;
    loop.setFrameHandler([this] { tick(); });
}

void Stage::tick() {
    ++frames_;
    using Entry = std::pair<DisplayObject*, DisplayPtr>;  // the element and a keep-alive
    // Both lists are gathered before anything runs, since a listener may change the tree during
    // the walk. All playing elements advance before the first listener is called.
    std::vector<Entry> playing;
    std::vector<Entry> listening;
    forEach([&](DisplayObject& el) {
        if (el.isPlaying()) playing.emplace_back(&el, el.shared());
        if (el.hasFrameListeners()) listening.emplace_back(&el, el.shared());
    });
    for (auto& [el, keep] : playing) el->advanceFrame();
    for (auto& [el, keep] : listening) {
        // Copy: a listener may remove itself or others.
        auto listeners = el->frameListeners_;
        for (auto& l : listeners) {
            if (!el->isOnStage()) break;
            // The copy may hold a listener that an earlier one has just removed; looking its id up
            // in the current list skips it. One added meanwhile waits for the next tick.
            bool live = std::any_of(el->frameListeners_.begin(), el->frameListeners_.end(),
                                    [&](const auto& x) { return x.id == l.id; });
            if (live) EventLoop::invokeGuarded(*l.fn, "frame listener");
        }
    }
}

std::vector<DisplayPtr> Stage::hoverChain(double x, double y) {
    std::vector<DisplayPtr> chain;
    DisplayObject* hit = hitTest(x, y);
    // The chain runs from the hit element up to, but without, the stage itself.
    for (DisplayObject* at = hit; at && at != this; at = at->parent())
        chain.push_back(at->shared());
    return chain;
}

void Stage::updateHover(double x, double y, bool outside) {
    std::vector<DisplayPtr> now;
    if (!outside) now = hoverChain(x, y);
    std::vector<DisplayPtr> old;
    for (auto& w : hover_)
        if (auto p = w.lock()) old.push_back(p);
    // The new chain is stored before any event goes out, so a listener that asks about the hover
    // sees the new state.
    hover_.clear();
    for (auto& p : now) hover_.push_back(p);
    for (auto& el : old) {
        // Elements in both chains get nothing: moving from a button's label to its background
        // leaves the label but not the button.
        if (std::find(now.begin(), now.end(), el) != now.end()) continue;
        PointerEvent ev;
        ev.stageX = x;
        ev.stageY = y;
        ev.target = el.get();
        ev.type = PointerEventType::RollOut;
        el->deliver(ev);
        ev.type = PointerEventType::Leave;
        el->deliver(ev);
    }
}

void Stage::pointerDown(double x, double y) {
    lastX_ = x;
    lastY_ = y;
    updateHover(x, y, false);
    // Hit-tested after the hover update, whose listeners may have moved or removed elements.
    DisplayObject* hit = hitTest(x, y);
    down_ = hit ? hit->shared() : nullptr;
    PointerEvent ev;
    ev.type = PointerEventType::Press;
    ev.stageX = x;
    ev.stageY = y;
    if (hit) dispatch(hit, ev);
}

void Stage::pointerMove(double x, double y) {
    lastX_ = x;
    lastY_ = y;
    updateHover(x, y, false);
}

void Stage::pointerUp(double x, double y) {
    lastX_ = x;
    lastY_ = y;
    updateHover(x, y, false);
    DisplayObject* hit = hitTest(x, y);
    // Taken out before dispatching, so each press can lead to one click at most.
    DisplayPtr down = std::move(down_);
    down_ = nullptr;
    PointerEvent ev;
    ev.stageX = x;
    ev.stageY = y;
    if (hit) {
        DisplayPtr keep = hit->shared();
        ev.type = PointerEventType::Release;
        dispatch(hit, ev);
        // The release listeners may have taken either element off the stage, in which case no
        // click follows.
        if (down && hit->isOnStage() && down->isOnStage()) {
            // The click goes to the nearest element, from the pressed one upwards, that contains
            // the released one. Press on a button's label and release on its background, and the
            // button is clicked; if just the stage holds both, there is no click.
            DisplayObject* common = down.get();
            while (common && !common->contains(hit)) common = common->parent();
            if (common && common != this) {
                ev.type = PointerEventType::Click;
                dispatch(common, ev);
            }
        }
    }
}

void Stage::pointerLeftWindow() {
    updateHover(lastX_, lastY_, true);
    // Forgetting the press means a release after the pointer comes back makes no click.
    down_ = nullptr;
}

bool Stage::handCursorWanted() const {
    for (auto& w : hover_) {
        auto p = w.lock();
        // The chain is as old as the last pointer event, so an element may have been hidden or
        // destroyed since.
        if (p && p->handCursor() && p->shownOnStage()) return true;
    }
    return false;
}

}  // namespace corvana
