#include "platform/folders/volumewatcher.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace plat::folders {
namespace {

bool sameVolume(const Volume& a, const Volume& b) {
    return a.root == b.root && a.device == b.device;
}

// The members of from that to lacks.
std::vector<VolumeChange> missingFrom(const std::vector<Volume>& from, const std::vector<Volume>& to, bool mounted) {
    std::vector<VolumeChange> changes;
    for (const Volume& volume : from) {
        const bool kept =
            std::any_of(to.begin(), to.end(), [&](const Volume& other) { return sameVolume(volume, other); });
        if (!kept) changes.push_back({mounted, volume});
    }
    return changes;
}

}  // namespace

std::vector<VolumeChange> volumeChanges(const std::vector<Volume>& before, const std::vector<Volume>& after) {
    std::vector<VolumeChange> changes = missingFrom(before, after, false);
    std::vector<VolumeChange> mounts = missingFrom(after, before, true);
    changes.insert(changes.end(), mounts.begin(), mounts.end());
    return changes;
}

VolumeWatcher::~VolumeWatcher() {
    stop();
}

bool VolumeWatcher::start(Callback callback) {
    if (thread.joinable() || !callback) return false;
    const int tableFd = open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    if (tableFd < 0) return false;
    wakeFd = eventfd(0, EFD_CLOEXEC);
    if (wakeFd < 0) {
        close(tableFd);
        return false;
    }
    thread = std::thread(&VolumeWatcher::run, this, tableFd, std::move(callback));
    return true;
}

void VolumeWatcher::stop() {
    if (!thread.joinable()) return;
    const uint64_t one = 1;
    while (write(wakeFd, &one, sizeof one) < 0 && errno == EINTR) {
    }
    thread.join();
    close(wakeFd);
    wakeFd = -1;
}

void VolumeWatcher::run(int tableFd, Callback callback) {
    std::vector<Volume> known = volumes();
    pollfd watched[2] = {{tableFd, POLLPRI, 0}, {wakeFd, POLLIN, 0}};
    for (;;) {
        if (poll(watched, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (watched[1].revents != 0) break;
        if ((watched[0].revents & (POLLPRI | POLLERR)) == 0) continue;
        std::vector<Volume> now = volumes();
        for (const VolumeChange& change : volumeChanges(known, now))
            callback(change);
        known = std::move(now);
    }
    close(tableFd);
}

}  // namespace plat::folders
