// FWorkerThread: runs jobs one after another on a thread of its own,
// first in first out, with an urgent entrance at the front. The thread starts
// with the first job. A worker is made with new and ended with terminate,
// which destroys it.
//
// The first worker made becomes the shared worker of the process (the
// application replaces it with its own), until it is destroyed.
#pragma once

#include "base/flockedqueue.h"
#include "services/fcondition.h"
#include "services/fthread.h"
#include "services/iworkerthread.h"

#include <atomic>

class FWorkerThread : public Orvanta::FThread, public IWorkerThread {
public:
    // A null name gives an empty one; level is the priority level the thread runs at.
    FWorkerThread(const char* name, int32 level);
    // Does not stop the thread: owners call terminate.
    ~FWorkerThread() override;

    // [any-thread] Queues the work at the tail; false for null work or when
    // the thread could not be started (the caller then keeps the work).
    bool addJob(FWorkClass* work, int32 argument) override;
    // [any-thread] As addJob, at the head: it runs after the job in hand.
    virtual bool addJobFirst(FWorkClass* work, int32 argument);
    // [owner, not on the worker's thread] Cancels the job in hand, cancels and
    // releases every queued job without running it, waits for the job in hand
    // to return and destroys the worker.
    void terminate() override;
    // [any-thread] The job in hand finishes; then the worker waits for resume.
    void pause() override;
    // [any-thread]
    void resume() override;
    // [any-thread] Cancels the job in hand. With discard it is released once
    // its execute has returned, and does not run again; without, it goes back
    // to the head of the queue and runs again from the start.
    void cancelCurrentJob(bool discard);

    // [any-thread]
    static FWorkerThread* getSharedWorker();
    // [main-thread] The application's worker.
    static void setSharedWorker(FWorkerThread* worker);

protected:
    int32 run() override;

private:
    struct Job {
        FWorkClass* work;
        int32 argument;
        bool queued;
    };

    bool add(FWorkClass* work, int32 argument, bool first);
    void waitWhilePaused();
    Job* takeJob();
    void finishJob(Job* job);
    void drainQueue();

    FCondition jobGate;
    FCondition pauseGate;
    // Its mutex also guards the fields from notStarted to executing.
    FLockedQueue queue;
    bool notStarted = true;
    std::atomic<bool> stop{false};
    std::atomic<bool> paused{false};
    const int32 startLevel;
    // The job that cancelCurrentJob acts on.
    Job* jobInHand = nullptr;
    // The job whose execute runs now, which only the worker may release.
    Job* executing = nullptr;
};
