// Windows on the desktop whose views record the input they get, and the
// fixture that opens them over a controller on a manual clock.
#pragma once

#include "controls/ucontrol.h"
#include "controls/ukeycode.h"
#include "platform/ui/input.h"
#include "values/tests/controllerfixture.h"
#include "windows/udesktop.h"
#include "windows/uwindow.h"

#include <string>
#include <vector>

inline std::vector<std::string>& inputJournal() {
    static std::vector<std::string> journal;
    return journal;
}

// Records keys, presses, focus and hover calls; takes what it is told to.
template <class Base>
class Recording : public Base {
public:
    template <class... Args>
    explicit Recording(const char* name, Args&&... args) : Base(std::forward<Args>(args)...), name(name) {}

    bool onKeyDown(const UKeyCode&) override { return note("key", takesKeys); }
    bool onKeyUp(const UKeyCode&) override { return note("key up", takesKeys); }
    bool onMouseDown(const UPoint& where) override { return note("down", Base::onMouseDown(where) || takesPresses); }
    bool onMouseEnter(const UPoint&) override { return note("enter", takesHover); }
    bool onMouseLeave() override { return note("leave", leaves); }
    bool onMouseMove(const UPoint&) override { return note("move", takesMoves); }
    void onFocus() override { note("focus", true); }
    void onFocusLost() override { note("focus lost", true); }

    std::string name;
    bool takesKeys = false;
    bool takesPresses = true;
    bool takesHover = false;
    bool takesMoves = false;
    bool leaves = true;

private:
    bool note(const char* what, bool answer) {
        inputJournal().push_back(name + " " + what);
        return answer;
    }
};

class RecordingView : public Recording<UView> {
public:
    RecordingView(const char* name, const URect& frame) : Recording<UView>(name, frame, name) {}
};

class RecordingControl : public Recording<UControl> {
public:
    RecordingControl(const char* name, const URect& frame) : Recording<UControl>(name, frame, name) {
        setWantsFocus(true);
    }
};

class RecordingDocument : public Recording<UDocWindow> {
public:
    RecordingDocument(const char* name, const URect& frame) : Recording<UDocWindow>(name, frame, 0, name) {
        show();
    }
};

class InputTest : public ControllerTest {
protected:
    InputTest() { inputJournal().clear(); }
    ~InputTest() override {
        for (UWindow* window : std::vector<UWindow*>(controller.getDesktop()->getWindows())) window->close();
        plat::ui::setHeadlessMouse({0, 0}, 0);
    }

    // A shown window in no plane of its own, put in the modal plane.
    UWindow* openModal(const URect& frame) {
        auto* modal = new Recording<UWindow>("modal", frame, 0, "modal");
        modal->show();
        controller.getDesktop()->getPlane(UDesktop::kModalPlane)->addView(modal);
        return modal;
    }

    template <class View>
    View* add(UView* parent, const char* name, const URect& frame) {
        auto* view = new View(name, frame);
        parent->addView(view);
        return view;
    }

    static UKeyCode key(uint8 virtualKey, uint8 modifiers = 0, uint8 character = 0) {
        UKeyCode code;
        code.virtualKey = virtualKey;
        code.modifiers = modifiers;
        code.character = character;
        return code;
    }
};
