// The process-wide list of pre-write hooks.
#include "storage/prewritehooks.h"

#include "base/cmtlinkedlist.h"

namespace {

// Made on first use, so a start-up routine of any unit finds it.
CmTLinkedList<PreWriteHook>& hooks() {
    static CmTLinkedList<PreWriteHook> list;
    return list;
}

}  // namespace

void addPreWriteHook(PreWriteHook hook) {
    if (hook) hooks().append(hook);
}

void runPreWriteHooks() {
    auto iterator = hooks().newIterator();
    // The iterator steps on before each call, as the next node is read first.
    while (!iterator->isDone()) {
        PreWriteHook hook = iterator->next();
        hook();
    }
}
