// A private X server: Xvfb picks a free display itself and names it on a pipe once it listens.
#include "support/xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

extern char** environ;

// With NoEventMask the event goes to the client that created W; format 32 puts the
// WM_DELETE_WINDOW atom in l[0] and a timestamp in l[1]; XFlush sends it at once.
void SendCloseRequest(Display* X, Window W) {
    XEvent Event{};
    Event.xclient.type = ClientMessage;
    Event.xclient.window = W;
    Event.xclient.message_type = XInternAtom(X, "WM_PROTOCOLS", False);
    Event.xclient.format = 32;
    Event.xclient.data.l[0] = static_cast<long>(XInternAtom(X, "WM_DELETE_WINDOW", False));
    Event.xclient.data.l[1] = CurrentTime;
    XSendEvent(X, W, False, NoEventMask, &Event);
    XFlush(X);
}

std::string StartXvfb(int Width, int Height, pid_t& Pid) {
    // Pid is 0 on every return before a server was spawned.
    Pid = 0;
    int Pipe[2];
    if (pipe(Pipe) != 0) return "";
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    // In Xvfb only the pipe's write end stays open, and its number follows -displayfd; its
    // standard output and error go to /dev/null.
    posix_spawn_file_actions_addclose(&Actions, Pipe[0]);
    posix_spawn_file_actions_addopen(&Actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&Actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> Words = {"Xvfb",
                                      "-displayfd",
                                      std::to_string(Pipe[1]),
                                      "-nolisten",
                                      "tcp",
                                      "-screen",
                                      "0",
                                      std::to_string(Width) + "x" + std::to_string(Height) + "x24"};
    // Arguments point into Words, so Words must outlive the posix_spawnp call.
    std::vector<char*> Arguments;
    for (std::string& Word : Words) Arguments.push_back(Word.data());
    Arguments.push_back(nullptr);
    int Result = posix_spawnp(&Pid, "Xvfb", &Actions, nullptr, Arguments.data(), environ);
    posix_spawn_file_actions_destroy(&Actions);
    // Closing the parent's copy of the write end lets read see end of file when Xvfb exits without
    // naming a display.
    close(Pipe[1]);
    if (Result != 0) {
        close(Pipe[0]);
        Pid = 0;
        return "";
    }
    std::string Number;
    pollfd Wait{Pipe[0], POLLIN, 0};
    char C = 0;
    while (poll(&Wait, 1, 10000) > 0 && read(Pipe[0], &C, 1) == 1 && C != '\n') Number += C;
    close(Pipe[0]);
    if (!Number.empty()) setenv("DISPLAY", (":" + Number).c_str(), 1);
    return Number;
}
