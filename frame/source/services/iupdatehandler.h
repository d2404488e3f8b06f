// The change-notification interfaces offered to plug-ins: an object's
// dependants are told when it changes, at once or later on the main thread.
// Objects are named by any interface pointer of theirs; the handler finds
// their identity itself. Results: 0 success, 1 when the object has no identity.
#pragma once

#include "base/funknown.h"

namespace Orvanta {

class IDependent : public FUnknown {
public:
    static constexpr FUID iid{0xF52B7AAE, 0xDE72416D, 0x8AF18ACE, 0x9DD7BD5E};

    // [main-thread for deferred changes, else the reporting thread] changedObject
    // is the identity of the object that changed.
    virtual void update(FUnknown* changedObject, int32 message) = 0;

protected:
    ~IDependent() = default;
};

class IUpdateHandler : public FUnknown {
public:
    static constexpr FUID iid{0xF5246D56, 0x86544D60, 0xB026AFB5, 0x7B697B37};

    // [any-thread] The same pair added twice is told twice.
    virtual tresult addDependent(FUnknown* object, IDependent* dependant) = 0;
    // [any-thread] Removes one registration of the pair.
    virtual tresult removeDependent(FUnknown* object, IDependent* dependant) = 0;
    // [any-thread] Tells the dependants now, on the calling thread.
    virtual tresult triggerUpdates(FUnknown* object, int32 message) = 0;
    // [any-thread] Tells them in the main loop; equal waiting changes merge.
    virtual tresult deferUpdates(FUnknown* object, int32 message) = 0;

protected:
    ~IUpdateHandler() = default;
};

}  // namespace Orvanta
