// UAlert, the modal alerts the base library asks the user with (for example
// whether a settings file may be replaced). The base layer cannot draw, so the
// dialogs subsystem registers the presenter that shows them; until one is
// registered no alert can be shown and every question answers 0, which no
// caller takes for consent. While an alert is up, the event controller's idle
// work pauses (through the suspender it registers), so that an alert shown
// from an idle client does not start a second idle pass inside the first.
#pragma once

#include "base/ftypes.h"

// What the dialogs subsystem implements to show alerts.
class IAlertPresenter {
public:
    virtual ~IAlertPresenter() = default;

    // [main-thread] Shows a modal warning with up to three buttons (null for a
    // missing one) and answers the number of the button pressed, 1 for the
    // first, or 0 when the alert was closed without one.
    virtual int32 showWarning(const char* message, const char* button1, const char* button2, const char* button3,
                              int32 options) = 0;

    // [main-thread] Shows a modal information alert with up to three buttons
    // (all null for just its default button) and answers as showWarning does
    // once the user has closed it.
    virtual int32 showInformation(const char* message, const char* button1, const char* button2,
                                  const char* button3, int32 options) = 0;
};

class UAlert {
public:
    // [main-thread] A modal information alert, with its default button unless
    // buttons are given; returns once the user has closed it, answering the
    // number of the button pressed; 0 when no alert can be shown.
    static int32 showInformation(const char* message, const char* button1 = nullptr,
                                 const char* button2 = nullptr, const char* button3 = nullptr,
                                 int32 options = 0);

    // [main-thread] A modal warning (caution) alert; the number of the button
    // pressed, 1 for the first; 0 when no alert can be shown.
    static int32 showWarning(const char* message, const char* button1, const char* button2 = nullptr,
                             const char* button3 = nullptr, int32 options = 0);

    // [main-thread] The dialogs subsystem registers its presenter at start-up and
    // removes it (null) at shut-down; answers the presenter registered before.
    static IAlertPresenter* setPresenter(IAlertPresenter* presenter);

    // Sets or clears the pause of idle work and answers the previous state.
    using IdleSuspender = bool (*)(bool suspend);
    // [main-thread] The event controller registers its suspender when it is
    // made and removes it (null) when it goes; answers the one registered before.
    static IdleSuspender setIdleSuspender(IdleSuspender suspender);
};
