// The work that worker threads run, and the small face every worker presents.
#pragma once

#include "base/ftypes.h"

// A unit of work. The worker calls release exactly once, when the work has
// run or was discarded; the work then disposes of itself.
class FWorkClass {
public:
    // [worker-thread] Does the work.
    virtual void execute(int32 argument) = 0;
    // [worker-thread, or the thread that terminates or clears the worker]
    // Disposes of the work.
    virtual void release() = 0;
    // [any-thread] Asks the work to stop early: it may run at this moment, or
    // not have run at all. Works keep a flag of their own that execute polls.
    virtual void cancel() {}

protected:
    // Works dispose of themselves through release.
    virtual ~FWorkClass() = default;
};

class IWorkerThread {
public:
    // [any-thread] Queues work to run with argument; on true the worker owns it.
    virtual bool addJob(FWorkClass* work, int32 argument) = 0;
    // [owner] Stops the worker, releases the queued work and destroys the worker.
    virtual void terminate() = 0;
    // [any-thread]
    virtual void pause() = 0;
    // [any-thread]
    virtual void resume() = 0;

protected:
    ~IWorkerThread() = default;
};
