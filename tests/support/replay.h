// Recorded games: a seed, the options and the keys held frame by frame, played back through
// the frame-stepped main loop with a hash of every frame's screen and the sounds asked for.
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

// A request that reached SDL_mixer: "play SLOT CHANNEL LOOPS" (the slot whose sound it is, as the
// start-up filled the slots; "?" when no slot held it) or "halt CHANNEL".
struct TSoundRequest {
    int Frame;  // the frame in which it was made; -1: during the start-up
    std::string What;
    bool operator==(const TSoundRequest& Other) const { return Frame == Other.Frame && What == Other.What; }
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
    std::vector<TSoundRequest> Sounds;                  // every sound request, in the order made
};

// A hash of the screen's pixels.
uint64_t ScreenPictureHash();

// Starts the game afresh as a replay begins: no best score, the replay's options and seed.
// Raises an error when the audio device did not open or a sound of the slot table did not
// load, since the sound requests would then not be those of the game.
void StartReplayGame(const TReplay& Replay);
// Ends it, the mixer closed too, so that the next game opens the audio device anew.
void StopReplayGame();

// What one playback saw: each frame's screen hash, and the sound requests.
struct TPlayback {
    std::vector<uint64_t> Screens;
    std::vector<TSoundRequest> Sounds;
};

// Plays the replay in the working folder (the game data must be there), from a fresh start;
// AfterStart is called once the game has started, before the first frame.
TPlayback PlayReplay(const TReplay& Replay, const std::function<void()>& AfterStart = {});

// Fills in the expectations of Replay from one playback.
void RecordExpectations(TReplay& Replay, const std::function<void()>& AfterStart = {});

// "" when the sound requests are the same, otherwise a message that names the first frame in
// which they differ and what each side asked for in it.
std::string SoundDifference(const std::vector<TSoundRequest>& Recorded, const std::vector<TSoundRequest>& Played);

// The replay as text, and back.
std::string ReplayText(const TReplay& Replay);
TReplay ParseReplay(const std::string& Text);

// Gives the new game StartCoins once its machine exists (call after every frame).
void ApplyStartCoins(const TReplay& Replay, bool& Applied);

// The bytes of a file as hex, "" when it is missing.
std::string FileHex(const std::string& Name);
