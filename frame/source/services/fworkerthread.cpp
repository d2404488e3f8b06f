// The queue's recursive mutex guards the queue and the jobs in hand; work runs
// without a lock. A job is released by whoever takes it out of the worker's
// keeping, but never while its execute runs: then the worker releases it
// when execute returns.
#include "services/fworkerthread.h"

#include <mutex>

namespace {

std::atomic<FWorkerThread*> sharedWorker{nullptr};

}  // namespace

FWorkerThread::FWorkerThread(const char* name, int32 level) : startLevel(level) {
    this->name = name ? name : "";
    setPriority(level);
    FWorkerThread* none = nullptr;
    sharedWorker.compare_exchange_strong(none, this);
}

FWorkerThread::~FWorkerThread() {
    FWorkerThread* self = this;
    sharedWorker.compare_exchange_strong(self, nullptr);
}

FWorkerThread* FWorkerThread::getSharedWorker() { return sharedWorker.load(); }

void FWorkerThread::setSharedWorker(FWorkerThread* worker) { sharedWorker.store(worker); }

bool FWorkerThread::addJob(FWorkClass* work, int32 argument) { return add(work, argument, false); }

bool FWorkerThread::addJobFirst(FWorkClass* work, int32 argument) { return add(work, argument, true); }

bool FWorkerThread::add(FWorkClass* work, int32 argument, bool first) {
    if (!work) return false;
    Job* job = new Job{work, argument, true};
    {
        // Starting under the mutex: two first jobs must not start two threads.
        std::lock_guard lock(queue.getMutex());
        if (!(first ? queue.pushFront(job) : queue.pushBack(job))) {
            delete job;
            return false;
        }
        if (notStarted) {
            setPriority(startLevel);
            if (!start()) {
                first ? queue.popFront() : queue.popBack();
                delete job;
                return false;
            }
            notStarted = false;
        }
    }
    jobGate.signalAll();
    return true;
}

void FWorkerThread::pause() {
    std::lock_guard lock(queue.getMutex());
    if (paused) return;
    pauseGate.reset();
    paused = true;
}

void FWorkerThread::resume() {
    std::lock_guard lock(queue.getMutex());
    if (!paused) return;
    paused = false;
    pauseGate.signalAll();
}

void FWorkerThread::cancelCurrentJob(bool discard) {
    std::lock_guard lock(queue.getMutex());
    if (!jobInHand) return;
    jobInHand->work->cancel();
    if (!discard) {
        jobInHand->queued = true;
        queue.pushFront(jobInHand);
    }
    jobInHand = nullptr;
}

void FWorkerThread::terminate() {
    stop = true;
    paused = false;
    drainQueue();
    jobGate.signalAll();
    pauseGate.signalAll();
    // No time limit: a job that still runs cannot be released or killed
    // safely, so terminate waits until it honours its cancel.
    waitForEnd(-1);
    delete this;
}

void FWorkerThread::drainQueue() {
    std::lock_guard lock(queue.getMutex());
    if (executing) executing->work->cancel();
    while (Job* job = static_cast<Job*>(queue.popFront())) {
        job->queued = false;
        if (job == executing) continue;  // cancelled above; released by the worker
        job->work->cancel();
        job->work->release();
        delete job;
    }
}

int32 FWorkerThread::run() {
    while (!stop) {
        waitWhilePaused();
        if (stop) break;
        if (Job* job = takeJob()) {
            job->work->execute(job->argument);
            finishJob(job);
        } else if (!stop) {
            jobGate.wait();
        }
    }
    return 0;
}

void FWorkerThread::waitWhilePaused() {
    while (paused && !stop) pauseGate.wait();
}

FWorkerThread::Job* FWorkerThread::takeJob() {
    std::lock_guard lock(queue.getMutex());
    // Once terminate has begun, queued jobs are only drained.
    Job* job = stop ? nullptr : static_cast<Job*>(queue.popFront());
    if (job) {
        job->queued = false;
        jobInHand = executing = job;
    }
    return job;
}

void FWorkerThread::finishJob(Job* job) {
    {
        std::lock_guard lock(queue.getMutex());
        executing = nullptr;
        if (jobInHand == job) jobInHand = nullptr;
        if (job->queued) return;  // put back to run again
    }
    job->work->release();
    delete job;
}
