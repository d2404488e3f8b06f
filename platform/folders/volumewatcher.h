// Mount and unmount events: a thread waits for the kernel to flag a change of
// the mount table (POLLPRI on /proc/self/mountinfo) and reports the user
// volumes that came or went since it last looked.
#pragma once

#include "platform/folders/volumes.h"

#include <functional>
#include <thread>
#include <vector>

namespace plat::folders {

struct VolumeChange {
    bool mounted = false;  // false: unmounted
    Volume volume;
};

// [any-thread] What changed from one list to the next: unmounts first, then
// mounts, each in list order. A volume counts as the same when its root and
// device are.
std::vector<VolumeChange> volumeChanges(const std::vector<Volume>& before, const std::vector<Volume>& after);

class VolumeWatcher {
public:
    using Callback = std::function<void(const VolumeChange& change)>;

    VolumeWatcher() = default;
    ~VolumeWatcher();
    VolumeWatcher(const VolumeWatcher&) = delete;
    VolumeWatcher& operator=(const VolumeWatcher&) = delete;

    // [main-thread] Starts watching; callback runs on the watcher's thread.
    // False when already watching or the mount table cannot be watched.
    bool start(Callback callback);
    // [main-thread] Stops watching and waits for the thread; no callback runs
    // after it returns.
    void stop();
    // [main-thread]
    bool isRunning() const { return thread.joinable(); }

private:
    void run(int tableFd, Callback callback);

    std::thread thread;
    int wakeFd = -1;
};

}  // namespace plat::folders
