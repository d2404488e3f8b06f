// UWindow, the root of every view tree on screen. A window is on the desktop
// from its construction until it closes, may refuse to close, and gives up
// its own reference when it closes; window coordinates start at its client
// origin. It keeps what the window system shows of it (frame in global screen
// coordinates, style, title, size limits, zoom rectangle) and hands it to
// its platform window once that exists; besides it holds the controller the
// window was opened for, a focus controller, a background, a help topic,
// child windows and a parent window.
#pragma once

#include "base/fstring.h"
#include "drawing/ubrush.h"
#include "values/uview.h"

#include <memory>
#include <vector>

class IController;
class UScreen;
struct UContextState;
namespace plat::ui {
class Window;
}

class UWindow : public UView {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UWindow, UView)

public:
    // Style bits.
    static constexpr int32 kResizable = 0x1;
    static constexpr int32 kZoomBox = 0x4;
    static constexpr int32 kCollapseBox = 0x8;
    static constexpr int32 kCloseBox = 0x10;
    // State bits.
    static constexpr int32 kBusy = 0x10;

    // [main-thread] Puts the window on the controller's desktop.
    UWindow();
    // [main-thread] frame in global screen coordinates; title may be null.
    UWindow(const URect& frame, int32 style, const char* title);
    // The platform window is the one copy's alone.
    UWindow(const UWindow&) = delete;
    // Takes the window off the desktop when it is still there, leaves its
    // parent window and disposes of the platform window.
    ~UWindow() override;

    // [main-thread] Whether the window agrees to close (a document with
    // unsaved changes may ask the user); true by default.
    virtual bool canClose();
    // [main-thread] Takes the window off the desktop and releases the
    // window's own reference.
    virtual void close();
    // [main-thread] Closes when the window agrees; answers whether it did.
    bool tryClose();
    // "closeWindow" runs tryClose.
    int32 receiveMessage(FMessage* message) override;

    // The root of its views.
    UView* getWindow() override { return this; }
    bool getWindowOffset(UPoint& offset) override;
    bool isShown() override { return hasFlag(kVisible); }
    bool isInWindow() override { return hasFlag(kVisible); }
    bool hasNativeWindow() override { return platformWindow != nullptr; }
    // Rectangles in window coordinates; without a native window there is
    // nothing to mark, and both succeed.
    bool invalidateRect(const URect& rect) override;
    bool updateRect(const URect& rect) override;

    // ---- on screen: each reaches the platform window once it exists
    bool show() override;
    bool hide() override;
    void setTitle(const char* text) override;
    // Brings the window to the front and runs onActivate; a document or a
    // dialog through the controller, which keeps its plane in order.
    void activate();
    // Whether the controller counts the window as active.
    bool isActive();
    // Brings the platform window to the front and runs onActivate.
    virtual void select();
    // Another window came in front of this one.
    virtual void frontWindowLost() {}
    // The view that takes the keys while this window is active (not owned).
    UView* getFocusView() const { return focusView; }
    void setFocusView(UView* view) { focusView = view; }
    virtual bool isFocusView(const UView* view) const { return view && focusView == view; }
    // Activating the window leaves the focus alone.
    void setNoFocusOnActivation(bool state) { noFocusOnActivation = state; }
    bool getNoFocusOnActivation() const { return noFocusOnActivation; }
    // Called by the window layer; tell the views. True.
    virtual bool onActivate();
    virtual bool onDeactivate();
    // Makes the platform window from the frame, style, title, limits and
    // zoom rectangle; true.
    virtual bool createPlatformWindow();
    // The frame from the platform window's content bounds.
    virtual void updateSizeFromPlatform();
    plat::ui::Window* getPlatformWindow() const { return platformWindow; }

    // ---- drawing
    // An explicitly set device, else the current screen device (retained),
    // else a new screen device on the content pixels.
    UDrawDevice* getDrawDevice(UPoint& origin) override;
    UScreen* getCurrentScreen() const { return currentScreen; }
    // Not retained: a screen device sets and clears itself.
    void setCurrentScreen(UScreen* screen) { currentScreen = screen; }
    // What the window's context holds, shared by its screen devices.
    UContextState& getContextState() { return *contextState; }
    static int32 getTitleBarHeight() { return 20; }

    // ---- geometry (global screen coordinates)
    using UView::setSize;
    void getPosition(UPoint& out) const;
    void setPosition(const UPoint& where);
    void getContentSize(UPoint& out) const;
    // Width and height of the content.
    void setSize(const UPoint& contentSize);
    // Centres the frame in the desktop area.
    void centerOnScreen();
    void setSizeLimits(const URect& limits);
    const URect& getSizeLimits() const { return sizeLimits; }
    void setIdealSize(const URect& ideal);
    const URect& getIdealSize() const { return idealSize; }
    void setZoomRect(const URect& rect);
    const URect& getZoomRect() const { return zoomRect; }

    // ---- what the window is for
    int32 getStyle() const { return style; }
    void setStyle(int32 newStyle) { style = newStyle; }
    // Retains the controller and releases the previous one.
    void setController(IController* controller);
    IController* getController() const { return controller; }
    void setFocusController(IController* focus) { focusController = focus; }
    IController* getFocusController() const { return focusController; }
    void setName(const char* text) { name = text; }
    const FString& getName() const { return name; }
    void setHelpId(const char* text) { helpId = text; }
    const FString& getHelpId() const { return helpId; }
    void setBackground(const UBrush& brush) { background = brush; }
    const UBrush& getBackground() const { return background; }
    // Keeps show from restoring a stored size and location.
    void setNoPlacementRestore(bool state) { noPlacementRestore = state; }
    bool getNoPlacementRestore() const { return noPlacementRestore; }
    // Not owned; the description node's shape.
    void setWindowShape(const void* shape) { windowShape = shape; }
    const void* getWindowShape() const { return windowShape; }
    void setBusy(bool busy) { state = busy ? (state | kBusy) : (state & ~kBusy); }
    bool isBusy() const { return (state & kBusy) != 0; }

    // ---- child windows (not owned)
    void addChildWindow(UWindow* child);
    void removeChildWindow(UWindow* child);
    UWindow* getParentWindow() const { return parentWindow; }
    const std::vector<UWindow*>& getChildWindows() const { return childWindows; }

protected:
    // The platform window's kind for this window's class.
    int32 platformKind() const;

    int32 style = 0;
    int32 state = 0;
    URect sizeLimits;
    URect idealSize;
    URect zoomRect;

private:
    void pushFrameToPlatform();

    FString name;
    FString helpId;
    UBrush background;
    IController* controller = nullptr;
    IController* focusController = nullptr;
    const void* windowShape = nullptr;
    bool noPlacementRestore = false;
    bool noFocusOnActivation = false;
    UView* focusView = nullptr;
    std::vector<UWindow*> childWindows;
    UWindow* parentWindow = nullptr;
    plat::ui::Window* platformWindow = nullptr;
    UScreen* currentScreen = nullptr;
    std::unique_ptr<UContextState> contextState;
};

// A document window; it registers with the controller as one.
class UDocWindow : public UWindow {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UDocWindow, UWindow)

public:
    UDocWindow();
    UDocWindow(const URect& frame, int32 style, const char* title);
};

// A transient, borderless pop-up window.
class UPopupWindow : public UWindow {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UPopupWindow, UWindow)

public:
    UPopupWindow(const URect& frame, int32 style, const char* title);
};

// A dialog window.
class UDialog : public UWindow {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UDialog, UWindow)

public:
    UDialog(const URect& frame, int32 style, const char* title);
};
