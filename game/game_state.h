// The game's process-wide state: the scene, the coins and bet, the machine's flags.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>

enum : uint8_t { SceneTitle = 0, SceneIntro = 1, SceneNewGame = 6, SceneRunning = 12 };

extern uint8_t Scene;             // what the main loop runs in the next frame
extern int32_t Coins;             // the coins the player holds
extern int8_t Bet;                // coins inserted for the next pull = active pay lines
extern bool Ready;                // the machine is idle
extern bool ViewMode;             // the pay table is open
extern bool LeverDown;            // the lever is drawn pulled
extern int32_t WinTotal;          // the sum of the line wins of the last pull
extern uint8_t ReelSoundStep;     // step of the reel-sound sequence, 0 to 9
extern bool GameOver;             // the running game is to end
extern std::string Reel1Symbols;  // the symbols each reel showed at its last stop, top to bottom
extern std::string Reel2Symbols;
extern std::string Reel3Symbols;
extern uint32_t VideoFlags;     // 0 in a window, SDL_FULLSCREEN in full screen
extern bool BackgroundPending;  // the cabinet picture is still to be put on the screen
extern Uint8* KeyState;         // SDL's keyboard state array, 1 while a key is down

// Puts every value back as at the start of the program (for tests and replays).
void ResetGameState();
