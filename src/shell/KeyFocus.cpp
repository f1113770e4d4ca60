#include "shell/KeyFocus.h"

#include <cmath>
#include <limits>

#include "platform/AssetRegistry.h"
#include "platform/Platform.h"

namespace corvana {

namespace {

// A target's box in the layer's coordinates.
struct Box {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    double centreX() const { return (left + right) / 2; }
    double centreY() const { return (top + bottom) / 2; }
};

// How far the mark's tip reaches into the focused target's box.
constexpr double kTipInside = 14;

Box boxIn(const DisplayObject& layer, const DisplayObject& target) {
    const Rect r = target.localBounds();
    double gx = 0, gy = 0;
    Box box;
    target.localToGlobal(r.x, r.y, gx, gy);
    layer.globalToLocal(gx, gy, box.left, box.top);
    target.localToGlobal(r.x + r.width, r.y + r.height, gx, gy);
    layer.globalToLocal(gx, gy, box.right, box.bottom);
    return box;
}

}  // namespace

KeyFocus::KeyFocus(DisplayObject& layer) : layer_(layer) {
    AssetRegistry* assets = Platform::current().assets;
    mark_ = assets ? assets->create("KeyFocusMark", "key_focus_mc")
                   : std::make_shared<DisplayObject>("key_focus_mc");
    mark_->setMouseEnabled(false);
    mark_->setVisible(false);
    layer_.addChild(mark_);
}

KeyFocus::~KeyFocus() {
    mark_->removeFromParent();
}

void KeyFocus::setTargets(const std::vector<DisplayObject*>& targets) {
    const DisplayObject* was =
        focused_ < targets_.size() ? targets_[focused_].lock().get() : nullptr;
    targets_.clear();
    focused_ = 0;
    for (DisplayObject* target : targets) {
        if (!target) continue;
        if (target == was) focused_ = targets_.size();
        targets_.push_back(target->shared());
    }
    refresh();
}

void KeyFocus::focus(const DisplayObject& target) {
    for (std::size_t i = 0; i < targets_.size(); ++i)
        if (targets_[i].lock().get() == &target) focused_ = i;
    refresh();
}

bool KeyFocus::shown(const DisplayObject& target) {
    for (const DisplayObject* at = &target; at; at = at->parent())
        if (!at->visible()) return false;
    return true;
}

DisplayObject* KeyFocus::focused() const {
    if (focused_ >= targets_.size()) return nullptr;
    DisplayObject* target = targets_[focused_].lock().get();
    return target && shown(*target) ? target : nullptr;
}

bool KeyFocus::move(Move move) {
    used_ = true;
    DisplayObject* from = focused();
    if (!from) {
        // Nothing focused (hidden): the first shown target takes the focus.
        for (std::size_t i = 0; i < targets_.size(); ++i) {
            const auto target = targets_[i].lock();
            if (target && shown(*target)) {
                focused_ = i;
                refresh();
                return true;
            }
        }
        return false;
    }
    const Box a = boxIn(layer_, *from);
    const bool across = move == Move::Left || move == Move::Right;
    // A target in line with this one (their boxes overlap across the move) comes first,
    // the nearest ahead; else the nearest within a wide cone ahead, sideways counting
    // double; else the nearest anywhere ahead.
    constexpr double kOutsideCone = 1e9;
    double bestInLine = std::numeric_limits<double>::infinity();
    double bestInCone = std::numeric_limits<double>::infinity();
    std::size_t inLine = focused_;
    std::size_t inCone = focused_;
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        const auto target = targets_[i].lock();
        if (i == focused_ || !target || !shown(*target)) continue;
        const Box b = boxIn(layer_, *target);
        const double dx = b.centreX() - a.centreX();
        const double dy = b.centreY() - a.centreY();
        const double ahead = move == Move::Left    ? -dx
                             : move == Move::Right ? dx
                             : move == Move::Up    ? -dy
                                                   : dy;
        const double aside = across ? dy : dx;
        if (ahead <= 1) continue;
        const bool overlaps =
            across ? b.top < a.bottom && a.top < b.bottom : b.left < a.right && a.left < b.right;
        const double inLineCost = ahead + std::abs(aside) / 1000;  // ties: the straighter
        if (overlaps && inLineCost < bestInLine) {
            bestInLine = inLineCost;
            inLine = i;
        }
        // Outside the cone a target still counts, behind every one inside it.
        const double coneCost =
            std::hypot(ahead, 2 * aside) + (std::abs(aside) <= 2.5 * ahead ? 0 : kOutsideCone);
        if (coneCost < bestInCone) {
            bestInCone = coneCost;
            inCone = i;
        }
    }
    const std::size_t chosen = inLine != focused_ ? inLine : inCone;
    if (chosen == focused_) {
        refresh();
        return false;
    }
    focused_ = chosen;
    refresh();
    return true;
}

void KeyFocus::keysInUse() {
    used_ = true;
    refresh();
}

void KeyFocus::refresh() {
    DisplayObject* target = focused();
    mark_->setVisible(used_ && target != nullptr);
    if (!target) return;
    const Box at = boxIn(layer_, *target);
    const Rect box = mark_->localBounds();
    // The tip reaches into the target, so the mark reads as its own and not as the bottom of
    // whatever stands above it.
    mark_->setPosition(at.centreX() - box.width / 2, at.top - box.height + kTipInside);
    // Over everything the layer shows.
    layer_.addChild(mark_);
}

}  // namespace corvana
