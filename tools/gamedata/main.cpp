// The game-data maker: turns the readable sources in assets/ into the banks, sounds and icons of the program folder.
//
//   make_gamedata build ASSETS_DIR PROGRAM_DIR ICON_HEADER
//       writes PROGRAM_DIR/gamedata/ (five .abk banks, ten .wav sounds), PROGRAM_DIR/icon.bmp
//       and the options dialog's icon as the C++ header ICON_HEADER.
//   make_gamedata sheet PROGRAM_DIR SHEET.png
//       reads the banks back from PROGRAM_DIR/gamedata/ and draws them all, with the screens
//       they make, on one contact sheet.
#include <cstdio>
#include <exception>
#include <string>

#include "contact_sheet.h"
#include "data_error.h"
#include "game_data.h"

int main(int Argc, char** Argv) {
    const std::string Mode = Argc > 1 ? Argv[1] : "";
    try {
        if (Mode == "build" && Argc == 5) {
            gamedata::MakeGameData(Argv[2], Argv[3], Argv[4]);
            return 0;
        }
        if (Mode == "sheet" && Argc == 4) {
            gamedata::MakeContactSheet(Argv[2], Argv[3]);
            return 0;
        }
        std::fprintf(stderr,
                     "usage: make_gamedata build ASSETS_DIR PROGRAM_DIR ICON_HEADER\n"
                     "       make_gamedata sheet PROGRAM_DIR SHEET.png\n");
        return 2;
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "make_gamedata: error: %s\n", Error.what());
        return 1;
    }
}
