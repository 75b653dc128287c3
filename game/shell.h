// The game shell: start-up, the main loop with its scene switch, frame pacing and the quit.
#pragma once
#include <cstdint>

#include "platform/rtl_errors.h"

// SDL's video could not be started or the screen could not be opened.
class EVideoError : public Exception {
public:
    using Exception::Exception;
};

// Starts video from the stored settings, sets icon and caption, makes the engine, loads the
// sounds. Raises EVideoError when there is no screen.
void InitGame();
// The main loop; never returns.
[[noreturn]] void RunGame();
// One frame of the main loop without its wait: the events, then the scene. False when a quit
// event was seen (the scene then did not run).
bool RunFrame();
// Milliseconds to wait after this frame: frames come in pairs, FramePairMilliseconds a pair.
uint32_t FrameDelay();
// FrameDelay for a given tick count.
uint32_t FrameDelayAt(uint32_t Now);
// The deadline of the current pair of frames.
extern uint32_t NextTick;
// Frees the engine and shuts SDL down, then ends the process with exit code 0.
[[noreturn]] void QuitGame();
// After an error left the game: frees what exists (the engine, the erase background) and
// shuts SDL down, so no window is left.
void ShutdownAfterError();
