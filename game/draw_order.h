// The order in which the game's sprites are drawn: each one's Z, back to front.
#pragma once
#include <cstdint>

constexpr int32_t CabinetZ = 0;      // the full-screen cabinet, painted once behind everything
constexpr int32_t IntroZ = 0;        // the attract screen, alone in its scene
constexpr int32_t ReelZ = 50;        // the three reels, seen through the machine's reel window
constexpr int32_t MachineZ = 90;     // the machine, in front of the reels
constexpr int32_t PayTableZ = 99;    // the pay table, opaque over the reels and the machine
constexpr int32_t LogoZ = 100;       // the maker's logo
constexpr int32_t LightningZ = 999;  // the lightning, over the logo
