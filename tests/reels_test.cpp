// The reels: strip and start picture, scrolling and stopping, the symbols they publish, the keys.
#include <set>
#include <vector>

#include "support/machine_play.h"

namespace {

// Colour C as the screen can hold it.
SDL_Color OnScreen(SDL_Color C) {
    SDL_Color Held{0, 0, 0, 0};
    SDL_GetRGB(SDL_MapRGB(ScreenSurface->format, C.r, C.g, C.b), ScreenSurface->format, &Held.r, &Held.g, &Held.b);
    return Held;
}

// Whether the screen shows, around (X, Y), the middle of the reel picture of Symbol.
bool ShowsSymbol(const TPlayerSprite* R, char Symbol, int X, int Y) {
    int Picture = (Symbol == ' ' ? 1 : Symbol - '0' + 2) - 1;
    return SameColour(PixelColour(ScreenSurface, X, Y), OnScreen(PixelColour(R->Sheet.get(), Picture * 40 + 20, 20)));
}

}  // namespace

class Reels : public MachineFixture {
protected:
    // A new game in the running program, its reels made from Seed.
    void NewGameFrom(uint32_t Seed) {
        Reseed(Seed);
        Scene = SceneNewGame;
        Frames(1);
    }
    // The strip position at which Symbol stands on reel R.
    static int PositionOf(const TPlayerSprite* R, char Symbol) {
        for (int Position = 1; Position <= 9; ++Position)
            if (SymbolOf(R->Strip[static_cast<std::size_t>(Position)]) == Symbol) return Position;
        return 0;
    }
};

TEST_F(Reels, StripsKeepTheSevenAtPositionNineAndShuffleTheOtherEight) {
    Start();
    std::set<uint8_t> SeenFirst;
    for (uint32_t Seed = 1; Seed <= 40; ++Seed) {
        NewGameFrom(Seed);
        for (int N = 1; N <= 3; ++N) {
            const TPlayerSprite* R = ReelSprite(N);
            EXPECT_EQ(R->Strip[9], 9);
            std::set<uint8_t> Values(R->Strip.begin() + 1, R->Strip.begin() + 9);
            EXPECT_EQ(Values, (std::set<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8})) << Seed << " reel " << N;
            SeenFirst.insert(R->Strip[1]);
        }
    }
    EXPECT_EQ(SeenFirst.size(), 8u);  // every one of the eight comes to the front
}

TEST_F(Reels, ASeedGivesTheStripsStartPicturesAndStopCountsInTheOrderOfTheDraws) {
    Start();
    for (uint32_t Seed : {7u, 2024u, 99991u}) {
        Reseed(Seed);
        struct {
            std::array<uint8_t, 10> Strip{};
            int First = 0, StopAt = 0;
        } Drawn[4];
        for (int N = 1; N <= 3; ++N) {
            auto& D = Drawn[N];
            for (uint8_t i = 1; i <= 9; ++i) D.Strip[i] = i;
            for (int Swap = 0; Swap < 501; ++Swap)
                std::swap(D.Strip[1], D.Strip[static_cast<std::size_t>(Random(8) + 1)]);
            D.First = Random(8) + 1;
            D.StopAt = Random(10) + 10 + 20 * N;
        }
        NewGameFrom(Seed);
        for (int N = 1; N <= 3; ++N) {
            const TPlayerSprite* R = ReelSprite(N);
            EXPECT_EQ(R->Strip, Drawn[N].Strip);
            EXPECT_EQ(R->StripPos, Wrap(Drawn[N].First + 6));
            EXPECT_EQ(R->StopAt[static_cast<std::size_t>(N)], Drawn[N].StopAt);
        }
    }
}

TEST_F(Reels, TheStartPictureShowsPositionsOneThreeAndSixOnFromTheDraw) {
    Start();
    bool SawEight = false;
    std::set<int> Draws;
    for (uint32_t Seed = 1; Seed <= 60; ++Seed) {
        NewGameFrom(Seed);
        for (int N = 1; N <= 3; ++N) {
            const TPlayerSprite* R = ReelSprite(N);
            int P = Wrap(R->StripPos - 6);  // the bottom symbol is the one at p + 6
            Draws.insert(P);
            std::string Expected;
            for (int Offset : {0, 1, 3, 6}) Expected += SymbolOf(R->Strip[static_cast<std::size_t>(Wrap(P + Offset))]);
            EXPECT_EQ(R->Text, Expected) << Seed << " reel " << N;
            EXPECT_TRUE(R->Stopped);
            EXPECT_EQ(R->Steps, 0);
            if (N == 1 && P == 8 && !SawEight) {
                SawEight = true;
                // p = 8: hidden position 8, visible 9, 2 and 5; on the screen from the first frame.
                EXPECT_EQ(R->StripPos, 5);
                EXPECT_EQ(R->Text[1], '7');
                Frames(1);
                for (int Cell = 1; Cell <= 3; ++Cell) {
                    int Shown = Cell == 1 ? 9 : Cell == 2 ? 2 : 5;
                    char Symbol = SymbolOf(R->Strip[static_cast<std::size_t>(Shown)]);
                    EXPECT_TRUE(ShowsSymbol(R, Symbol, 24 + 20, 24 + 40 * (Cell - 1) + 20)) << Cell;
                }
            }
        }
    }
    EXPECT_TRUE(SawEight);
    EXPECT_EQ(Draws, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));  // p is never 9
}

TEST_F(Reels, ASpinningReelMovesFourPixelsAFrameAndShiftsEveryTenFrames) {
    NewGame();
    Insert(1);
    TPlayerSprite* R1 = ReelSprite(1);
    TPlayerSprite* R2 = ReelSprite(2);
    Tap(SDLK_p);  // frame 0: reels 2 and 3 already move, reel 1 from the next frame
    EXPECT_EQ(R1->Y, -16);
    EXPECT_EQ(R2->Y, -12);
    for (int Frame = 1; Frame <= 100; ++Frame) {
        std::string Old1 = R1->Text, Old2 = R2->Text;
        int Strip1 = R1->StripPos;
        Frames(1);
        EXPECT_EQ(R1->Y, -16 + 4 * (Frame % 10)) << Frame;
        EXPECT_EQ(R2->Y, -16 + 4 * ((Frame + 1) % 10)) << Frame;
        EXPECT_EQ(R1->Steps, Frame / 10);
        EXPECT_EQ(R2->Steps, (Frame + 1) / 10);
        if (Frame % 10 == 0) {
            // The next strip position comes in at the top, the bottom symbol drops out.
            EXPECT_EQ(R1->StripPos, Wrap(Strip1 + 1));
            EXPECT_EQ(R1->Text,
                      std::string(1, SymbolOf(R1->Strip[static_cast<std::size_t>(R1->StripPos)])) + Old1.substr(0, 3));
        } else {
            EXPECT_EQ(R1->Text, Old1);
        }
        EXPECT_EQ(R2->Text != Old2, (Frame + 1) % 10 == 0) << Frame;
    }
}

TEST_F(Reels, StopCountsAreDrawnFromTheirOwnTenValues) {
    Start();
    std::set<int> Counts[4];
    for (uint32_t Seed = 1; Seed <= 300; ++Seed) {
        NewGameFrom(Seed);
        for (int N = 1; N <= 3; ++N) Counts[N].insert(ReelSprite(N)->StopAt[static_cast<std::size_t>(N)]);
    }
    for (int N = 1; N <= 3; ++N) {
        std::set<int> Range;
        for (int Count = 10 + 20 * N; Count < 20 + 20 * N; ++Count) Range.insert(Count);
        EXPECT_EQ(Counts[N], Range) << N;
    }
}

TEST_F(Reels, ReelsStopInTurnAfterTheirCountsAndShowWhatTheyPublish) {
    Start();
    int Redrawn[4] = {0, 0, 0, 0};  // stops after which the next count differs from the last
    for (uint32_t Seed = 1; Seed <= 20; ++Seed) {
        SCOPED_TRACE(Seed);
        NewGameFrom(Seed);
        Insert(1);
        const int Drawn[4] = {0, ReelSprite(1)->StopAt[1], ReelSprite(2)->StopAt[2], ReelSprite(3)->StopAt[3]};
        Tap(SDLK_p);
        int Moving[4] = {0, 0, 1, 1};  // frames of movement; reels 2 and 3 moved in the pull's frame
        int StoppedAt[4] = {0, 0, 0, 0};
        for (int Frame = 1; !ReelSprite(3)->Stopped; ++Frame) {
            double Before[4] = {0, ReelSprite(1)->Y, ReelSprite(2)->Y, ReelSprite(3)->Y};
            bool WasStopped[4] = {false, ReelSprite(1)->Stopped, ReelSprite(2)->Stopped, ReelSprite(3)->Stopped};
            Frames(1);
            for (int N = 1; N <= 3; ++N) {
                TPlayerSprite* R = ReelSprite(N);
                if (R->Y != Before[N]) ++Moving[N];
                if (WasStopped[N] || !R->Stopped) continue;
                StoppedAt[N] = Frame;
                const std::string& Shown = N == 1 ? Reel1Symbols : N == 2 ? Reel2Symbols : Reel3Symbols;
                EXPECT_EQ(Shown, R->Text.substr(1, 3));
                EXPECT_EQ(R->Y, -16);
                EXPECT_EQ(R->Steps, 0);
                int Top = PositionOf(R, Shown[0]);
                EXPECT_EQ(Shown[1], SymbolOf(R->Strip[static_cast<std::size_t>(Wrap(Top - 1))]));
                EXPECT_EQ(Shown[2], SymbolOf(R->Strip[static_cast<std::size_t>(Wrap(Top - 2))]));
                EXPECT_GE(R->StopAt[static_cast<std::size_t>(N)], 10 + 20 * N);  // drawn anew for the next spin
                EXPECT_LE(R->StopAt[static_cast<std::size_t>(N)], 19 + 20 * N);
                Redrawn[N] += R->StopAt[static_cast<std::size_t>(N)] != Drawn[N];
            }
            ASSERT_LT(Frame, 1000);
        }
        EXPECT_LT(StoppedAt[1], StoppedAt[2]);
        EXPECT_LT(StoppedAt[2], StoppedAt[3]);
        for (int N = 1; N <= 3; ++N) {
            EXPECT_EQ(Moving[N], 10 * Drawn[N]) << N;
            EXPECT_GE(Moving[N], 100 + 200 * N) << N;
            EXPECT_LE(Moving[N], 190 + 200 * N) << N;
        }
        // The window shows the symbols published, top to bottom.
        Frames(1);
        for (int N = 1; N <= 3; ++N) {
            TPlayerSprite* R = ReelSprite(N);
            const std::string& Shown = N == 1 ? Reel1Symbols : N == 2 ? Reel2Symbols : Reel3Symbols;
            for (int Cell = 0; Cell < 3; ++Cell)
                EXPECT_TRUE(
                    ShowsSymbol(R, Shown[static_cast<std::size_t>(Cell)], 24 + 40 * (N - 1) + 20, 24 + 40 * Cell + 20));
        }
        Ready = true;  // as the end of the pay-out leaves it, for the next game
    }
    for (int N = 1; N <= 3; ++N) EXPECT_GT(Redrawn[N], 0) << N;
}

class ReelKeys : public MachineFixture {};

TEST_F(ReelKeys, CoinsGoInOneAFrameUpToFiveAndAreRefusedAboveWithoutClearing) {
    NewGame(true);
    Press(SDLK_c);
    Frames(1);
    EXPECT_FALSE(Held(SDLK_c));  // one press, one coin
    Frames(1);
    EXPECT_EQ(Bet, 1);
    EXPECT_TRUE(Mix_Playing(-1));
    Insert(4);
    EXPECT_EQ(Bet, 5);
    EXPECT_EQ(Coins, 75);
    Press(SDLK_c);
    Frames(3);
    EXPECT_TRUE(Held(SDLK_c));
    EXPECT_EQ(Bet, 5);
    EXPECT_EQ(Coins, 75);
    Press(SDLK_ESCAPE);  // cashing out at Bet 5 is refused too
    Frames(2);
    EXPECT_FALSE(GameOver);
    EXPECT_EQ(Scene, SceneRunning);
}

TEST_F(ReelKeys, CWithNoCoinsIsClearedAndDoesNothing) {
    NewGame(true);
    Coins = 0;
    Press(SDLK_c);
    Frames(1);
    EXPECT_FALSE(Held(SDLK_c));
    EXPECT_EQ(Bet, 0);
    EXPECT_EQ(Coins, 0);
    EXPECT_FALSE(Mix_Playing(-1));
}

TEST_F(ReelKeys, PWithNoCoinInIsRefusedAndKeptForLater) {
    NewGame();
    Press(SDLK_p);
    Frames(3);
    EXPECT_TRUE(Held(SDLK_p));
    EXPECT_TRUE(Ready);
    EXPECT_TRUE(AllStopped());
    Press(SDLK_c);  // still held, p acts in the frame the coin goes in
    Frames(1);
    EXPECT_EQ(Bet, 1);
    EXPECT_FALSE(Ready);
    EXPECT_FALSE(Held(SDLK_p));
    EXPECT_FALSE(ReelSprite(1)->Stopped);
}

TEST_F(ReelKeys, NothingButTheGameGoesOnWhileTheReelsSpinOrPayOut) {
    NewGame();
    Insert(2);
    ForceStops("123", "456", "7 0");
    Tap(SDLK_p);
    const SDLKey Keys[] = {SDLK_c, SDLK_p, SDLK_v, SDLK_ESCAPE};
    for (int Phase = 0; Phase < 2; ++Phase) {
        if (Phase == 1) RunToEvaluation();
        for (SDLKey Key : Keys) Press(Key);
        Frames(5);
        for (SDLKey Key : Keys) EXPECT_TRUE(Held(Key)) << Phase << " " << Key;
        for (SDLKey Key : Keys) Release(Key);
        EXPECT_EQ(Coins, 78);
        EXPECT_FALSE(ViewMode);
        EXPECT_FALSE(GameOver);
        EXPECT_FALSE(Ready);
    }
}

TEST_F(ReelKeys, KeysTappedDuringAFreezeAreLostAndHeldOnesActWhenItEnds) {
    NewGame();
    Insert(1);
    ForceStops("123", "456", "7 0");
    Tap(SDLK_p);
    RunToEvaluation();
    Frames(15);  // the tick that ends the pay-out freezes the game for 200 frames
    EXPECT_TRUE(Ready);
    Tap(SDLK_c);  // pressed and let go while frozen: lost
    EXPECT_EQ(Bet, 0);
    Frames(100);
    Press(SDLK_c);
    Frames(98);  // up to the last frozen frame, 199 after the tick
    EXPECT_EQ(Bet, 0);
    EXPECT_TRUE(Held(SDLK_c));
    Frames(1);
    EXPECT_EQ(Bet, 1);
    EXPECT_EQ(Coins, 78);
}

TEST_F(ReelKeys, VWithCOpensTheViewAndTheCoinGoesInAsF1ClosesIt) {
    NewGame();
    Press(SDLK_v);
    Press(SDLK_c);
    Frames(1);
    EXPECT_TRUE(ViewMode);
    EXPECT_FALSE(Held(SDLK_v));
    EXPECT_TRUE(Held(SDLK_c));
    Frames(3);
    EXPECT_EQ(Bet, 0);
    EXPECT_EQ(Coins, 80);
    Press(SDLK_F1);
    Frames(1);  // reel 1 closes the view, reel 2 takes the coin
    EXPECT_FALSE(ViewMode);
    EXPECT_FALSE(Held(SDLK_F1));
    EXPECT_FALSE(Held(SDLK_c));
    EXPECT_EQ(Bet, 1);
    EXPECT_EQ(Coins, 79);
    EXPECT_EQ(Find("ScoreScreen"), nullptr);
}

TEST_F(ReelKeys, VWithPReleasesTheReelsButTheyStandUntilF1) {
    NewGame(true);
    Insert(1);
    Press(SDLK_v);
    Press(SDLK_p);
    Frames(1);
    EXPECT_TRUE(ViewMode);
    EXPECT_FALSE(Ready);
    EXPECT_FALSE(Held(SDLK_p));
    for (int N = 1; N <= 3; ++N) EXPECT_FALSE(ReelSprite(N)->Stopped);
    Frames(50);
    for (int N = 1; N <= 3; ++N) EXPECT_EQ(ReelSprite(N)->Y, -16) << N;
    EXPECT_EQ(ReelSoundStep, 2);  // the spinning sound plays on with the view open
    EXPECT_TRUE(Mix_Playing(1));
    Press(SDLK_F1);
    Frames(1);  // reel 1 only closes the view; reels 2 and 3 move at once
    EXPECT_EQ(ReelSprite(1)->Y, -16);
    EXPECT_EQ(ReelSprite(2)->Y, -12);
    EXPECT_EQ(ReelSprite(3)->Y, -12);
    Frames(1);
    EXPECT_EQ(ReelSprite(1)->Y, -12);
}

TEST_F(ReelKeys, EscHeldAsAGameStartsEndsItAtOnce) {
    Start();
    Press(SDLK_ESCAPE);
    Scene = SceneNewGame;
    Frames(1);  // the set-up
    EXPECT_FALSE(GameOver);
    Frames(1);  // the first running frame
    EXPECT_TRUE(GameOver);
    EXPECT_TRUE(Held(SDLK_ESCAPE));  // never cleared
    Frames(1);
    EXPECT_EQ(Scene, SceneTitle);
}

TEST_F(ReelKeys, EscWithCoinsInEndsTheGameAndTheCoinsAreLost) {
    NewGame();
    BestScore = 1000;
    Insert(4);
    Tap(SDLK_ESCAPE);
    EXPECT_TRUE(GameOver);
    EXPECT_EQ(Coins, 76);
    EXPECT_EQ(Bet, 4);
}

TEST_F(ReelKeys, F1WithNoPayTableOnlyClearsTheView) {
    NewGame();
    Frames(1);
    ViewMode = true;
    Press(SDLK_F1);
    Press(SDLK_c);
    Frames(1);
    EXPECT_FALSE(ViewMode);
    EXPECT_FALSE(Held(SDLK_F1));
    EXPECT_EQ(SpriteEngine->Count, 4);
    EXPECT_EQ(Bet, 1);  // reel 2 still takes the coin in that frame
}
