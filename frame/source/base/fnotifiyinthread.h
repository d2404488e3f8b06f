// Orvanta::FNotifiyInThread: a thread that tells a receiver on the new thread
// that it has started ("threadEntry", on that thread) and, when the receiver
// is still held by someone, that it has finished ("threadFinished", posted to
// the main loop). Both messages carry the thread's "id". The thread object
// owns itself once started: it releases its own reference when it ends, so
// its creator must not use it after starting it unless it took a reference
// of its own first.
#pragma once

#include "base/cmobject.h"
#include "services/fthread.h"

namespace Orvanta {

class FNotifiyInThread : public FThread, public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(FNotifiyInThread, CmObject)

public:
    // [owner] Starts the thread at once unless deferStart is set.
    FNotifiyInThread(CmObject* receiver, const char* name, int32 id, bool deferStart);
    FNotifiyInThread(const FNotifiyInThread&) = delete;
    FNotifiyInThread& operator=(const FNotifiyInThread&) = delete;

    // [the new thread]
    int32 run() override;

private:
    CmObject* receiver;
    int32 id;
};

}  // namespace Orvanta
