// TPlayerSprite: one reel of the machine, and the keys of a running game.
#pragma once
#include <array>
#include <cstdint>

#include "engine/sprite.h"

class TPlayerSprite : public TSprite {
public:
    // A reel placed 24 pixels right of and 16 above (X, Y), with a freshly shuffled strip.
    TPlayerSprite(double X, double Y);
    // Scrolls while spinning, stops after its count of shifts, and takes the keys.
    void Move() override;
    const char* ClassName() const override { return "TPlayerSprite"; }

    std::array<uint8_t, 10> Strip{};  // positions 1 to 9: the symbol at each, as a font-map position
    int8_t ReelNo = 0;                // 1, 2 or 3 from left to right
    int8_t Steps = 0;                 // symbol shifts since the reel last stopped
    std::array<int8_t, 4> StopAt{};   // shifts after which reel 1, 2 or 3 stops
    int8_t StripPos = 0;              // strip position of the symbol added last
    bool Stopped = false;             // the reel is at rest

private:
    void Stop();
    void TakeKeys();
};

// The reel named "01PlayerSprite", "02PlayerSprite" or "03PlayerSprite".
TPlayerSprite* Reel(int Number);
