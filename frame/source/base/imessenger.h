// The messenger as plug-ins see it: post a message to a receiver for delivery
// in the host's main loop, cancel what waits, ask whether anything waits.
#pragma once

#include "base/imessage.h"

namespace Orvanta {

class IMessenger : public FUnknown {
public:
    static constexpr FUID iid{0xC3BB1A7E, 0x4A0042AB, 0x95143F8E, 0x6042499D};

    // [any-thread] Takes over the caller's reference to a host message; 1,
    // leaving the message to the caller, for a message the host did not make.
    virtual tresult postMessage(FUnknown* receiver, IMessage* message) = 0;
    // [any-thread] Cancels the receiver's waiting messages, only those with
    // the id of message when one is given. 0.
    virtual tresult cancelMessages(FUnknown* receiver, IMessage* message) = 0;
    // [any-thread] With null: whether anything waits in the inbox.
    virtual bool hasPendingMessages(FUnknown* receiver) = 0;

protected:
    ~IMessenger() = default;
};

}  // namespace Orvanta
