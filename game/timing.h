// The game's pace and every duration of its screens. All game time is counted in frames of the
// main loop, never in milliseconds: the pace alone turns frames into seconds, so a different
// pace makes the whole game faster or slower, and the sounds, which play in milliseconds, are
// cut at other moments of it.
#pragma once
#include <cstdint>

#include "engine/sprite_engine.h"

// The pace: frames come in pairs, and a pair lasts this long plus the work of its first frame
// (about 100 frames a second).
constexpr uint32_t FramePairMilliseconds = 20;

// The engine freezes every sprite in whole units of this many frames.
constexpr int32_t FreezeUnitFrames = TSpriteEngine::FreezeUnitFrames;

// The machine.
constexpr int32_t LeverPulledFrames = 21;       // the lever shows pulled for 21 frames after a pull
constexpr int32_t PayOutTickFrames = 16;        // a pay-out tick in every 16th running frame
constexpr int32_t BigWinFreezeFrames = 400;     // after the message of a win of 100 or more
constexpr int32_t FirstTickFreezeFrames = 200;  // after the first tick of every pay-out
constexpr int32_t GameOverFreezeFrames = 500;   // "game over" stands this long
static_assert(BigWinFreezeFrames % FreezeUnitFrames == 0 && FirstTickFreezeFrames % FreezeUnitFrames == 0 &&
                  GameOverFreezeFrames % FreezeUnitFrames == 0,
              "the engine freezes in whole units of FreezeUnitFrames");

// The reels: a spinning reel moves this many pixels a frame, so with its 40-pixel symbols it
// takes a new symbol every 10 frames; it stops after its first stop count plus a draw of 0 to
// 9 more shifts (reel 1 after 30 to 39, reel 2 after 50 to 59, reel 3 after 70 to 79). The
// ranges never overlap, so the reels always stop in the order 1, 2, 3.
constexpr int32_t ReelPixelsPerFrame = 4;
constexpr int32_t ReelFirstStopShifts[4] = {0, 30, 50, 70};  // by reel number, 1 to 3
constexpr int32_t ReelStopSpread = 10;

// The attract screen: the stored text page and the key help take turns every 1500 frames.
constexpr uint16_t IntroPageFrames = 1500;

// The title scene's time line, in frames of the logo's steps.
constexpr int32_t LightningSoundFrame = 190;  // the thunder sound starts
constexpr int32_t LightningFrame = 200;       // the logo shows and the lightning strikes
constexpr int32_t FadeStartFrame = 550;       // the logo is drawn with alpha from here
constexpr int32_t FadeEndFrame = 600;         // the last frame of the fade, alpha 6
constexpr int32_t FadeStepPerFrame = 5;       // alpha falls by this much a frame in the fade
constexpr int32_t TitleEndFrame = 613;        // the attract screen follows
// The lightning: each of its frame texts shows for 10 steps; it goes at its 110th step.
constexpr int8_t LightningFrameSteps = 10;
constexpr uint8_t LightningSteps = 110;
