#include "platform/files/desktop.h"

#include "platform/files/uripath.h"

#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <limits.h>
#include <mutex>
#include <set>
#include <thread>

extern char** environ;

namespace plat::files {
namespace {

// Seconds the file manager has to answer before the folder is opened instead.
constexpr const char* kShowItemsTimeout = "5";

std::optional<pid_t> startProcess(const std::vector<std::string>& argv) {
    if (argv.empty()) {
        errno = EINVAL;
        return std::nullopt;
    }
    std::vector<char*> arguments;
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, arguments[0], nullptr, nullptr, arguments.data(), environ);
    if (error != 0) {
        errno = error;
        return std::nullopt;
    }
    return pid;
}

std::optional<int> waitForExit(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return std::nullopt;
    }
    return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
}

class SystemSpawner final : public Spawner {
public:
    std::optional<int> run(const std::vector<std::string>& argv) override {
        const std::optional<pid_t> pid = startProcess(argv);
        return pid ? waitForExit(*pid) : std::nullopt;
    }

    std::optional<int> launch(const std::vector<std::string>& argv) override {
        const std::optional<pid_t> pid = startProcess(argv);
        if (!pid) return std::nullopt;
        {
            std::lock_guard<std::mutex> guard(lock);
            running.insert(*pid);
        }
        std::thread([this, pid = *pid] {
            waitForExit(pid);
            std::lock_guard<std::mutex> guard(lock);
            running.erase(pid);
        }).detach();
        return *pid;
    }

    bool isRunning(int pid) override {
        std::lock_guard<std::mutex> guard(lock);
        return running.count(pid) != 0;
    }

private:
    std::mutex lock;
    std::set<int> running;
};

// Never destroyed: reaper threads may still use it while the process exits.
SystemSpawner& systemSpawner() {
    static SystemSpawner* instance = new SystemSpawner;
    return *instance;
}

std::atomic<Spawner*> current{nullptr};

std::string absolutePath(const std::string& path) {
    if (!path.empty() && path.front() == '/') return path;
    char folder[PATH_MAX];
    return getcwd(folder, sizeof folder) ? std::string(folder) + "/" + path : std::string();
}

std::string containingFolder(const std::string& path) {
    const size_t end = path.find_last_not_of('/');
    const size_t slash = end == std::string::npos ? std::string::npos : path.rfind('/', end);
    if (slash == std::string::npos || slash == 0) return "/";
    return path.substr(0, slash);
}

bool showInFileManager(const std::string& uri) {
    const std::vector<std::string> call = {
        "gdbus",
        "call",
        "--session",
        "--timeout",
        kShowItemsTimeout,
        "--dest",
        "org.freedesktop.FileManager1",
        "--object-path",
        "/org/freedesktop/FileManager1",
        "--method",
        "org.freedesktop.FileManager1.ShowItems",
        // The escaped URI holds no quote or backslash, so it cannot leave the literal.
        "['" + uri + "']",
        "",
    };
    const std::optional<int> status = spawner().run(call);
    return status && *status == 0;
}

}  // namespace

void setSpawner(Spawner* spawner) {
    current.store(spawner);
}

Spawner& spawner() {
    Spawner* chosen = current.load();
    return chosen ? *chosen : systemSpawner();
}

std::string fileUri(const std::string& absolutePath) {
    return "file://" + escapeUriPath(absolutePath);
}

bool revealItem(const std::string& path) {
    struct stat info;
    const std::string item = absolutePath(path);
    if (item.empty() || lstat(item.c_str(), &info) != 0) return false;
    if (showInFileManager(fileUri(item))) return true;
    return spawner().launch({"xdg-open", containingFolder(item)}).has_value();
}

std::optional<int> launchApplication(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return std::nullopt;
    if (!S_ISREG(info.st_mode) || access(path.c_str(), X_OK) != 0) {
        errno = EACCES;
        return std::nullopt;
    }
    // A path without '/' would be looked up in PATH instead of taken as given.
    return spawner().launch({path.find('/') == std::string::npos ? "./" + path : path});
}

}  // namespace plat::files
