// A fixture that runs the real game headless, frame by frame, on small banks of its own.
#pragma once
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/sound_slots.h"
#include "engine/sprite_engine.h"
#include "engine/stored_files.h"
#include "game/game_state.h"
#include "game/shell.h"
#include "support/test_support.h"

// Writes gamedata/ with every bank of the bank table (plain colour strips of the right cell
// sizes) and, when Sounds, the WAV file of every sound slot (half a second of a tone), into the
// working folder.
void WriteGameData(bool Sounds);
// Makes gamedata/ in the working folder the real game data that the build made in the
// program folder; fails when the build has not made it.
void UseBuiltGameData();

// Starts the game headless as the program does: Options stored in setting.dat and read by the
// start-up, the generator started afresh from Seed, no key down. The game state is the caller's.
void StartHeadlessGame(const TSettings& Options, uint32_t Seed);
// Ends it: the engine and SDL shut down, the play area back at the screen's corner.
void StopHeadlessGame();

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Starts the game as the program would, with these options.
    void Start(bool FullScreen = false, uint8_t Depth = 16, bool Sounds = false);
    // Runs frames of the main loop (without the waits).
    void Frames(int N);
    // Runs frames, at least one, until the sprite of a scene is in the engine after one ("00Intro"
    // the attract screen, "00Text" the machine), however many scenes come first; the test fails
    // when it is not there within Limit frames.
    void FramesUntilThere(const std::string& Sprite, int Limit = 10000);
    // Holds a key down or lets it go, as SDL's keyboard state array shows it.
    void Press(SDLKey Key) { SDL_GetKeyState(nullptr)[Key] = 1; }
    void Release(SDLKey Key) { SDL_GetKeyState(nullptr)[Key] = 0; }
    bool Held(SDLKey Key) { return SDL_GetKeyState(nullptr)[Key] == 1; }
    // The sprite named Name, or null.
    TSprite* Find(const std::string& Name);

    std::unique_ptr<TempDir> Folder;
};
