// Playing the machine in tests: a new game, its sprites, keys by the frame, reels stopping on given symbols.
#pragma once
#include <array>
#include <string>

#include "engine/text_utils.h"
#include "game/machine.h"
#include "game/reels.h"
#include "platform/rtl_random.h"
#include "support/game_fixture.h"

// Makes the next draw start afresh from Seed. Storing a seed equal to the one in use does not
// restart the generator, so it is first moved on to another one.
inline void Reseed(uint32_t Seed) {
    RandSeed = Seed + 1;
    Random(1);
    RandSeed = Seed;
}

class MachineFixture : public GameFixture {
protected:
    // Starts the program and sets up a new game from the seed 2024: the next frame is the game's first.
    void NewGame(bool Sounds = false) {
        Start(false, 16, Sounds);
        Reseed(2024);
        Scene = SceneNewGame;
        Frames(1);
    }
    TTextScreen* Machine() { return static_cast<TTextScreen*>(Find("00Text")); }
    TPlayerSprite* ReelSprite(int Number) {
        static const char* const Names[4] = {"", "01PlayerSprite", "02PlayerSprite", "03PlayerSprite"};
        return static_cast<TPlayerSprite*>(Find(Names[Number]));
    }
    // Count cells of the machine's text from (Column, Row).
    std::string Cells(int Column, int Row, int Count) {
        return Machine()->Text.substr(static_cast<std::size_t>(TextIndex(Column, Row, 40)),
                                      static_cast<std::size_t>(Count));
    }
    // Holds Key down for one frame, then lets it go.
    void Tap(SDLKey Key) {
        Press(Key);
        Frames(1);
        Release(Key);
    }
    void Insert(int Count) {
        for (int i = 0; i < Count; ++i) Tap(SDLK_c);
    }
    bool AllStopped() { return ReelSprite(1)->Stopped && ReelSprite(2)->Stopped && ReelSprite(3)->Stopped; }
    // Runs frames until reel 3 has stopped and then the frame in which the machine evaluates the lines.
    // Returns the number of frames run.
    int RunToEvaluation() {
        int Run = 0;
        while (!ReelSprite(3)->Stopped && Run < 2000) {
            Frames(1);
            ++Run;
        }
        Frames(1);
        return Run + 1;
    }
    // Runs frames until the machine is ready again (at most Limit frames); returns the frames run.
    int RunToReady(int Limit = 20000) {
        int Run = 0;
        while (!Ready && Run < Limit) {
            Frames(1);
            ++Run;
        }
        return Run;
    }

    // The strip value (a font-map position) of a reel symbol: the blank 1, "0" to "7" 2 to 9.
    static uint8_t StripValue(char Symbol) { return static_cast<uint8_t>(Symbol == ' ' ? 1 : Symbol - '0' + 2); }
    static char SymbolOf(uint8_t Value) { return Value == 1 ? ' ' : static_cast<char>('0' + Value - 2); }
    static int Wrap(int Position) { return ((Position - 1) % 9 + 9) % 9 + 1; }

    // Lays out the strip of a standing reel so that its next spin stops with Shown (top, middle,
    // bottom: three different symbols) in the window. "7" stays at strip position 9; the other
    // symbols fill the strip in rising order. The stop count is the reel's own draw.
    void ForceStop(int Number, const std::string& Shown) {
        TPlayerSprite* R = ReelSprite(Number);
        int Seven = static_cast<int>(Shown.find('7'));
        int Top = Seven < 0 ? 4 : Wrap(9 + Seven);  // the strip position that shows on top
        std::array<uint8_t, 10> Strip{};
        for (int i = 0; i < 3; ++i)
            Strip[static_cast<std::size_t>(Wrap(Top - i))] = StripValue(Shown[static_cast<std::size_t>(i)]);
        if (Seven < 0) Strip[9] = 9;
        uint8_t Next = 1;
        for (int Position = 1; Position <= 9; ++Position) {
            if (Strip[static_cast<std::size_t>(Position)] != 0) continue;
            while (Shown.find(SymbolOf(Next)) != std::string::npos || Next == 9) ++Next;
            Strip[static_cast<std::size_t>(Position)] = Next++;
        }
        R->Strip = Strip;
        // The top symbol enters at the shift before the stopping one.
        int Shifts = R->StopAt[static_cast<std::size_t>(R->ReelNo)] - 1;
        R->StripPos = static_cast<int8_t>(Wrap(Top - Shifts));
        R->Text.clear();
        for (int i = 0; i < 4; ++i) R->Text += SymbolOf(Strip[static_cast<std::size_t>(Wrap(R->StripPos - i))]);
    }
    void ForceStops(const std::string& Reel1, const std::string& Reel2, const std::string& Reel3) {
        ForceStop(1, Reel1);
        ForceStop(2, Reel2);
        ForceStop(3, Reel3);
    }
};
