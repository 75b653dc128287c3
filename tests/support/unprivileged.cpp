// Running a part of a test in a forked child with a time limit: as nobody, with its own rights, or without /proc.
#include "support/unprivileged.h"

#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

namespace {

// The limit given to alarm in every child: when it runs out, the child ends by SIGALRM, and
// InChild reports that signal after whatever text arrived.
const unsigned ChildSecondsAtMost = 60;

// Writes all of Text, looping because write may take only part of it; it stops quietly at the
// first write that returns zero or an error, so the parent then reads a shorter text.
void Tell(int Pipe, const std::string& Text) {
    std::size_t Sent = 0;
    while (Sent < Text.size()) {
        ssize_t Now = write(Pipe, Text.data() + Sent, Text.size() - Sent);
        if (Now <= 0) return;
        Sent += static_cast<std::size_t>(Now);
    }
}

enum class TChild { OwnRights, Nobody, NoProc };

// Takes /proc away from this process alone: "" when done, else why not.
std::string TakeProcAway() {
    // A mount namespace of the process's own keeps the later mounts away from the rest of the
    // system; making every mount private first stops the tmpfs over /proc from spreading back out;
    // the last check proves /proc/self is really hidden.
    if (unshare(CLONE_NEWNS) != 0) return std::string("no mount namespace: ") + std::strerror(errno);
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("the mounts cannot be made private: ") + std::strerror(errno);
    if (mount("none", "/proc", "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=4k") != 0)
        return std::string("nothing can be mounted over /proc: ") + std::strerror(errno);
    if (access("/proc/self", F_OK) == 0) return "/proc/self is still there";
    return "";
}

// Runs Body in a forked child with the time limit, as the given kind of child.
std::string InChild(TChild Kind, const std::function<std::string()>& Body) {
    int Pipe[2];
    if (pipe(Pipe) != 0) return "no pipe to the child";
    pid_t Child = fork();
    if (Child < 0) {
        close(Pipe[0]);
        close(Pipe[1]);
        return "no child";
    }
    if (Child == 0) {
        close(Pipe[0]);
        alarm(ChildSecondsAtMost);
        // Groups go first and the group id before the user id, because once the user id is nobody
        // the process may no longer change them; the geteuid check confirms the drop took effect.
        if (Kind == TChild::Nobody &&
            (setgroups(0, nullptr) != 0 || setresgid(NobodyGroup, NobodyGroup, NobodyGroup) != 0 ||
             setresuid(NobodyUser, NobodyUser, NobodyUser) != 0 || geteuid() != NobodyUser)) {
            Tell(Pipe[1], "the child could not become nobody");
            // _exit skips the forked copy's atexit handlers and stdio buffers; the status is
            // always 0, so the parent learns the outcome only from the text and from a signal.
            _exit(0);
        }
        const std::string NoProc = Kind == TChild::NoProc ? TakeProcAway() : "";
        if (!NoProc.empty()) {
            Tell(Pipe[1], "/proc could not be taken away: " + NoProc);
            _exit(0);
        }
        std::string Said;
        try {
            Said = Body();
        } catch (const std::exception& E) {
            Said = std::string("escaped: ") + E.what();
        }
        Tell(Pipe[1], Said);
        _exit(0);
    }
    // The parent closes its write end so read sees end of file once the child exits; reading
    // everything before waitpid keeps a child with a long text from blocking on a full pipe.
    close(Pipe[1]);
    std::string Said;
    char Chunk[512];
    ssize_t Got;
    while ((Got = read(Pipe[0], Chunk, sizeof Chunk)) > 0) Said.append(Chunk, static_cast<std::size_t>(Got));
    close(Pipe[0]);
    int Status = 0;
    waitpid(Child, &Status, 0);
    if (WIFSIGNALED(Status)) return Said + "[the child ended by signal " + std::to_string(WTERMSIG(Status)) + "]";
    return Said;
}

}  // namespace

// True only when the effective user id is root.
bool CanActAsNobody() { return geteuid() == 0; }

std::string AsNobody(const std::function<std::string()>& Body) { return InChild(TChild::Nobody, Body); }
std::string InChildWithinLimit(const std::function<std::string()>& Body) { return InChild(TChild::OwnRights, Body); }
std::string WithoutProc(const std::function<std::string()>& Body) { return InChild(TChild::NoProc, Body); }
