#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ArtDef.h"

namespace corvana {

class DisplayObject;
using DisplayPtr = std::shared_ptr<DisplayObject>;
using ListenerId = std::uint64_t;

enum class PointerEventType { Press, Release, Click, Leave, RollOut };

struct PointerEvent {
    PointerEventType type = PointerEventType::Press;
    double stageX = 0;
    double stageY = 0;
    double localX = 0;  // in the coordinates of the element whose handler runs
    double localY = 0;
    DisplayObject* target = nullptr;         // innermost element the event happened on
    DisplayObject* currentTarget = nullptr;  // element whose handler runs
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(double px, double py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
};

// An element of the display tree, like an animator's display list entry:
// a name, children, position, uniform scale, visibility, a timeline of
// numbered frames (1 based) with labels, a text for text fields, and pointer
// handlers. Plain data: it draws nothing itself.
//
// Timeline: play() advances one frame per display frame. A sequence runs from
// a label (or frame 1) to the frame before the next label (or the last frame);
// at its end playback stops there, or wraps to the sequence's first frame when
// the artwork marks it as a loop.
//
// Frame listeners run on every displayed frame while the element is on the
// stage, after the timelines have advanced. They may remove themselves or
// other listeners, and may remove elements from the tree.
//
// Pointer events are dispatched to the innermost element under the pointer
// first and then to each ancestor in turn (innermost first).
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    explicit DisplayObject(std::string name = {});
    DisplayObject(std::string name, std::shared_ptr<const ClassDef> def);
    virtual ~DisplayObject();

    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    // --- identity
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& className() const;
    const ClassDef* classDef() const { return def_.get(); }

    // --- tree
    void addChild(DisplayPtr child);  // on top; moves it from its old parent
    void addChildAt(DisplayPtr child, std::size_t index);
    // Returns the removed child, or nullptr when it is not a child of this.
    DisplayPtr removeChild(DisplayObject* child);
    void removeFromParent();
    void removeAllChildren();
    DisplayObject* parent() const { return parent_; }
    const std::vector<DisplayPtr>& children() const { return children_; }
    std::size_t numChildren() const { return children_.size(); }
    DisplayObject* childAt(std::size_t index) const;
    // Direct child with that name: the first one present on the current frame,
    // else the first one at all; nullptr when none has the name. (A class may
    // declare one instance name on several frames, each a different child.)
    DisplayObject* child(std::string_view name) const;
    // "a/b/c": child a, its child b, its child c. nullptr when any step is missing.
    DisplayObject* find(std::string_view path) const;
    // First element of that name anywhere below (depth first, in child order).
    DisplayObject* findDeep(std::string_view name) const;
    // A shared pointer to this element, or an empty one for an element not
    // owned by a shared pointer (a stage on the stack).
    DisplayPtr shared() { return weak_from_this().lock(); }
    bool contains(const DisplayObject* other) const;  // other is this or below it
    DisplayObject* root();
    bool isOnStage() const;  // reached from a Stage

    // --- geometry (in the parent's coordinates)
    double x() const { return x_; }
    double y() const { return y_; }
    double scale() const { return scale_; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y);
    void setScale(double v);
    bool visible() const { return visible_; }
    void setVisible(bool v);
    // Whether its frames' own captions are drawn with their pictures. A small
    // copy of an element (a symbol on a recall screen's reels, named in words
    // beside it) shows the pictures alone rather than captions nobody can read.
    enum class Captions { Drawn, Left };
    Captions captions() const { return captions_; }
    void setCaptions(Captions c) {
        if (captions_ != c) {
            captions_ = c;
            touchRevision();
        }
    }
    // Visible and present on its parent's current frame.
    bool shown() const;
    // Shown, and so are all its ancestors.
    bool shownOnStage() const;
    // Shown with all its ancestors, the topmost of which is a Stage: what the
    // screen shows.
    bool seenOnStage() const;
    // The artwork's box size, unscaled (0 for an element without a class).
    double boxWidth() const;
    double boxHeight() const;
    // Own box united with the shown children's bounds, in own coordinates.
    Rect localBounds() const;
    // localBounds() in the parent's coordinates (position and scale applied).
    Rect bounds() const;
    double width() const { return bounds().width; }
    double height() const { return bounds().height; }
    void localToGlobal(double lx, double ly, double& gx, double& gy) const;
    void globalToLocal(double gx, double gy, double& lx, double& ly) const;

    // --- timeline
    int totalFrames() const;
    int currentFrame() const { return frame_; }
    std::string currentLabel() const;  // label of the sequence holding the frame, or ""
    int frameOfLabel(std::string_view label) const;  // 0 when unknown
    bool isPlaying() const { return playing_; }
    void play();
    void stop();
    void gotoAndStop(int frame);
    void gotoAndStop(std::string_view label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(std::string_view label);
    // Called by the stage once per displayed frame.
    void advanceFrame();

    ListenerId addFrameListener(std::function<void()> fn);
    void removeFrameListener(ListenerId id);
    void removeFrameListeners();
    bool hasFrameListeners() const;

    // --- text fields
    bool isTextField() const { return textStyle_ != nullptr; }
    const TextStyle* textStyle() const { return textStyle_.get(); }
    void makeTextField(const TextStyle& style);
    const std::string& text() const { return text_; }
    void setText(std::string text);

    // --- pointer
    ListenerId on(PointerEventType type, std::function<void(const PointerEvent&)> fn);
    void off(ListenerId id);
    void offAll(PointerEventType type);
    bool hasHandlers(PointerEventType type) const;
    // Whether this element and its children take pointer events at all.
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    // Shows the hand cursor while the pointer is over it.
    bool handCursor() const { return handCursor_; }
    void setHandCursor(bool v);
    // Innermost shown element under the point (given in this element's
    // coordinates), topmost child first; nullptr when none.
    DisplayObject* hitTest(double lx, double ly);
    // Delivers the event to target's handlers, then to each ancestor's.
    static void dispatch(DisplayObject* target, PointerEvent event);
    // Delivers the event to this element's handlers only.
    void deliver(PointerEvent event);

    // How the parent's artwork declares this child (presence per frame,
    // motion); set by the asset registry when it builds a class's children.
    void setChildDef(const ChildDef* def) { childDef_ = def; }
    const ChildDef* childDef() const { return childDef_; }

    // --- change tracking for the renderer: bumped by every change that can
    // be seen, that is a change of an element shown on a stage (or its
    // showing or hiding). A hidden element's timeline, a gotoAndStop to the
    // frame already shown, play() and stop() never bump it.
    static std::uint64_t revision() { return revision_; }
    static void touchRevision() { ++revision_; }

    // Visits this element and everything below it (pre-order).
    void forEach(const std::function<void(DisplayObject&)>& fn);

protected:
    void applyFrameContent();  // child presence and motion for the current frame
    // Bumps the revision when this element is shown on a stage.
    void changedIfShown() const;

private:
    struct Handler {
        ListenerId id;
        PointerEventType type;
        std::shared_ptr<std::function<void(const PointerEvent&)>> fn;
    };
    struct FrameListener {
        ListenerId id;
        std::shared_ptr<std::function<void()>> fn;
    };

    void sequenceBounds(int frame, int& first, int& last, bool& loop) const;
    bool presentOnParentFrame() const;

    std::string name_;
    std::shared_ptr<const ClassDef> def_;
    DisplayObject* parent_ = nullptr;
    std::vector<DisplayPtr> children_;
    const ChildDef* childDef_ = nullptr;  // how the parent's artwork declared this child
    double x_ = 0, y_ = 0, scale_ = 1;
    bool visible_ = true;
    Captions captions_ = Captions::Drawn;
    int frame_ = 1;
    bool playing_ = false;
    std::unique_ptr<TextStyle> textStyle_;
    std::string text_;
    std::vector<Handler> handlers_;
    std::vector<FrameListener> frameListeners_;
    bool mouseEnabled_ = true;
    bool handCursor_ = false;

    static std::uint64_t revision_;
    static ListenerId nextListenerId_;

    friend class Stage;
    friend class AssetRegistry;
};

}  // namespace corvana
