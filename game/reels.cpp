// Reels: the shuffled strip, spinning a few pixels a frame with a new symbol every 10 frames,
// stopping after 30-39, 50-59 or 70-79 shifts, and the keys c, p, v, Esc and F1.
#include "game/reels.h"

#include <SDL.h>

#include "engine/font_map.h"
#include "engine/sound_slots.h"
#include "engine/sprite_engine.h"
#include "game/data_files.h"
#include "game/draw_order.h"
#include "game/game_state.h"
#include "game/pay_table.h"
#include "game/timing.h"
#include "platform/rtl_random.h"

namespace {

char SymbolOf(uint8_t StripValue) { return FontMap[static_cast<std::size_t>(StripValue) - 1]; }

// A new count of shifts for the next spin of reel Number.
int8_t DrawStopCount(int8_t Number) {
    if (Number < 1 || Number > 3) return 0;
    return static_cast<int8_t>(Random(ReelStopSpread) + ReelFirstStopShifts[Number]);
}

bool Down(SDLKey Key) { return KeyState[Key] == 1; }

// All three reels stand and the machine is ready.
bool Idle() { return Reel(1)->Stopped && Reel(2)->Stopped && Reel(3)->Stopped && Ready; }

const char* const ReelNames[4] = {"", "01PlayerSprite", "02PlayerSprite", "03PlayerSprite"};

}  // namespace

TPlayerSprite* Reel(int Number) {
    return static_cast<TPlayerSprite*>(SpriteEngine->GetSprite(SpriteEngine->IndexOfName(ReelNames[Number])));
}

TPlayerSprite::TPlayerSprite(double X_, double Y_) {
    SetUp(Banks::Fruits, 1, ReelZ, false);
    X = X_ + 24;
    Y = Y_ - 16;
    for (uint8_t i = 1; i <= 9; ++i) Strip[i] = i;
    // Meant: the shuffle swaps position 1 with positions 1 to 8 only, so the seven never leaves
    // position 9; the replays and every recorded game rely on these draws.
    for (int Swap = 0; Swap < 501; ++Swap) std::swap(Strip[1], Strip[static_cast<std::size_t>(Random(8) + 1)]);
    // Meant: the start picture steps 0, 1, 2, 3 on from p, so it shows positions p, p+1, p+3
    // and p+6, three visible symbols that are not neighbours on the strip.
    StripPos = static_cast<int8_t>(Random(8) + 1);
    for (int i = 0; i < 4; ++i) {
        StripPos = static_cast<int8_t>(StripPos + i);
        if (StripPos > 9) StripPos = static_cast<int8_t>(StripPos - 9);
        Text += SymbolOf(Strip[static_cast<std::size_t>(StripPos)]);
    }
    ReelNo = X == 24 ? 1 : X == 64 ? 2 : X == 104 ? 3 : 0;
    Steps = 0;
    Stopped = true;
    StopAt[static_cast<std::size_t>(ReelNo)] = DrawStopCount(ReelNo);
    Create();
}

void TPlayerSprite::Stop() {
    Steps = 0;
    StopAt[static_cast<std::size_t>(ReelNo)] = DrawStopCount(ReelNo);
    Stopped = true;
    std::string Shown = Text.substr(0, 3);
    if (ReelNo == 1) Reel1Symbols = Shown;
    else if (ReelNo == 2) Reel2Symbols = Shown;
    else if (ReelNo == 3) Reel3Symbols = Shown;
    ReelSoundStep = static_cast<uint8_t>(ReelSoundStep + 1);
}

void TPlayerSprite::Move() {
    KeyState = SDL_GetKeyState(nullptr);
    if (ViewMode) {
        if (Down(SDLK_F1)) {
            KeyState[SDLK_F1] = 0;
            ViewMode = false;
            int32_t Page = SpriteEngine->IndexOfName("ScoreScreen");
            if (Page != -1) SpriteEngine->GetSprite(Page)->Kill();
        }
        return;
    }
    if (!Stopped) {
        Y = Y + ReelPixelsPerFrame;
        if (Y > CellH - 20) {
            Steps = static_cast<int8_t>(Steps + 1);
            if (Steps == StopAt[static_cast<std::size_t>(ReelNo)]) Stop();
            Y = Y - CellH;
            StripPos = static_cast<int8_t>(StripPos == 9 ? 1 : StripPos + 1);
            Text = std::string(1, SymbolOf(Strip[static_cast<std::size_t>(StripPos)])) + Text.substr(0, 3);
        }
    }
    TakeKeys();
}

void TPlayerSprite::TakeKeys() {
    if (Down(SDLK_v) && Idle()) {
        KeyState[SDLK_v] = 0;
        ViewMode = true;
        SpriteEngine->AddSprite(new TScoreScreen(), "ScoreScreen");
    }
    if (Down(SDLK_c) && Bet < 5 && Idle() && !ViewMode) {
        KeyState[SDLK_c] = 0;
        if (Coins > 0) {
            Bet = static_cast<int8_t>(Bet + 1);
            Coins = Coins - 1;
            SpriteEngine->PlaySound(SoundCoinIn, -1, false);
        }
    }
    if (Down(SDLK_p) && Idle() && Bet > 0) {
        KeyState[SDLK_p] = 0;
        Ready = false;
        LeverDown = true;
        for (int Number = 1; Number <= 3; ++Number) Reel(Number)->Stopped = false;
        SpriteEngine->PlaySound(SoundCoinOut, -1, false);
        ReelSoundStep = 1;
    }
    // Meant: Esc is refused with five coins in (a full bet must be played), and it is never
    // cleared, so each reel that runs while it is held sets GameOver again, to no effect.
    if (Down(SDLK_ESCAPE) && Bet < 5 && Idle() && !ViewMode) GameOver = true;
}
