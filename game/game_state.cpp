// The game's process-wide state and its starting values.
#include "game/game_state.h"

#include "game/machine_start.h"

uint8_t Scene = SceneTitle;
int32_t Coins = StartingCoins;
int8_t Bet = 0;
bool Ready = true;
bool ViewMode = false;
bool LeverDown = false;
int32_t WinTotal = 0;
uint8_t ReelSoundStep = 0;
bool GameOver = false;
std::string Reel1Symbols;
std::string Reel2Symbols;
std::string Reel3Symbols;
uint32_t VideoFlags = 0;
bool BackgroundPending = true;
Uint8* KeyState = nullptr;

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
