// Orvanta::FThread, the base of every thread of the program: a derived class
// gives the body (run); the owner starts it at a priority level, makes it
// leave its run by means of its own (a stop flag and a wake-up), waits for its
// end and only then destroys the object.
//
// Priority levels: 0 to 2 are normal threads of falling niceness, 3 to 5 ask
// for real time and fall back to the normal policy where the system refuses it.
#pragma once

#include "base/ftypes.h"
#include "base/orvantastring.h"
#include "platform/threads/thread.h"

namespace Orvanta {

class FThread {
public:
    FThread() = default;
    virtual ~FThread() = default;
    FThread(const FThread&) = delete;
    FThread& operator=(const FThread&) = delete;

    // [owner, or the thread itself] Stores the level; false before start,
    // which then applies it. A running thread gets the level at once.
    virtual bool setPriority(int32 level);
    // [the new thread] The body; its result is the thread's exit value.
    virtual int32 run();
    // [any-thread] The name, or the empty text.
    virtual const char* getName() const;

    // [owner] Runs run on a new thread, which starts only once its level has
    // been applied. False when the system could not make the thread.
    bool start();
    // [owner, or the thread itself] Stores a word for derived threads; true.
    bool setOption(int32 value);
    int32 getOption() const { return option; }
    int32 getPriority() const { return level; }
    // [owner] Waits at most milliseconds (below 0: without limit) for run to
    // return. True at once for a thread never started; false on time-out and
    // for a second wait after a successful one.
    bool waitForEnd(int32 milliseconds);
    // [owner] After waitForEnd answered false: waits without limit for the end.
    // The thread is never killed, which could leave its locks held.
    void cancel();

protected:
    String name;

private:
    int32 level = 2;
    int32 option = -1;
    bool running = false;
    plat::threads::Thread handle;
};

}  // namespace Orvanta

// [any-thread] Blocks the calling thread for milliseconds; a negative value
// blocks for ever.
void sleepMilliseconds(int32 milliseconds);
