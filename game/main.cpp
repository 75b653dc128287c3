// The program started directly: the game with the options stored in setting.dat.
#include <cstdio>
#include <exception>

#include "game/shell.h"
#include "platform/rtl_file.h"

int main() {
    SetCurrentDir(ProgramFolder());
    try {
        InitGame();
        RunGame();
    } catch (const std::exception& E) {
        ShutdownAfterError();
        std::fprintf(stderr, "brimtaloon: %s\n", E.what());
        return 1;
    }
}
