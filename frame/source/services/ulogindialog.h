// ULoginDialog, the modal prompt for a user name and a password that the
// base library asks the user with (an HTTP server wanting a login). The base
// layer cannot draw, so the dialogs subsystem registers the presenter that
// shows it; until one is registered every prompt answers "cancelled".
#pragma once

#include "base/orvantastring.h"

// What the dialogs subsystem implements to show the login prompt.
class ILoginPresenter {
public:
    virtual ~ILoginPresenter() = default;

    // [main-thread] Shows the prompt with the message under the title; on
    // confirmation fills user and password and answers true.
    virtual bool askLogin(const char* title, const char* message, Orvanta::String& user,
                          Orvanta::String& password) = 0;
};

class ULoginDialog {
public:
    // [main-thread] True when the user confirmed; user and password are then
    // filled. False when cancelled or no prompt can be shown.
    static bool run(const char* title, const char* message, Orvanta::String& user, Orvanta::String& password);

    // [main-thread] The dialogs subsystem registers its presenter at start-up
    // and removes it (null) at shut-down; answers the presenter before.
    static ILoginPresenter* setPresenter(ILoginPresenter* presenter);
};
