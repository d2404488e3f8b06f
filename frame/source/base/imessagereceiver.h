// What a receiver that is not a CmObject implements to get posted messages.
// A CmObject may implement it too; delivery then prefers it to receiveMessage.
#pragma once

#include "base/imessage.h"

namespace Orvanta {

class IMessageReceiver : public FUnknown {
public:
    static constexpr FUID iid{0x47082185, 0x6D5D4217, 0x928DE11D, 0xB0418A03};

    // [main-thread] The message is lent for the call.
    virtual void notify(IMessage* message) = 0;

protected:
    ~IMessageReceiver() = default;
};

}  // namespace Orvanta
