// Opening a web address: the opener is spawned with an argument vector and reaped by a
// detached thread, so it leaves no zombie behind.
#include "platform/forms/open_url.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <vector>

extern char** environ;

void OpenURL(const std::string& Url, const std::string& Opener) {
    std::string Program = Opener, Argument = Url;
    std::vector<char*> Arguments{Program.data(), Argument.data(), nullptr};

    // The opener starts with no signal blocked and the usual reaction to a broken pipe.
    posix_spawnattr_t Attributes;
    if (posix_spawnattr_init(&Attributes) != 0) return;
    sigset_t NoSignals, DefaultSignals;
    sigemptyset(&NoSignals);
    sigemptyset(&DefaultSignals);
    sigaddset(&DefaultSignals, SIGPIPE);
    posix_spawnattr_setsigmask(&Attributes, &NoSignals);
    posix_spawnattr_setsigdefault(&Attributes, &DefaultSignals);
    posix_spawnattr_setflags(&Attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    // It reads nothing and says nothing: its complaints would be reports of a failure.
    posix_spawn_file_actions_t Files;
    if (posix_spawn_file_actions_init(&Files) != 0) {
        posix_spawnattr_destroy(&Attributes);
        return;
    }
    posix_spawn_file_actions_addopen(&Files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&Files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&Files, 2, "/dev/null", O_WRONLY, 0);
    pid_t Child = 0;
    int Result = posix_spawnp(&Child, Program.c_str(), &Files, &Attributes, Arguments.data(), environ);
    posix_spawn_file_actions_destroy(&Files);
    posix_spawnattr_destroy(&Attributes);
    if (Result != 0) return;

    try {
        std::thread([Child] {
            while (waitpid(Child, nullptr, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // No thread to wait for it: the opener is reaped by nobody, which harms nothing else.
    }
}
