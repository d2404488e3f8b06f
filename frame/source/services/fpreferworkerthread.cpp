// One recursive mutex guards the queue of jobs with their keys and the job in
// hand. The gate is reset after every wait, so any number of signals given
// while the worker was busy count as one.
#include "services/fpreferworkerthread.h"

#include "base/cmobject.h"

#include <algorithm>
#include <mutex>

FPreferWorkerThread::FPreferWorkerThread(const char* name) { this->name = name ? name : ""; }

bool FPreferWorkerThread::addJob(FWorkClass* work, int32 argument) {
    return addJobWithKey(work, nullptr, argument);
}

bool FPreferWorkerThread::addJobWithKey(FWorkClass* work, CmObject* key, int32 argument) {
    if (!work) return false;
    bool wake = false;
    {
        std::lock_guard lock(mutex);
        if (key && std::any_of(queue.begin(), queue.end(), [key](const Job& job) { return job.key == key; }))
            return false;
        if (notStarted) {
            setPriority(0);
            if (!start()) return false;
            notStarted = false;
        }
        if (key) key->addRef();
        queue.push_back(Job{work, argument, key});
        wake = !paused && !inHand.work;
    }
    if (wake) gate.signalAll();
    return true;
}

bool FPreferWorkerThread::prefer(CmObject* key) {
    std::lock_guard lock(mutex);
    if (inHand.work && inHand.key == key) return true;
    const auto found = std::find_if(queue.begin(), queue.end(), [key](const Job& job) { return job.key == key; });
    if (found == queue.end()) return false;
    const Job job = *found;
    queue.erase(found);
    queue.push_front(job);
    return true;
}

void FPreferWorkerThread::pause() {
    std::lock_guard lock(mutex);
    paused = true;
    if (inHand.work) inHand.work->cancel();
}

void FPreferWorkerThread::resume() {
    {
        std::lock_guard lock(mutex);
        if (!paused) return;
        paused = false;
    }
    gate.signalAll();
}

void FPreferWorkerThread::clearAll() {
    paused = false;
    {
        std::lock_guard lock(mutex);
        dropAllLocked();
    }
    gate.signalAll();
}

void FPreferWorkerThread::terminate() {
    stop = true;
    paused = false;
    {
        std::lock_guard lock(mutex);
        dropAllLocked();
    }
    gate.signalAll();
    // No time limit, as for FWorkerThread: the work in hand is released by
    // the worker once its execute has returned.
    waitForEnd(-1);
    delete this;
}

void FPreferWorkerThread::dropAllLocked() {
    if (inHand.work) inHand.work->cancel();
    if (inHand.key) inHand.key->release();
    inHand.key = nullptr;
    // One at a time: a release may add a job again.
    while (!queue.empty()) {
        const Job job = queue.front();
        queue.pop_front();
        job.work->cancel();
        job.work->release();
        if (job.key) job.key->release();
    }
}

int32 FPreferWorkerThread::run() {
    while (!stop) {
        while (paused && !stop) waitAtGate();
        if (stop) break;
        const Job job = takeJob();
        if (job.work) {
            job.work->execute(job.argument);
            finishJob();
        } else if (!stop) {
            waitAtGate();
        }
    }
    return 0;
}

void FPreferWorkerThread::waitAtGate() {
    gate.wait();
    gate.reset();
}

FPreferWorkerThread::Job FPreferWorkerThread::takeJob() {
    std::lock_guard lock(mutex);
    if (stop || queue.empty()) return Job{};
    inHand = queue.front();
    queue.pop_front();
    return inHand;
}

void FPreferWorkerThread::finishJob() {
    Job done;
    {
        std::lock_guard lock(mutex);
        done = inHand;
        inHand = Job{};
    }
    done.work->release();
    if (done.key) done.key->release();
}
