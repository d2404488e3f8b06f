// Desktop services that start other programs: showing an item in the file
// manager and starting an application. Programs are always started from an
// argument vector (posix_spawn), never through a shell, so no file name can
// smuggle in a command. Tests replace the spawner and start nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace plat::files {

class Spawner {
public:
    virtual ~Spawner() = default;
    // [any-thread] Starts argv (argv[0] is looked up in PATH when it holds no
    // '/'), waits for its end and answers its exit status; null when it could
    // not be started or ended by a signal.
    virtual std::optional<int> run(const std::vector<std::string>& argv) = 0;
    // [any-thread] Starts argv and leaves it running; its end is collected in
    // the background. The process id, or null when it could not be started.
    virtual std::optional<int> launch(const std::vector<std::string>& argv) = 0;
    // [any-thread] A process started by launch has not ended yet.
    virtual bool isRunning(int pid) = 0;
};

// [main-thread] The spawner used from now on (borrowed; the caller keeps it
// alive while it is set); null restores the one that really starts programs.
void setSpawner(Spawner* spawner);
// [any-thread]
Spawner& spawner();

// [any-thread] "file://" and the absolute path, escaped (uripath.h).
std::string fileUri(const std::string& absolutePath);

// [main-thread] Shows the item selected in the file manager (its D-Bus
// ShowItems call), or else opens the folder holding it. False when the item
// does not exist or nothing could be started.
bool revealItem(const std::string& path);

// [main-thread] Starts the executable file at path. Its process id, or null
// (errno set) when path is no executable file or it could not be started.
std::optional<int> launchApplication(const std::string& path);

}  // namespace plat::files
