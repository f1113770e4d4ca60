/*
 * Keeps a tree of named elements with position, scale, visibility, frame timelines, text and
 * pointer handlers. Parents own their children through shared pointers, while children hold plain
 * back pointers that the tree methods and the destructor keep in step. Setters and timeline steps
 * bump one shared revision counter when the element is seen on a stage, so a renderer can tell
 * whether the picture may have changed. Coordinates are converted by walking the parent chain, and
 * pointer events climb that same chain from their target.
 */
#include "platform/DisplayObject.h"

#include <algorithm>
#include <cmath>

#include "platform/DebugLog.h"
#include "platform/Stage.h"

namespace corvana {

std::uint64_t DisplayObject::revision_ = 1;
// Numbers frame listeners and pointer handlers alike, across all elements, so an id passed to the
// wrong element or the wrong remove method matches nothing.
ListenerId DisplayObject::nextListenerId_ = 1;

namespace {
// className returns a reference, so the case without a class needs a string that outlives the
// call.
const std::string kNoClass;
}

DisplayObject::DisplayObject(std::string name) : name_(std::move(name)) {}

DisplayObject::DisplayObject(std::string name, std::shared_ptr<const ClassDef> def)
    : name_(std::move(name)), def_(std::move(def)) {}

DisplayObject::~DisplayObject() {
    // A child held by another shared pointer outlives this element and must not keep a dangling
    // parent.
    for (auto& c : children_) c->parent_ = nullptr;
}

const std::string& DisplayObject::className() const {
    return def_ ? def_->name : kNoClass;
}

// ---------------------------------------------------------------- tree

void DisplayObject::addChild(DisplayPtr child) {
    addChildAt(std::move(child), children_.size());
}

void DisplayObject::addChildAt(DisplayPtr child, std::size_t index) {
    // The contains test refuses to put an element below itself, which would make a cycle and leave
    // the parent walks endless.
    if (!child || child.get() == this || child->contains(this)) return;
    if (child->parent_) {
        if (child->parent_ == this) {
            auto it = std::find(children_.begin(), children_.end(), child);
            std::size_t old = static_cast<std::size_t>(it - children_.begin());
            children_.erase(it);
            // The index counts positions before the removal. Moving A in A B C to index 2 leaves B
            // C, so the index drops to 1 and gives B A C: A still lands in front of C.
            if (index > old) --index;
        } else {
            child->parent_->removeChild(child.get());
        }
    }
    index = std::min(index, children_.size());
    child->parent_ = this;
    // The insertion moves the shared pointer away, so the raw pointer is taken first.
    DisplayObject* added = child.get();
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    if (added->shown()) changedIfShown();
}

DisplayPtr DisplayObject::removeChild(DisplayObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const DisplayPtr& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    DisplayPtr kept = *it;
    // Must be asked before parent_ is cleared, since an element without a parent counts as present
    // on any frame.
    const bool wasShown = kept->shown();
    children_.erase(it);
    kept->parent_ = nullptr;
    if (wasShown) changedIfShown();
    return kept;
}

void DisplayObject::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

void DisplayObject::removeAllChildren() {
    // The list is emptied first, then each child is asked whether it was shown while its parent
    // pointer still stands. The revision is bumped at most once for the whole batch.
    auto old = std::move(children_);
    children_.clear();
    bool anyShown = false;
    for (auto& c : old) {
        anyShown |= c->shown();
        c->parent_ = nullptr;
    }
    if (anyShown) changedIfShown();
}

DisplayObject* DisplayObject::childAt(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

DisplayObject* DisplayObject::child(std::string_view name) const {
    DisplayObject* first = nullptr;
    for (const auto& c : children_) {
        if (c->name_ != name) continue;
        if (c->presentOnParentFrame()) return c.get();
        if (!first) first = c.get();
    }
    return first;
}

// Empty steps are skipped, so "a//b" finds the same element as "a/b", and an empty path gives this
// element.
DisplayObject* DisplayObject::find(std::string_view path) const {
    const DisplayObject* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        if (!step.empty()) {
            at = at->child(step);
            if (!at) return nullptr;
        }
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<DisplayObject*>(at);
}

DisplayObject* DisplayObject::findDeep(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (auto* found = c->findDeep(name)) return found;
    }
    return nullptr;
}

// Climbs from other instead of searching downwards, so the cost is the depth of the tree. A null
// other gives false.
bool DisplayObject::contains(const DisplayObject* other) const {
    for (const DisplayObject* at = other; at; at = at->parent_)
        if (at == this) return true;
    return false;
}

DisplayObject* DisplayObject::root() {
    DisplayObject* at = this;
    while (at->parent_) at = at->parent_;
    return at;
}

bool DisplayObject::isOnStage() const {
    const DisplayObject* at = this;
    while (at->parent_) at = at->parent_;
    return dynamic_cast<const Stage*>(at) != nullptr;
}

void DisplayObject::forEach(const std::function<void(DisplayObject&)>& fn) {
    // fn may drop the last outside reference to this element. The child list is copied after fn
    // has run here, so children it adds to this element are visited, and copied ones are visited
    // even if removed meanwhile.
    DisplayPtr self = shared();
    fn(*this);
    auto kids = children_;  // fn may change the tree
    for (auto& c : kids) c->forEach(fn);
}

// ---------------------------------------------------------------- geometry

void DisplayObject::setX(double v) {
    if (x_ != v) {
        x_ = v;
        changedIfShown();
    }
}
void DisplayObject::setY(double v) {
    if (y_ != v) {
        y_ = v;
        changedIfShown();
    }
}
void DisplayObject::setPosition(double x, double y) {
    setX(x);
    setY(y);
}
void DisplayObject::setScale(double v) {
    if (scale_ != v) {
        scale_ = v;
        changedIfShown();
    }
}
// changedIfShown would miss a hide, because the element no longer counts as shown afterwards. The
// test therefore leaves out visible_ and looks at presence and the ancestors.
void DisplayObject::setVisible(bool v) {
    if (visible_ != v) {
        visible_ = v;
        // Showing or hiding is seen exactly when the element is present and
        // everything above it is shown on a stage.
        const bool seen = parent_ ? presentOnParentFrame() && parent_->seenOnStage()
                                  : dynamic_cast<const Stage*>(this) != nullptr;
        if (seen) touchRevision();
    }
}

bool DisplayObject::seenOnStage() const {
    for (const DisplayObject* at = this;; at = at->parent_) {
        if (!at->shown()) return false;
        if (!at->parent_) return dynamic_cast<const Stage*>(at) != nullptr;
    }
}

void DisplayObject::changedIfShown() const {
    if (seenOnStage()) touchRevision();
}

// A declaration for frames 3 to 5 is present on both ends. lastFrame 0 means no end, and an
// element without a declaration or a parent is present.
bool DisplayObject::presentOnParentFrame() const {
    if (!childDef_ || !parent_) return true;
    int f = parent_->frame_;
    if (f < childDef_->firstFrame) return false;
    return childDef_->lastFrame == 0 || f <= childDef_->lastFrame;
}

bool DisplayObject::shown() const {
    return visible_ && presentOnParentFrame();
}

bool DisplayObject::shownOnStage() const {
    for (const DisplayObject* at = this; at; at = at->parent_)
        if (!at->shown()) return false;
    return true;
}

// A text style takes precedence over the class for the box size.
double DisplayObject::boxWidth() const {
    if (textStyle_) return textStyle_->boxWidth;
    return def_ ? def_->width : 0;
}
double DisplayObject::boxHeight() const {
    if (textStyle_) return textStyle_->boxHeight;
    return def_ ? def_->height : 0;
}

Rect DisplayObject::localBounds() const {
    double x0 = 0, y0 = 0, x1 = boxWidth(), y1 = boxHeight();
    bool any = x1 > 0 && y1 > 0;
    // Without an own box, the first shown child with an area sets the extents, so the origin is
    // not drawn into the bounds. With a 100 wide box and a child starting at -10, the width is
    // 110.
    if (!any) x1 = y1 = 0;
    for (const auto& c : children_) {
        if (!c->shown()) continue;
        Rect r = c->bounds();
        if (r.empty()) continue;
        if (!any) {
            x0 = r.x;
            y0 = r.y;
            x1 = r.x + r.width;
            y1 = r.y + r.height;
            any = true;
        } else {
            x0 = std::min(x0, r.x);
            y0 = std::min(y0, r.y);
            x1 = std::max(x1, r.x + r.width);
            y1 = std::max(y1, r.y + r.height);
        }
    }
    return any ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
}

Rect DisplayObject::bounds() const {
    Rect r = localBounds();
    return Rect{x_ + r.x * scale_, y_ + r.y * scale_, r.width * scale_, r.height * scale_};
}

// Applies the innermost transform first. Point 5 in an element at x 10, scale 2, under a parent at
// 100, scale 3, gives 20 and then 160.
void DisplayObject::localToGlobal(double lx, double ly, double& gx, double& gy) const {
    gx = lx;
    gy = ly;
    for (const DisplayObject* at = this; at; at = at->parent_) {
        gx = at->x_ + gx * at->scale_;
        gy = at->y_ + gy * at->scale_;
    }
}

// Undoes localToGlobal, so it must start at the topmost element: 160 gives 20 and then 5. A scale
// of 0 has no inverse and is treated as 1 to avoid dividing by zero.
void DisplayObject::globalToLocal(double gx, double gy, double& lx, double& ly) const {
    std::vector<const DisplayObject*> chain;
    for (const DisplayObject* at = this; at; at = at->parent_) chain.push_back(at);
    lx = gx;
    ly = gy;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        double s = (*it)->scale_ != 0 ? (*it)->scale_ : 1;
        lx = (lx - (*it)->x_) / s;
        ly = (ly - (*it)->y_) / s;
    }
}

// ---------------------------------------------------------------- timeline

int DisplayObject::totalFrames() const {
    return def_ ? std::max<int>(1, static_cast<int>(def_->frames.size())) : 1;
}

// The last label at or before the frame wins, so labels must be stored in ascending frame order.
// sequenceBounds relies on the same order when it stops at the first later label.
std::string DisplayObject::currentLabel() const {
    if (!def_) return {};
    std::string label;
    for (const auto& l : def_->labels)
        if (l.frame <= frame_) label = l.name;
    return label;
}

int DisplayObject::frameOfLabel(std::string_view label) const {
    if (!def_) return 0;
    for (const auto& l : def_->labels)
        if (l.name == label) return l.frame;
    return 0;
}

// With 10 frames and labels at 1 and 5, frame 3 gives 1 to 4 and frame 7 gives 5 to 10. Frames
// ahead of the first label form a sequence from frame 1 that takes the class's own loop flag.
void DisplayObject::sequenceBounds(int frame, int& first, int& last, bool& loop) const {
    first = 1;
    last = totalFrames();
    loop = def_ ? def_->loop : false;
    if (!def_) return;
    for (const auto& l : def_->labels) {
        if (l.frame <= frame) {
            first = l.frame;
            loop = l.loop;
        } else {
            last = std::min(last, l.frame - 1);
            break;
        }
    }
}

// Starting or stopping a timeline changes nothing on the screen by itself;
// the frames it then shows do.
void DisplayObject::play() {
    playing_ = true;
}

void DisplayObject::stop() {
    playing_ = false;
}

void DisplayObject::gotoAndStop(int frame) {
    frame = std::clamp(frame, 1, totalFrames());
    playing_ = false;
    if (frame != frame_) {
        frame_ = frame;
        // Motion must be applied before the revision check, so the children already stand where
        // the new frame puts them.
        applyFrameContent();
        changedIfShown();
    }
}

void DisplayObject::gotoAndStop(std::string_view label) {
    int f = frameOfLabel(label);
    if (f == 0) {
        debug::line("DisplayObject->gotoAndStop: no label \"" + std::string(label) + "\" in " +
                    className() + " " + name_);
        return;
    }
    gotoAndStop(f);
}

void DisplayObject::gotoAndPlay(int frame) {
    gotoAndStop(frame);
    // Set last, because gotoAndStop clears it.
    playing_ = true;
}

void DisplayObject::gotoAndPlay(std::string_view label) {
    int f = frameOfLabel(label);
    if (f == 0) {
        debug::line("DisplayObject->gotoAndPlay: no label \"" + std::string(label) + "\" in " +
                    className() + " " + name_);
        return;
    }
    gotoAndPlay(f);
}

void DisplayObject::advanceFrame() {
    if (!playing_) return;
    int first, last;
    bool loop;
    sequenceBounds(frame_, first, last, loop);
    // Reached by a loop that must wrap, or by play() called on a sequence's last frame. In a plain
    // run from 5 to 8, the step from 7 to 8 already stops playback at the end of this method.
    if (frame_ >= last) {
        if (!loop) {
            playing_ = false;
            return;
        }
        if (first == frame_) return;  // a one-frame loop shows no change
        frame_ = first;
    } else {
        ++frame_;
    }
    applyFrameContent();
    changedIfShown();
    if (!loop && frame_ >= last) playing_ = false;  // stops on the sequence's last frame
}

// Places children that have motion keys by interpolating between the keys around the current
// frame. With x 0 at frame 1 and x 100 at frame 11, frame 6 gives t 0.5 and x 50. Keys must ascend
// by frame. The result overwrites positions and scales set by hand on such children.
void DisplayObject::applyFrameContent() {
    for (auto& c : children_) {
        const ChildDef* cd = c->childDef_;
        if (!cd || cd->motion.empty()) continue;
        const auto& keys = cd->motion;
        const MotionKey* a = &keys.front();
        const MotionKey* b = &keys.front();
        for (const auto& k : keys) {
            if (k.frame <= frame_) a = &k;
            if (k.frame >= frame_) {
                b = &k;
                break;
            }
            b = &k;
        }
        // On a key, before the first one or after the last, both ends are the same key, so t is 0
        // and the division is skipped.
        double t =
            (b->frame == a->frame) ? 0.0 : double(frame_ - a->frame) / double(b->frame - a->frame);
        t = std::clamp(t, 0.0, 1.0);
        // Written directly rather than through the setters, so the caller decides on a single
        // revision bump for the whole frame.
        c->x_ = a->x + (b->x - a->x) * t;
        c->y_ = a->y + (b->y - a->y) * t;
        c->scale_ = a->scale + (b->scale - a->scale) * t;
    }
}

ListenerId DisplayObject::addFrameListener(std::function<void()> fn) {
    ListenerId id = nextListenerId_++;
    frameListeners_.push_back({id, std::make_shared<std::function<void()>>(std::move(fn))});
    return id;
}

void DisplayObject::removeFrameListener(ListenerId id) {
    std::erase_if(frameListeners_, [id](const FrameListener& l) { return l.id == id; });
}

void DisplayObject::removeFrameListeners() {
    frameListeners_.clear();
}

bool DisplayObject::hasFrameListeners() const {
    return !frameListeners_.empty();
}

// ---------------------------------------------------------------- text

void DisplayObject::makeTextField(const TextStyle& style) {
    textStyle_ = std::make_unique<TextStyle>(style);
    changedIfShown();
}

void DisplayObject::setText(std::string text) {
    if (text_ != text) {
        text_ = std::move(text);
        changedIfShown();
    }
}

// ---------------------------------------------------------------- pointer

ListenerId DisplayObject::on(PointerEventType type, std::function<void(const PointerEvent&)> fn) {
    ListenerId id = nextListenerId_++;
    // The shared pointer lets deliver hold a function that is removed while it runs, and serves as
    // the handler's identity there.
    handlers_.push_back(
        {id, type, std::make_shared<std::function<void(const PointerEvent&)>>(std::move(fn))});
    return id;
}

void DisplayObject::off(ListenerId id) {
    std::erase_if(handlers_, [id](const Handler& h) { return h.id == id; });
}

void DisplayObject::offAll(PointerEventType type) {
    std::erase_if(handlers_, [type](const Handler& h) { return h.type == type; });
}

bool DisplayObject::hasHandlers(PointerEventType type) const {
    return std::any_of(handlers_.begin(), handlers_.end(),
                       [type](const Handler& h) { return h.type == type; });
}

void DisplayObject::setHandCursor(bool v) {
    handCursor_ = v;
}

DisplayObject* DisplayObject::hitTest(double lx, double ly) {
    // Cuts off the whole subtree, so children of a hidden or disabled element are not hit either.
    if (!mouseEnabled_ || !shown()) return nullptr;
    // Later children lie on top, so the search runs backwards. Children are tried before the own
    // box and may be hit outside it.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        DisplayObject* c = it->get();
        double s = c->scale_ != 0 ? c->scale_ : 1;
        if (auto* hit = c->hitTest((lx - c->x_) / s, (ly - c->y_) / s)) return hit;
    }
    bool ownArea = textStyle_ ? false : (def_ && def_->hitArea);
    if (ownArea && Rect{0, 0, boxWidth(), boxHeight()}.contains(lx, ly)) return this;
    return nullptr;
}

void DisplayObject::deliver(PointerEvent event) {
    DisplayPtr keep = shared();  // a handler may remove this element
    // The event is a copy, so the local coordinates set for this element do not reach the caller's
    // event.
    event.currentTarget = this;
    globalToLocal(event.stageX, event.stageY, event.localX, event.localY);
    // Handlers are copied first because they may add or remove handlers while running. One added
    // during the event waits for the next event.
    std::vector<std::shared_ptr<std::function<void(const PointerEvent&)>>> fns;
    for (const auto& h : handlers_)
        if (h.type == event.type) fns.push_back(h.fn);
    for (auto& fn : fns) {
        // Skip handlers removed by an earlier handler of this same event.
        bool live = std::any_of(handlers_.begin(), handlers_.end(),
                                [&](const Handler& h) { return h.fn == fn; });
        if (live) (*fn)(event);
    }
}

void DisplayObject::dispatch(DisplayObject* target, PointerEvent event) {
    if (!target) return;
    event.target = target;
    // Keep the whole chain alive: a handler may take any of it out of the tree.
    std::vector<std::pair<DisplayObject*, DisplayPtr>> chain;
    // The chain is fixed before the first handler runs, so the ancestors get the event even if a
    // handler detaches the target. The raw pointer is stored beside the shared one because
    // shared() is empty for an element on the stack.
    for (DisplayObject* at = target; at; at = at->parent_) chain.emplace_back(at, at->shared());
    for (auto& [el, keep] : chain) el->deliver(event);
}

}  // namespace corvana
