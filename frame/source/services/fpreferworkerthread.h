// FPreferWorkerThread: a worker whose jobs may carry a key object. A key is
// queued at most once, and a caller can move the job of a key to the front.
// Pausing cancels the work in hand. The thread starts with the first job, at
// level 0. A worker is made with new and ended with terminate.
#pragma once

#include "services/fcondition.h"
#include "services/fmutex.h"
#include "services/fthread.h"
#include "services/iworkerthread.h"

#include <atomic>
#include <deque>

class CmObject;

class FPreferWorkerThread : public Orvanta::FThread, public IWorkerThread {
public:
    explicit FPreferWorkerThread(const char* name);

    // [any-thread] addJobWithKey without a key.
    bool addJob(FWorkClass* work, int32 argument) override;
    // [owner, not on the worker's thread] As FWorkerThread::terminate, with
    // every key released.
    void terminate() override;
    // [any-thread] Ends the pause, cancels the work in hand and cancels and
    // releases every queued job with its key.
    virtual void clearAll();
    // [any-thread] Cancels the work in hand; the worker then waits for resume.
    void pause() override;
    // [any-thread]
    void resume() override;

    // [any-thread] False, adding nothing, for null work, for a key that a
    // queued job has already (the caller keeps its work) and when the thread
    // could not be started. The worker holds a reference on the key.
    bool addJobWithKey(FWorkClass* work, CmObject* key, int32 argument);
    // [any-thread] Makes the job of key the next to run; true when it is in
    // hand or queued, false when no job has it.
    bool prefer(CmObject* key);

protected:
    int32 run() override;

private:
    struct Job {
        FWorkClass* work = nullptr;
        int32 argument = 0;
        CmObject* key = nullptr;
    };

    void waitAtGate();
    Job takeJob();
    void finishJob();
    // Under the mutex: cancels the work in hand, lets go of its key and drains the queue.
    void dropAllLocked();

    FCondition gate;
    // Guards the queue and the job in hand.
    FMutex mutex;
    std::deque<Job> queue;
    bool notStarted = true;
    std::atomic<bool> stop{false};
    std::atomic<bool> paused{false};
    Job inHand;
};
