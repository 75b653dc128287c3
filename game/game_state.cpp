// The game's process-wide state and its starting values.
#include "game/game_state.h"

#include "game/machine_start.h"

uint8_t Scene;
int32_t Coins;
int8_t Bet;
bool Ready;
bool ViewMode;
bool LeverDown;
int32_t WinTotal;
uint8_t ReelSoundStep;
bool GameOver;
std::string Reel1Symbols;
std::string Reel2Symbols;
std::string Reel3Symbols;
uint32_t VideoFlags;
bool BackgroundPending;
Uint8* KeyState;

// The starting values, the program's and every reset's.
void ResetGameState() {
    Scene = SceneTitle;
    Coins = StartingCoins;
    Bet = 0;
    Ready = true;
    ViewMode = false;
    LeverDown = false;
    WinTotal = 0;
    ReelSoundStep = 0;
    GameOver = false;
    Reel1Symbols.clear();
    Reel2Symbols.clear();
    Reel3Symbols.clear();
    VideoFlags = 0;
    BackgroundPending = true;
    KeyState = nullptr;
}

namespace {
// Meant: the program starts from the same values, set here once the definitions above stand
// (they come first in this file, so they are made first).
const bool StartingValuesSet = (ResetGameState(), true);
}  // namespace
