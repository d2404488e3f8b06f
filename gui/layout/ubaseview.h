// UBaseView, the base of the composite views: mixer and channel views,
// editor panes, property views and every view built from a named template
// of a GUI description. Besides its controller and name it holds a help
// identifier, the template name, size limits, an ideal size and a
// background, and it can change its window state: live embedded in a parent
// view, or be windowized into a document window, a floating panel, a pop-up
// or a dialog and back again, remembering the state in the defaults group
// named after the view.
//
// When the view is the sole content of its window it acts for that window:
// showing, hiding, title, help identifier, size limits, ideal size,
// position, size and activation reach the window. Every operation is
// [main-thread].
#pragma once

#include "base/fstring.h"
#include "drawing/ubrush.h"
#include "values/uview.h"

class FDefaults;
class IController;
class UWindow;

class UBaseView : public UView {
    CM_DECLARE_CLASS_NO_RECORD(UBaseView, UView)

public:
    // Window states.
    static constexpr int32 kEmbedded = 0;
    static constexpr int32 kDocument = 1;
    static constexpr int32 kPanel = 2;
    static constexpr int32 kPopup = 3;
    static constexpr int32 kStored = 4;  // a request only: the state kept in the settings
    static constexpr int32 kDialog = 5;
    // The command of the context menu's "Always on Top" item.
    static constexpr int32 kAlwaysOnTopTag = 111000;

    // No size limits.
    UBaseView() = default;
    // Size limits 80 x 20 to 10000 x 10000.
    UBaseView(const URect& frame, int32 style, const char* title);
    // The same strings, rectangles, brush and controller (retained again).
    UBaseView(const UBaseView& other);
    // Removes the children and releases the controller.
    ~UBaseView() override;

    // Retains controller and releases the previous one; an unnamed plain
    // UBaseView takes the class name of the controller's object.
    void setController(IController* controller);
    IController* getController() const { return controller; }

    // Empty when the view has none.
    const FString& getName() const { return name; }
    void setName(const char* newName) { name.assign(newName); }
    // The settings key: the name, or for a derived view without one its
    // class name (which then becomes its name).
    const FString& resolveName();
    const FString& getHelpId() const { return helpId; }
    void setTemplateName(const char* text) { templateName = text; }
    const char* getTemplateName() const { return templateName.text(); }
    UBrush& setBackground(const UBrush& brush);
    const UBrush& getBackground() const { return background; }
    void enableControllerFocus() { viewFlags |= kControllerFocus; }
    const URect& getSizeLimits() const { return sizeLimits; }
    const URect& getIdealSize() const { return idealSize; }
    int32 getStyle() const { return style; }
    int32 getWindowState() const { return windowState; }
    // The field alone.
    void setWindowStateValue(int32 state) { windowState = state; }

    // ---- the window relay: the view's own part, then its window's when it
    // is the window's sole content.
    bool show() override;
    bool hide() override;
    void setTitle(const char* text) override;
    virtual void setHelpId(const char* text);
    void setSizeLimits(const URect& limits);
    void setIdealSize(const URect& ideal);
    void activateWindow();
    void setNoPlacementRestore(bool state);
    // The window when the view is its sole content, else null.
    UWindow* getOwnWindow();
    // Closes the window that holds the view.
    virtual void closeWindow();

    // ---- position and size: the window's when sole content, else the frame's.
    void setPosition(const UPoint& where);
    void getPosition(UPoint& out);
    void setViewSize(const UPoint& viewSize);
    void getViewSize(UPoint& out);

    // ---- focus and attachment
    bool onMouseDown(const UPoint& where) override;
    // False without a controller or without controller focus enabled.
    bool takeControllerFocus();
    bool detached(UView* parent) override;
    bool attached(UView* parent) override;
    // The template's window shape; null (descriptions carry none yet).
    const void* getWindowShape() const;

    // A single child resizes the view around it, and the view its parent.
    bool setChildSize(UView* child, const URect& frame, bool invalidate) override;

    // ---- window states and settings
    // Embeds the view (state 0; the caller takes the view's reference back)
    // or windowizes it; a request for state 4 uses the stored one. Answers
    // the new window, null for state 0. Unknown states count as 1.
    UWindow* setWindowState(int32 state, bool center, bool show);
    // "State" in the view's group; false when the group is missing, or when
    // it holds a state and overwrite is off.
    bool storeWindowState(int32 state, bool overwrite);
    // The window's when it stands for the view, else the object default; true.
    bool storeAttributes(FAttributes* attributes) const override;
    bool restoreAttributes(FAttributes* attributes) override;
    // "ContextMenu", "MenuSelect" (the "Always on Top" switch) and
    // "SetActivePane"; other messages go to the controller.
    int32 receiveMessage(FMessage* message) override;

private:
    void addAlwaysOnTopItem(FMessage* message);
    enum ViewFlags : uint32 { kPositionSet = 0x1, kOwnBackground = 0x2, kControllerFocus = 0x4 };
    enum StateFlags : uint32 { kRequestedStored = 0x1 };

    FDefaults* settingsGroup();
    UWindow* windowOf() const;
    UWindow* ownWindow() const;
    bool parentIsWindow() const;
    // The window that keeps the view's attributes: the sole-content window
    // of a controller other than the view.
    UWindow* windowStoringForView() const;
    UWindow* embed();
    UWindow* makeWindow(int32 state, const URect& frame) const;
    // The forwarding rule of the context menu, menu and active-pane messages.
    bool mayForward() const;
    int32 forward(FMessage* message) const;

    int32 style = 0;
    int32 windowState = kEmbedded;
    uint32 stateFlags = 0;
    FString name;
    FString helpId;
    IController* controller = nullptr;
    FString templateName;
    URect idealSize;
    URect sizeLimits;
    UBrush background;
    uint32 viewFlags = 0;
};
