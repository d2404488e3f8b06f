// FNotifiyInThread: start and end reports of a short-lived thread.
#include "base/fnotifiyinthread.h"

#include "base/fmessage.h"
#include "base/fmessenger.h"

namespace Orvanta {

FNotifiyInThread::FNotifiyInThread(CmObject* receiver, const char* name, int32 id, bool deferStart)
    : receiver(receiver), id(id) {
    this->name = name;
    if (!deferStart) start();
}

int32 FNotifiyInThread::run() {
    FMessenger* messenger = FMessenger::instance();
    if (receiver && messenger) {
        // Held until the end is posted, so it cannot go in between.
        receiver->addRef();
        FMessage entry("threadEntry");
        entry.putInt("id", id);
        receiver->receiveMessage(&entry);
        if (receiver->getRefCount() > 1) {
            auto* finished = new FMessage("threadFinished");
            finished->putInt("id", id);
            messenger->postMessage(receiver, finished, false);
        }
        receiver->release();
    }
    release();
    return 0;
}

}  // namespace Orvanta
