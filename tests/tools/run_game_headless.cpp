// The game without the options dialog, for tests: starts from setting.dat in its own folder and
// runs a given number of frames back to back, holding keys in chosen frames, then quits.
//
//   run_game_headless FRAMES [KEY@FRAME ...]     KEY: F1, c, p, v or esc; frames count from 1
//
// KEY@+N holds the key N frames after the frame that sets up the attract screen, wherever that
// falls (+0 is that frame).
//
// An error that leaves a frame ends the program as START does: the game's window closed, a line
// "brimtaloon: <message>" on standard error and exit code 1.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/sound_slots.h"
#include "engine/stored_files.h"
#include "game/game_state.h"
#include "game/shell.h"
#include "platform/rtl_file.h"

namespace {

struct TKeyPress {
    long Frame;
    SDLKey Key;
    bool FromIntro;  // Frame counts from the attract screen's set-up
};

bool ParseKeyPress(const std::string& Argument, TKeyPress& Press) {
    static const std::map<std::string, SDLKey> Keys = {
        {"F1", SDLK_F1}, {"c", SDLK_c}, {"p", SDLK_p}, {"v", SDLK_v}, {"esc", SDLK_ESCAPE}};
    std::string::size_type At = Argument.find('@');
    if (At == std::string::npos) return false;
    auto Key = Keys.find(Argument.substr(0, At));
    const bool FromIntro = Argument.compare(At + 1, 1, "+") == 0;
    const char* Number = Argument.c_str() + At + (FromIntro ? 2 : 1);
    char* End = nullptr;
    long Frame = std::strtol(Number, &End, 10);
    if (Key == Keys.end() || End == Number || *End != '\0' || Frame < (FromIntro ? 0 : 1)) return false;
    Press = TKeyPress{Frame, Key->second, FromIntro};
    return true;
}

int Usage() {
    std::fprintf(stderr, "usage: run_game_headless FRAMES [KEY@FRAME | KEY@+FRAME ...]  (KEY: F1, c, p, v, esc)\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    char* End = nullptr;
    long Frames = std::strtol(argv[1], &End, 10);
    if (*End != '\0' || Frames < 0) return Usage();
    std::vector<TKeyPress> Presses;
    for (int i = 2; i < argc; ++i) {
        TKeyPress Press{};
        if (!ParseKeyPress(argv[i], Press)) return Usage();
        Presses.push_back(Press);
    }

    SetCurrentDir(ProgramFolder());
    try {
        // What the dialog's START hands over: the stored options, the sound option in force.
        LoadSettings();
        SoundEnabled = Settings.SoundOn != 0;
        InitGame();
        Uint8* Keys = SDL_GetKeyState(nullptr);
        long IntroFrame = 0;  // the frame that set up the attract screen; 0: not yet
        for (long Frame = 1; Frame <= Frames; ++Frame) {
            if (IntroFrame == 0 && Scene == SceneIntro) IntroFrame = Frame;
            auto Due = [&](const TKeyPress& Press) {
                return Press.FromIntro ? IntroFrame != 0 && Frame - IntroFrame == Press.Frame : Frame == Press.Frame;
            };
            for (const TKeyPress& Press : Presses)
                if (Due(Press)) Keys[Press.Key] = 1;
            if (!RunFrame()) break;
            for (const TKeyPress& Press : Presses)
                if (Due(Press)) Keys[Press.Key] = 0;
        }
    } catch (const std::exception& E) {
        ShutdownAfterError();
        std::fprintf(stderr, "brimtaloon: %s\n", E.what());
        return 1;
    }
    QuitGame();
}
