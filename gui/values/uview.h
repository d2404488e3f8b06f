// UView, the base of every view: a rectangle in its parent's client
// coordinates that owns an ordered list of child views, draws itself and its
// children through a draw port, takes part in invalidation and redraw, lays
// its children out again when its own size changes and hands input down the
// tree. Every operation runs on the main thread.
//
// Coordinate spaces: parent (the parent's client coordinates, in which the
// frame `size` lies), frame (origin at the frame's top-left; `clientRect`
// lies in it), client (origin at the client rectangle's top-left; children's
// frames and update rectangles are in it) and window (the root's client
// coordinates).
#pragma once

#include <functional>
#include <vector>

#include "base/cmobject.h"
#include "base/fstring.h"
#include "drawing/ubrush.h"
#include "drawing/upoint.h"
#include "values/urect.h"

class CmContainer;
class FAttributes;
class UCursor;
class UDrawDevice;
class UScheme;
class UScrollView;
struct UKeyCode;

class UView : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(UView, CmObject)

public:
    enum Flags : uint32 {
        kVisible = 0x1,
        kWantsFocus = 0x4,
        kHighlighted = 0x10,
        kNoChildLayout = 0x20,
        kRelayoutAlways = 0x40,
        kDisabled = 0x80,
        kAttachLeft = 0x100,
        kAttachTop = 0x200,
        kAttachRight = 0x400,
        kAttachBottom = 0x800,
        kAttachAll = 0xF00,
        kStoredWithLayout = 0x1000,
        kStateBit14 = 0x4000,
    };
    // Codes of changed(): the children were laid out; the view goes.
    static constexpr int32 kChildrenLaidOut = 11;
    static constexpr int32 kDestroyed = 2;

    UView() = default;
    UView(const URect& frame, const char* title);
    // Same flags, frame, client area, title, tooltip and device; no tree.
    UView(const UView& other);
    UView& operator=(const UView&) = delete;
    // Releases the children and the device; the controller, the tool tips and
    // the event handlers forget the view; dependents hear kDestroyed.
    ~UView() override;

    // ---- drawing and state ----------------------------------------------------
    // Draws the visible children meeting the rectangle; false without children.
    virtual bool draw(const URect& update);
    // Rectangle in frame coordinates; nothing by default.
    virtual bool drawBackground(const URect& rect);
    virtual void setHighlight(bool state);
    virtual void setStateBit14(bool state);
    // Window activation, handed to the children last to first.
    virtual bool setActive(bool state);
    // Marks the rectangle, clipped to the visible part, in the window.
    virtual bool invalidateRect(const URect& rect);
    virtual bool updateRect(const URect& rect);
    // Draws at once, or invalidates when drawing is deferred.
    virtual bool redrawRect(const URect& rect);
    virtual bool usesDeferredDrawing();
    virtual bool isShown();
    virtual bool show();
    virtual bool hide();
    virtual UBrush getBackColor();

    // ---- input (the simple defaults) -------------------------------------------
    virtual bool onMouseDown(const UPoint& where);
    virtual bool onMouseUp(const UPoint& where);
    virtual bool onMouseMove(const UPoint& where);
    virtual bool onMouseEnter(const UPoint& where);
    virtual bool onMouseLeave();
    // Sets the disabled bit to the opposite of enabled; answers enabled.
    virtual bool setEnabled(bool enabled);
    virtual bool onKeyDown(const UKeyCode& key);
    virtual bool onKeyUp(const UKeyCode& key);
    virtual bool wantsFocus();
    virtual void onFocus();
    virtual void onFocusLost();
    virtual void showFocus(bool state);
    // now is the controller's system time.
    virtual void onIdle(int32 now);
    virtual bool dragEnter(const UPoint& where, CmObject* data);
    virtual bool dragLeave();
    virtual bool acceptsDrag();
    virtual int32 drop(const UPoint& where, CmObject* data);

    // ---- the tree --------------------------------------------------------------
    // Adding hands the caller's reference to this view; removeView gives it back.
    virtual bool addView(UView* child);
    // Before position index (0 prepends, the count appends).
    virtual bool insertView(int32 index, UView* child);
    virtual bool removeView(UView* child);
    // Removes and releases every child.
    virtual void removeAllViews();
    virtual bool containsView(const UView* view) const;
    virtual bool bringToFront(UView* child);
    virtual bool sendToBack(UView* child);
    virtual void setTitle(const char* text);
    virtual void getTooltip(FString& out) const;
    virtual bool hasTooltip() const;

    // ---- size and layout -------------------------------------------------------
    // Rectangle in parent coordinates; invalidates only what changed.
    virtual bool setSize(const URect& frame, bool invalidate);
    virtual bool onMoved();
    // Moves and stretches the children by their attach bits.
    virtual bool resizeChildren(const URect& oldClient);
    virtual bool setChildSize(UView* child, const URect& frame, bool invalidate);
    // A negative margin keeps that dimension.
    virtual void sizeToChildren(int32 horizontalMargin, int32 verticalMargin);
    virtual void syncBounds();
    virtual void updateClientRect();
    virtual bool containsPoint(const UPoint& where);
    virtual UView* getWindow();
    // The look the view draws in: its parent's, and at the root the current scheme.
    virtual UScheme* getScheme();
    virtual bool isInWindow();
    // Whether the window's system window exists; asks the parent, false at a root.
    virtual bool hasNativeWindow();
    virtual void enableChildren(bool enabled);
    virtual void setDrawDevice(UDrawDevice* device);
    // The device this view draws on, retained; origin gains the position of
    // the view's client origin on it.
    virtual UDrawDevice* getDrawDevice(UPoint& origin);
    virtual bool onFrameMouseDown(const UPoint& where);
    // Adds the window offset to the point.
    virtual bool getWindowOffset(UPoint& offset);
    virtual bool detached(UView* parent);
    virtual bool attached(UView* parent);

    // ---- plain tree helpers ----------------------------------------------------
    UView* getParent() const { return parent; }
    UView* getFirstChild() const { return children.empty() ? nullptr : children.front(); }
    UView* getLastChild() const { return children.empty() ? nullptr : children.back(); }
    int32 countChildren() const { return int32(children.size()); }
    const std::vector<UView*>& getChildren() const { return children; }
    int32 indexOfChild(const UView* child) const;
    UView* nextChild(const UView* child) const;
    UView* previousChild(const UView* child) const;
    bool isDescendantOf(const UView* view) const;
    int32 getTreeDepth() const;
    UView* findAncestorOfClass(const char* className) const;

    // ---- geometry --------------------------------------------------------------
    const URect& getSize() const { return size; }
    const URect& getClientRect() const { return clientRect; }
    void getClientBounds(URect& out) const;
    void getSizeBounds(URect& out) const;
    int32 getWidth() const { return clientRect.getWidth(); }
    int32 getHeight() const { return clientRect.getHeight(); }
    // Bits 8-11 only (0xF00 attaches every edge).
    void setAttach(int16 edges);
    int16 getAttach() const { return int16(flags & kAttachAll); }
    void setWantsFocus(bool state) { setFlag(kWantsFocus, state); }
    void setNoChildLayout(bool state) { setFlag(kNoChildLayout, state); }
    void setRelayoutAlways(bool state) { setFlag(kRelayoutAlways, state); }
    uint32 getFlags() const { return flags; }
    const char* getTitle() const { return title.text(); }
    void setTooltip(const char* text) { tooltip = text; }

    // Conversions change the point in place and answer it.
    UPoint& parentToClient(UPoint& p) const;
    UPoint& clientToParent(UPoint& p) const;
    UPoint& parentToFrame(UPoint& p) const;
    UPoint& frameToParent(UPoint& p) const;
    UPoint& clientToWindow(UPoint& p);
    UPoint& windowToClient(UPoint& p);
    UPoint& frameToWindow(UPoint& p);
    UPoint& windowToFrame(UPoint& p);
    UPoint& clientToScreen(UPoint& p);
    UPoint& screenToClient(UPoint& p);
    UPoint& frameToScreen(UPoint& p);
    UPoint& screenToFrame(UPoint& p);

    // ---- invalidation and drawing helpers --------------------------------------
    void invalidate();
    bool invalidateFrame();
    void redraw();
    // The part not hidden by the ancestors' client areas, in client (frame)
    // coordinates; false when nothing is visible.
    bool getVisibleRect(URect& out) const;
    bool getVisibleFrameRect(URect& out) const;
    // Rectangle in the child's frame coordinates.
    void drawChild(UView* child, const URect& rect);

    // [main-thread] Asks the controller for idle calls or stops them.
    void setWantsIdle(bool wants);

    // ---- input, focus and tree helpers -----------------------------------------
    // The topmost shown child whose frame holds the point (client
    // coordinates); with deep, that child's own answer. This view when none.
    virtual UView* findViewAt(const UPoint& where, bool deep);
    // Adds this view, then the shown views under the point, outermost first.
    void collectViewsAt(const UPoint& where, CmContainer* views, bool deep);
    bool isFocus() const;
    bool canTakeFocus();
    // Wants the focus, is shown and enabled, and has something visible.
    bool isFocusCandidate();
    // Shows the cursor with this view as its owner; takes over a reference.
    void setCursor(UCursor* cursor);
    // The mouse position in client coordinates.
    void getMousePosition(UPoint& out);
    static int32 getSystemMouseButtons();
    // The parent, grandparent or great-grandparent that is a scroll view.
    UScrollView* getScrollView() const;
    // Scrolls the nearest scroll view so that the rectangle (client
    // coordinates) shows; with align, a rectangle below goes to the top.
    // True when it scrolled.
    bool scrollRectVisible(const URect& rect, bool align);
    bool scrollPointVisible(const UPoint& where);

    // Inserts the child and pushes the siblings in the direction aside by the
    // child's extent plus amount (flags: 1 vertical, 2 forward).
    bool insertViewAndShift(UView* child, int32 amount, int32 direction);
    // Removes the child and moves the siblings in the direction into its gap.
    bool removeViewAndShift(UView* child, int32 amount, int32 direction);
    // The frame under "FrameRect", then every descendant stored with the
    // layout (flag 0x1000), breadth first, under "SubViews".
    bool storeLayout(FAttributes* attributes);
    // False only when "FrameRect" is missing.
    bool restoreLayout(FAttributes* attributes);

    // ---- child searches ----------------------------------------------------------
    using ViewTest = std::function<bool(UView*)>;
    // The first child (with deep: depth first, a child before its
    // descendants) that passes.
    UView* findChild(const ViewTest& test, bool deep) const;
    // Adds every such view of the class to the container.
    void collectChildrenOfClass(const char* className, CmContainer* views, bool deep) const;
    UView* findChildWhere(const ViewTest& test) const;
    UView* findChildWhereReverse(const ViewTest& test) const;
    UView* findChildAfterWhere(const UView* after, const ViewTest& test) const;
    UView* findChildBeforeWhere(const UView* before, const ViewTest& test) const;
    // Depth first, each child's descendants before the child itself.
    UView* findDescendantWhere(const ViewTest& test) const;
    UView* findDescendantWhereReverse(const ViewTest& test) const;
    // What comes after the view in the walk of findDescendantWhere (or of
    // findDescendantWhereReverse).
    UView* findDescendantAfterWhere(const UView* after, const ViewTest& test) const;
    UView* findDescendantBeforeWhere(const UView* before, const ViewTest& test) const;
    UView* findFirstFocusCandidate() const;
    UView* findLastFocusCandidate() const;

protected:
    void setFlag(uint32 mask, bool state) { flags = state ? (flags | mask) : (flags & ~mask); }
    bool hasFlag(uint32 mask) const { return (flags & mask) != 0; }
    // Moves rect (in parent coordinates) up through every ancestor, clipped
    // to each client area; answers the offset it added.
    Orvanta::Point clipToAncestors(URect& rect) const;

    UView* parent = nullptr;
    std::vector<UView*> children;
    uint32 flags = kVisible;
    UDrawDevice* drawDevice = nullptr;
    URect clientRect;
    URect size;
    FString title;
    FString tooltip;
};
