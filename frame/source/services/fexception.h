// FException, the one exception of the base library: it carries a message for
// the user. The application's run loop catches it around each step of event
// processing, shows the message and goes on, so code below the loop may throw
// it to abandon the current event. It does not derive from std::exception, so
// handlers for standard exceptions let it pass.
//
// Catch it by reference and read the text while the handler runs:
//
//     catch (FException& e) { showInformation(e.getText()); }
#pragma once

#include "base/ftypes.h"

class FException {
public:
    // Room for the text and its zero.
    static constexpr int32 kTextSize = 256;

    // Copies the text (null gives the empty text). A longer text is cut at the
    // last whole UTF-8 character that fits.
    explicit FException(const char* text);
    FException(const FException&) = default;
    FException& operator=(const FException&) = default;
    virtual ~FException() = default;

    // Points into the exception object: valid while it lives.
    const char* getText() const { return text; }

private:
    char text[kTextSize];
};
