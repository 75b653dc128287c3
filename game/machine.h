// The machine: its text screen with the lever, markers, coins, pay-out and reel sounds.
#pragma once
#include <cstdint>
#include <string>

#include "engine/sprite.h"
#include "game/machine_start.h"

// The handler of a new game: sets up the machine and its three reels.
void BeginPlay();
void StartGame();

class TTextScreen : public TSprite {
public:
    TTextScreen();
    // One frame of the machine (game end, lever, marker, pay-out, coins, reel sounds).
    void Move() override;
    const char* ClassName() const override { return "TTextScreen"; }

    int32_t Counter = 0;       // lever frames, then 1 + coins paid + empty ticks in a pay-out
    int32_t TickCounter = 0;   // pay-out frames since the last tick
    int32_t PayRemaining = 0;  // the part of the last win not yet moved into the coins
    bool Jackpot = false;      // a "777" line was found and its message is still to show

private:
    void Print(const std::string& S, int32_t Column, int32_t Row);
    void PrintLever(const char* Middle);
    void PrintCoins();
    void PayOut();
    void PlayReelSounds();
};
