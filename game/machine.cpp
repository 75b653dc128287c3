// The machine's frame: the lever pulled for a few frames, the bet marker, evaluating the lines
// once the reels stand, the pay-out tick by tick, game over and cash-out with the best score,
// and the spinning and stop sounds of the three reels one after another.
#include "game/machine.h"

#include "engine/sound_slots.h"
#include "engine/sprite_engine.h"
#include "engine/stored_files.h"
#include "engine/text_utils.h"
#include "game/data_files.h"
#include "game/draw_order.h"
#include "game/game_state.h"
#include "game/machine_start.h"
#include "game/pay_lines.h"
#include "game/reels.h"
#include "game/timing.h"

void BeginPlay() { StartGame(); }

void StartGame() {
    SpriteEngine->Clear();
    auto* Machine = new TTextScreen();
    SpriteEngine->AddSprite(Machine, ZeroPad(SpriteEngine->Count, 2) + "Text");
    SpriteEngine->AddSprite(new TPlayerSprite(0.0, 0.0), "01PlayerSprite");
    SpriteEngine->AddSprite(new TPlayerSprite(40.0, 0.0), "02PlayerSprite");
    SpriteEngine->AddSprite(new TPlayerSprite(80.0, 0.0), "03PlayerSprite");
    Scene = SceneRunning;
}

// In front of the reels, behind the pay table; see-through where its cells are spaces, the reel
// window.
TTextScreen::TTextScreen() {
    SetUp(Banks::Font, TextScreenColumns, MachineZ, true);
    Text = MachineLayout;
    X = 0;
    Y = 0;
    Coins = StartingCoins;
    Bet = 0;
    ViewMode = false;
    Jackpot = false;
    GameOver = false;
    Create();
}

void TTextScreen::Print(const std::string& S, int32_t Column, int32_t Row) { PrintAt(Text, S, Column, Row); }

// The coin count, four cells wide at least; a longer count runs on to the right. Padding it to
// ten cells is meant: the cells after it, up to the widest count (ten digits), are cleared so
// that a count that shrinks below 10000 leaves no old digits; row 7 is empty there.
void TTextScreen::PrintCoins() {
    std::string Count = PadNumber(Coins, 4, "?");
    if (Count.size() < 10) Count += std::string(10 - Count.size(), '?');
    Print(Count, CoinCountColumn, CoinCountRow);
}

void TTextScreen::PrintLever(const char* Middle) {
    Print(LeverTop, LeverColumn, LeverRow);
    Print(Middle, LeverColumn, LeverRow + 1);
    Print(LeverBottom, LeverColumn, LeverRow + 2);
}

void TTextScreen::Move() {
    if (GameOver) {
        if (static_cast<int64_t>(Coins) > static_cast<int64_t>(BestScore)) BestScore = static_cast<uint32_t>(Coins);
        SaveBestScore();
        Scene = SceneTitle;
    }
    if (!ViewMode) {
        // The frame that puts the lever back still draws it pulled.
        if (LeverDown) {
            Counter = Counter + 1;
            if (Counter >= LeverPulledFrames) {
                Counter = 0;
                LeverDown = false;
            }
            PrintLever(LeverMiddlePulled);
        } else {
            PrintLever(LeverMiddleAtRest);
        }
        ShowBetMarker(Text, Bet);
        if (Ready || !Reel(1)->Stopped || !Reel(2)->Stopped || !Reel(3)->Stopped) PrintCoins();
        else PayOut();
        if (!Reel(1)->Stopped && !Reel(2)->Stopped && !Reel(3)->Stopped) {
            Print(SpinningMessage, MessageColumn, MessageRow);
            Print(NoMessage, MessageColumn, SecondMessageRow);
        }
    }
    PlayReelSounds();
}

void TTextScreen::PayOut() {
    if (Counter == 0) {
        WinTotal = 0;
        Counter = 1;
        EvaluateActiveLines(Text, Bet, Jackpot);
        PayRemaining = WinTotal;
        if (PayRemaining >= 1 && PayRemaining <= 99) {
            SpriteEngine->PlaySound(SoundWinBell, -1, false);
        }
        if (PayRemaining >= 100 && !Jackpot) {
            SpriteEngine->PlaySound(SoundBigWin, -1, false);
            Print("what?a?win?", MessageColumn, MessageRow);
            SpriteEngine->Pause(BigWinFreezeFrames / FreezeUnitFrames);
        }
        if (Jackpot) {
            Jackpot = false;
            SpriteEngine->PlaySound(SoundBigWin, -1, false);
            Print("777?jackpot", MessageColumn, MessageRow);
            SpriteEngine->Pause(BigWinFreezeFrames / FreezeUnitFrames);
        }
    }
    Bet = 0;
    TickCounter = TickCounter + 1;
    if (TickCounter < PayOutTickFrames) return;

    SpriteEngine->PlaySound(SoundCoinOut, 1, false);
    TickCounter = 0;
    Print("winner?paidS", MessageColumn, MessageRow);
    Print(PadNumber(PayRemaining, 4, "?") + "???coins", MessageColumn, SecondMessageRow);
    PrintCoins();
    if (Counter == 1) SpriteEngine->Pause(FirstTickFreezeFrames / FreezeUnitFrames);

    if (PayRemaining % 10 != 0) {
        PayRemaining -= 1;
        Coins += 1;
    } else if (PayRemaining % 100 != 0) {
        PayRemaining -= 10;
        Coins += 10;
        Counter += 9;
    } else if (PayRemaining % 1000 != 0) {
        PayRemaining -= 100;
        Coins += 100;
        Counter += 99;
    } else if (PayRemaining % 10000 != 0) {
        PayRemaining -= 1000;
        Coins += 1000;
        Counter += 999;
    }
    Counter = Counter + 1;

    if (Counter > WinTotal + 1) {
        Counter = 0;
        Ready = true;
        EraseAllMarkers(Text);
        Print(ReadyMessage, MessageColumn, MessageRow);
        Print(ReadySecondMessage, MessageColumn, SecondMessageRow);
        if (Coins == 0) {
            Print(NoMessage, MessageColumn, MessageRow);
            Print("?game??over?", MessageColumn, SecondMessageRow);
            GameOver = true;
            SpriteEngine->Pause(GameOverFreezeFrames / FreezeUnitFrames);
        }
    }
}

void TTextScreen::PlayReelSounds() {
    // A table, one row a case, kept as written.
    // clang-format off
    switch (ReelSoundStep) {
        case 1: SpriteEngine->PlaySound(SoundReel1Spin, 1, true); ReelSoundStep = 2; break;
        case 3: SpriteEngine->PlaySound(SoundReelStop, 1, false); ReelSoundStep = 4; break;
        case 4: SpriteEngine->PlaySound(SoundReel2Spin, 2, true); ReelSoundStep = 5; break;
        case 6: SpriteEngine->PlaySound(SoundReelStop, 2, false); ReelSoundStep = 7; break;
        case 7: SpriteEngine->PlaySound(SoundReel3Spin, 3, true); ReelSoundStep = 8; break;
        case 9: SpriteEngine->PlaySound(SoundReelStop, 3, false); ReelSoundStep = 0; break;
        default: break;
    }
    // clang-format on
}
