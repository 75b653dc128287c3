// The game's sounds: the rate the engine plays them at, and which WAV file each loaded slot holds.
#pragma once
#include <array>

// Samples a second: the engine opens the sound at this rate, and the game's WAV files are made at it.
constexpr int SoundSampleRate = 22050;

struct TSoundSlot {
    int Slot;          // slot number, 0 to 19
    const char* File;  // file name in the data folder
};

enum : int {
    SoundCoinIn = 0,      // a coin inserted
    SoundCoinOut = 1,     // the lever pulled; one pay-out tick
    SoundReelStop = 2,    // a reel stopping
    SoundPull = 3,        // loaded; no screen plays it
    SoundWinBell = 4,     // a win of 1 to 99 coins
    SoundBigWin = 5,      // a win of 100 coins or more
    SoundReel1Spin = 6,   // reel 1 spinning (looped)
    SoundReel2Spin = 7,   // reel 2 spinning (looped)
    SoundReel3Spin = 8,   // reel 3 spinning (looped)
    SoundLightning = 13,  // the lightning over the logo; plays even with sound off
};

// The sounds in the order they are loaded at start-up.
constexpr std::array<TSoundSlot, 10> SoundSlots{{
    {SoundCoinIn, "coin_i.wav"},
    {SoundCoinOut, "coin_w.wav"},
    {SoundReelStop, "end_run.wav"},
    {SoundPull, "pull.wav"},
    {SoundWinBell, "win_bell.wav"},
    {SoundBigWin, "what_a_win.wav"},
    {SoundReel1Spin, "sample_1.wav"},
    {SoundReel2Spin, "sample_2.wav"},
    {SoundReel3Spin, "sample_3.wav"},
    {SoundLightning, "lightning.wav"},
}};

// Whether sounds play (the lightning plays regardless).
extern bool SoundEnabled;
