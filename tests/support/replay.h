// Recorded games: a seed, the options and the keys held frame by frame, played back through
// the frame-stepped main loop with a hash of every frame's screen.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/stored_files.h"

struct TKeyChange {
    int Frame;  // the frame before which the change is made (counted from 0)
    SDLKey Key;
    bool Down;
};

struct TReplay {
    std::string Name;
    uint32_t Seed = 0;
    TSettings Options{0, 16, 0};
    int Frames = 0;                // frames to run
    int32_t StartCoins = 0;        // when not 0: the coins the game begins with (set by the test)
    std::vector<TKeyChange> Keys;  // in frame order
    // What the recording saw, checked on playback.
    uint64_t ScreenHash = 0;                            // of every frame's screen hash in turn
    std::vector<std::pair<int, uint64_t>> Checkpoints;  // frame -> that frame's screen hash
    std::string BestScoreFile;                          // hiscore1.dat's bytes at the end, as hex ("" = absent)
};

// A hash of the screen's pixels.
uint64_t ScreenPictureHash();

// Starts the game afresh as a replay begins: no best score, the replay's options and seed.
void StartReplayGame(const TReplay& Replay);

// Plays the replay in the working folder (the game data must be there), from a fresh start;
// OnFrame is called after each frame with its number. Returns each frame's screen hash.
std::vector<uint64_t> PlayReplay(const TReplay& Replay, const std::function<void(int)>& OnFrame = {});

// Fills in the expectations of Replay from one playback.
void RecordExpectations(TReplay& Replay);

// The replay as text, and back.
std::string ReplayText(const TReplay& Replay);
TReplay ParseReplay(const std::string& Text);

// Gives the new game StartCoins once its machine exists (call after every frame).
void ApplyStartCoins(const TReplay& Replay, bool& Applied);

// The bytes of a file as hex, "" when it is missing.
std::string FileHex(const std::string& Name);
