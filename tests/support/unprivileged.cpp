// Running a part of a test in a forked child with a time limit, as the unprivileged user or not.
#include "support/unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>

namespace {

const unsigned ChildSecondsAtMost = 60;

void Tell(int Pipe, const std::string& Text) {
    std::size_t Sent = 0;
    while (Sent < Text.size()) {
        ssize_t Now = write(Pipe, Text.data() + Sent, Text.size() - Sent);
        if (Now <= 0) return;
        Sent += static_cast<std::size_t>(Now);
    }
}

// Runs Body in a forked child with the time limit, as nobody when AsNobodyUser.
std::string InChild(bool AsNobodyUser, const std::function<std::string()>& Body) {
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
        if (AsNobodyUser && (setgroups(0, nullptr) != 0 || setresgid(NobodyGroup, NobodyGroup, NobodyGroup) != 0 ||
                             setresuid(NobodyUser, NobodyUser, NobodyUser) != 0 || geteuid() != NobodyUser)) {
            Tell(Pipe[1], "the child could not become nobody");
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

bool CanActAsNobody() { return geteuid() == 0; }

std::string AsNobody(const std::function<std::string()>& Body) { return InChild(true, Body); }
std::string InChildWithinLimit(const std::function<std::string()>& Body) { return InChild(false, Body); }
