// The machine frame by frame: layout, lever, pay-out ticks, freezes, reel sounds, coins, whole games.
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "game/draw_order.h"
#include "game/machine_start.h"
#include "support/machine_play.h"
#include "support/unprivileged.h"

namespace {

bool FileExists(const char* Name) { return access(Name, F_OK) == 0; }

// Frames after the evaluation frame at which the ticks of a pay-out fall: the first in the 16th
// running frame (after the 400-frame freeze of a big win), the second after the first tick's
// 200-frame freeze, then every 16 frames.
std::vector<int> TickFrames(std::size_t Ticks, bool BigWin) {
    std::vector<int> Frames;
    for (std::size_t i = 0; i < Ticks; ++i)
        Frames.push_back(i == 0 ? (BigWin ? 414 : 15) : Frames.back() + (i == 1 ? 215 : 16));
    return Frames;
}

struct TTick {
    int Frame;               // counted from the evaluation frame
    std::string Message;     // the cells at (5, 18) after the frame
    std::string Remaining;   // the cells at (5, 20)
    std::string CoinsShown;  // the cells at (20, 7)
    int32_t Moved;           // coins added in the frame
};

}  // namespace

class MachineScreen : public MachineFixture {
protected:
    // Whether sound slot Slot is playing on Channel (any channel when -1).
    bool Plays(int Slot, int Channel = -1) {
        for (int C = 0; C < 8; ++C)
            if ((Channel == -1 || C == Channel) && Mix_Playing(C) &&
                Mix_GetChunk(C) == SpriteEngine->Sounds[static_cast<std::size_t>(Slot)])
                return true;
        return false;
    }
    // Runs the pay-out after the evaluation frame up to the frame that makes the machine ready.
    std::vector<TTick> RunTicks() {
        std::vector<TTick> Ticks;
        for (int Frame = 1; Frame < 5000 && !Ready; ++Frame) {
            int32_t Before = Machine()->TickCounter, CoinsBefore = Coins;
            Frames(1);
            if (Before == 15 && Machine()->TickCounter == 0)
                Ticks.push_back({Frame, Cells(5, 18, 12), Cells(5, 20, 12), Cells(20, 7, 4), Coins - CoinsBefore});
        }
        return Ticks;
    }
};

// The layout and the reels agree: the see-through cells of the start layout are exactly the
// cells over the three symbols that each reel shows at rest (all but its hidden top one).
TEST_F(MachineScreen, TheLayoutsReelWindowIsWhereTheReelsShowTheirSymbols) {
    NewGame();
    const std::string Layout = MachineLayout;
    ASSERT_EQ(Layout.size(), 1000u);
    for (int Row = 0; Row < 25; ++Row)
        for (int Column = 0; Column < 40; ++Column) {
            bool OverASymbol = false;
            for (int N = 1; N <= 3; ++N) {
                const TPlayerSprite* R = ReelSprite(N);
                const int Left = static_cast<int>(R->X), Top = static_cast<int>(R->Y) + R->CellH;
                OverASymbol = OverASymbol || (Column * 8 >= Left && Column * 8 + 8 <= Left + R->Width &&
                                              Row * 8 >= Top && Row * 8 + 8 <= static_cast<int>(R->Y) + R->Height);
            }
            EXPECT_EQ(Layout[static_cast<std::size_t>(TextIndex(Column, Row, 40))] == ' ', OverASymbol)
                << "column " << Column << ", row " << Row;
        }
}

TEST_F(MachineScreen, FirstFrameShowsTheStartLayoutWithEightyCoins) {
    NewGame();
    EXPECT_EQ(Machine()->Name, "00Text");
    Frames(1);
    std::string Expected = PutString(MachineLayout, "??80", TextIndex(20, 7, 40));
    EXPECT_EQ(Machine()->Text, Expected);
    EXPECT_EQ(Machine()->Z, MachineZ);
    EXPECT_TRUE(Machine()->ColourKey);
    for (int N = 1; N <= 3; ++N) {
        EXPECT_EQ(ReelSprite(N)->X, 24 + 40 * (N - 1));
        EXPECT_EQ(ReelSprite(N)->Y, -16);
        EXPECT_EQ(ReelSprite(N)->ReelNo, N);
        EXPECT_EQ(ReelSprite(N)->Z, ReelZ);
    }
    // The reel window is see-through: the screen shows reel 2's middle symbol there.
    SDL_Color Reel = PixelColour(ReelSprite(2)->Surface.get(), 20, 40 * 2 + 20);
    EXPECT_TRUE(SameColour(PixelColour(ScreenSurface, 64 + 20, 64 + 20), Reel));
}

TEST_F(MachineScreen, LeverShowsPulledForTheTwentyOneFramesAfterThePull) {
    NewGame();
    Insert(1);
    EXPECT_EQ(Cells(1, 10, 2), "??");  // the marker shows from the machine's next frame
    Frames(1);
    EXPECT_EQ(Cells(1, 10, 2), "IN");
    EXPECT_EQ(Cells(18, 10, 1), "Q");
    EXPECT_EQ(Cells(20, 7, 4), "??79");
    Tap(SDLK_p);  // frame P
    EXPECT_TRUE(LeverDown);
    EXPECT_EQ(Cells(20, 10, 3), "ABC");
    for (int Frame = 1; Frame <= 22; ++Frame) {
        Frames(1);
        EXPECT_EQ(Cells(20, 9, 3), "!?.") << Frame;
        EXPECT_EQ(Cells(20, 10, 3), Frame <= 21 ? "AGH" : "ABC") << Frame;
        EXPECT_EQ(Cells(20, 11, 3), "DEF") << Frame;
        EXPECT_EQ(LeverDown, Frame < 21) << Frame;
        EXPECT_EQ(Cells(5, 18, 12), SpinningMessage);
        EXPECT_EQ(Cells(5, 20, 12), NoMessage);
    }
    EXPECT_EQ(Machine()->Counter, 0);
}

struct PayOutCase {
    const char* Name;
    const char* Reels[3];  // top, middle and bottom of each reel; one coin in: the middle row pays
    int32_t Win;           // the win the reels pay
    int32_t Raise;         // the win the pay-out is given instead (no reel picture pays it), or 0
    int Sound;             // slot played at the evaluation, or -1
    const char* Message;   // shown at (5, 18) from the evaluation
    std::vector<int32_t> Moved;
    std::vector<int32_t> Remaining;  // printed by every tick but the last
};

// Wins of 25 and 150 lie between the amounts that lines can add up to; the pay-out is given them
// in place of the 20 or 100 that the reels paid, right after the evaluation.
// A table, one row a case, kept as written.
// clang-format off
const PayOutCase PayOuts[] = {
    {"Nothing", {"123", "456", "7 0"}, 0, 0, -1, SpinningMessage, {0}, {}},
    {"TwentyFive", {"013", "214", "316"}, 20, 25, 4, SpinningMessage, {1, 1, 1, 1, 1, 10, 10, 0},
     {25, 24, 23, 22, 21, 20, 10}},
    {"HundredAndFifty", {"041", "243", "647"}, 100, 150, 5, "what?a?win?", {10, 10, 10, 10, 10, 100, 0},
     {150, 140, 130, 120, 110, 100}},
    {"Jackpot", {"172", "576", "370"}, 3000, 0, 5, "777?jackpot", {1000, 1000, 1000, 0}, {3000, 2000, 1000}},
};
// clang-format on

TEST_F(MachineScreen, PayOutsTickEverySixteenthRunningFrame) {
    for (const PayOutCase& C : PayOuts) {
        SCOPED_TRACE(C.Name);
        NewGame(true);
        Insert(1);
        ForceStops(C.Reels[0], C.Reels[1], C.Reels[2]);
        Tap(SDLK_p);
        RunToEvaluation();  // frame E
        EXPECT_EQ(WinTotal, C.Win);
        EXPECT_EQ(Bet, 0);
        EXPECT_FALSE(Machine()->Jackpot);
        EXPECT_EQ(Cells(5, 18, 11), std::string(C.Message).substr(0, 11));
        for (int Slot : {4, 5}) EXPECT_EQ(Plays(Slot), Slot == C.Sound) << Slot;
        bool BigWin = C.Win >= 100;
        EXPECT_EQ(ReelSprite(1)->Frozen, BigWin);
        EXPECT_EQ(Machine()->Frozen, BigWin);  // it froze itself too, after its own turn
        EXPECT_EQ(SpriteEngine->Paused, BigWin);
        if (C.Raise) WinTotal = Machine()->PayRemaining = C.Raise;

        std::vector<TTick> Ticks = RunTicks();
        ASSERT_EQ(Ticks.size(), C.Moved.size());
        EXPECT_TRUE(Ready);
        std::vector<int> Expected = TickFrames(C.Moved.size(), BigWin);
        int32_t CoinsBefore = 79;
        for (std::size_t i = 0; i < Ticks.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Ticks[i].Frame, Expected[i]);
            EXPECT_EQ(Ticks[i].Moved, C.Moved[i]);
            EXPECT_EQ(Ticks[i].CoinsShown, PadNumber(CoinsBefore, 4, "?"));
            CoinsBefore += Ticks[i].Moved;
            if (i + 1 < Ticks.size()) {
                EXPECT_EQ(Ticks[i].Message, "winner?paidS");
                EXPECT_EQ(Ticks[i].Remaining, PadNumber(C.Remaining[i], 4, "?") + "???coins");
            } else {
                EXPECT_EQ(Ticks[i].Message, ReadyMessage);
                EXPECT_EQ(Ticks[i].Remaining, ReadySecondMessage);
            }
        }
        EXPECT_EQ(Coins, 79 + (C.Raise ? C.Raise : C.Win));
        EXPECT_EQ(Machine()->Counter, 0);
        EXPECT_EQ(Cells(1, 10, 2), "??");  // the winning line's marker goes when the pay-out ends
        ShutdownAfterError();
    }
}

TEST_F(MachineScreen, AWinOfNothingTicksOnceWithTheCoinSoundAndShowsReadyThroughTheFreeze) {
    NewGame(true);
    Insert(1);
    ForceStops("123", "456", "7 0");
    Tap(SDLK_p);
    RunToEvaluation();
    EXPECT_EQ(Cells(1, 10, 2), "??");  // the losing line's marker is erased at the evaluation
    for (int Frame = 1; Frame < 15; ++Frame) {
        Frames(1);
        EXPECT_NE(Cells(5, 18, 12), "winner?paidS");
    }
    EXPECT_FALSE(Plays(SoundCoinOut, 1));
    Frames(1);  // the 16th frame counted from the evaluation
    EXPECT_TRUE(Plays(SoundCoinOut, 1));
    EXPECT_TRUE(Ready);
    EXPECT_EQ(Coins, 79);
    for (int Frame = 1; Frame < 200; ++Frame) {
        EXPECT_EQ(Cells(5, 18, 12), ReadyMessage);  // "winner?paidS" is never seen
        EXPECT_EQ(Cells(5, 20, 12), ReadySecondMessage);
        ASSERT_TRUE(Machine()->Frozen) << Frame;
        Frames(1);
    }
    EXPECT_FALSE(Machine()->Frozen);
}

TEST_F(MachineScreen, AWinOfNothingWithNoCoinsLeftIsGameOverHeldForFiveHundredFrames) {
    NewGame();
    Coins = 1;
    BestScore = 0;
    Insert(1);
    EXPECT_EQ(Coins, 0);
    ForceStops("123", "456", "7 0");
    Tap(SDLK_p);
    RunToEvaluation();
    Frames(15);  // the only tick
    EXPECT_TRUE(GameOver);
    EXPECT_EQ(Cells(5, 18, 12), NoMessage);
    EXPECT_EQ(Cells(5, 20, 12), "?game??over?");
    EXPECT_EQ(SpriteEngine->PauseFrames, 500);
    Frames(499);
    ASSERT_EQ(Scene, SceneRunning);
    EXPECT_FALSE(FileExists("hiscore1.dat"));
    EXPECT_EQ(Cells(5, 20, 12), "?game??over?");
    Frames(1);  // the first frame after the freeze ends the game
    EXPECT_EQ(Scene, SceneTitle);
    EXPECT_EQ(ReadFile("hiscore1.dat"), std::string(4, '\0'));
    Frames(1);  // the logo scene
    EXPECT_EQ(Find("00Text"), nullptr);
    EXPECT_EQ(SpriteEngine->Count, 1);
}

TEST_F(MachineScreen, ReelSoundsPlayOneAfterAnotherOnTheirChannels) {
    NewGame(true);
    Insert(1);
    const int Stop1 = 10 * ReelSprite(1)->StopAt[1], Stop2 = 10 * ReelSprite(2)->StopAt[2] - 1,
              Stop3 = 10 * ReelSprite(3)->StopAt[3] - 1;
    Tap(SDLK_p);  // frame 0
    EXPECT_TRUE(Plays(SoundCoinOut));
    EXPECT_EQ(ReelSoundStep, 1);
    struct Event {
        int Frame, Channel, Slot;
        bool operator==(const Event& O) const { return Frame == O.Frame && Channel == O.Channel && Slot == O.Slot; }
    };
    std::vector<Event> Seen;
    std::vector<int> Steps;
    Mix_Chunk* Last[4] = {nullptr, Mix_GetChunk(1), Mix_GetChunk(2), Mix_GetChunk(3)};
    for (int Frame = 1; Frame <= Stop3 + 5; ++Frame) {
        Frames(1);
        Steps.push_back(ReelSoundStep);
        for (int Channel = 1; Channel <= 3; ++Channel) {
            Mix_Chunk* Now = Mix_GetChunk(Channel);
            if (Now == Last[Channel]) continue;
            Last[Channel] = Now;
            for (int Slot = 0; Slot < 20; ++Slot)
                if (Now == SpriteEngine->Sounds[static_cast<std::size_t>(Slot)]) {
                    Seen.push_back({Frame, Channel, Slot});
                    EXPECT_TRUE(Mix_Playing(Channel));
                }
        }
    }
    const std::vector<Event> Expected = {{1, 1, 6},         {Stop1 + 1, 1, 2}, {Stop1 + 2, 2, 7},
                                         {Stop2 + 1, 2, 2}, {Stop2 + 2, 3, 8}, {Stop3 + 1, 3, 2}};
    std::string Log;
    for (const Event& E : Seen)
        Log += std::to_string(E.Frame) + ":" + std::to_string(E.Channel) + "=" + std::to_string(E.Slot) + " ";
    EXPECT_TRUE(Seen == Expected) << Log;
    auto StepAfter = [&](int Frame) { return Steps[static_cast<std::size_t>(Frame - 1)]; };
    EXPECT_EQ(StepAfter(1), 2);
    EXPECT_EQ(StepAfter(Stop1 - 1), 2);
    EXPECT_EQ(StepAfter(Stop1), 3);
    EXPECT_EQ(StepAfter(Stop1 + 1), 4);
    EXPECT_EQ(StepAfter(Stop1 + 2), 5);
    EXPECT_EQ(StepAfter(Stop2), 6);
    EXPECT_EQ(StepAfter(Stop2 + 1), 7);
    EXPECT_EQ(StepAfter(Stop2 + 2), 8);
    EXPECT_EQ(StepAfter(Stop3), 9);
    EXPECT_EQ(StepAfter(Stop3 + 1), 0);
    EXPECT_TRUE(Plays(SoundReelStop, 3));
}

TEST_F(MachineScreen, CoinCountsOfFiveDigitsAndMoreLeaveNoOldDigitsWhenTheyShrink) {
    NewGame();
    Frames(1);
    const std::string RestOfRow = Cells(30, 7, 10);
    const struct {
        int32_t Coins;
        const char* Shown;
    } Counts[] = {{12345, "12345?????"}, {2147483647, "2147483647"}, {10000, "10000?????"},
                  {9999, "9999??????"},  {80, "??80??????"},         {0, "???0??????"}};
    for (const auto& C : Counts) {
        Coins = C.Coins;
        Frames(1);
        EXPECT_EQ(Cells(20, 7, 10), C.Shown);
        EXPECT_EQ(Cells(30, 7, 10), RestOfRow);
        EXPECT_EQ(Machine()->Text.size(), 1000u);
    }
}

TEST_F(MachineScreen, ThePayOutEndingTickGivesTheKeysBackInItsOwnFrame) {
    NewGame();
    Insert(1);
    ForceStops("013", "214", "316");  // 20: ticks of 10, 10 and an empty one
    Tap(SDLK_p);
    RunToEvaluation();
    Frames(245);  // ticks at 15 and 230 after the evaluation; the last is due at 246
    EXPECT_FALSE(Ready);
    Press(SDLK_c);
    Frames(1);
    EXPECT_TRUE(Ready);
    EXPECT_EQ(Bet, 1);
    EXPECT_EQ(Coins, 79 + 20 - 1);
    EXPECT_FALSE(Held(SDLK_c));
}

class WholeGame : public MachineFixture {};

TEST_F(WholeGame, CashOutComparesWithTheBestScoreAndAlwaysWritesIt) {
    const struct { uint32_t Best, After; } Cases[] = {{79, 79}, {78, 79}};
    for (const auto& C : Cases) {
        NewGame();
        BestScore = C.Best;
        std::remove("hiscore1.dat");
        Insert(1);         // 79 coins held; the coin in is lost
        Tap(SDLK_ESCAPE);  // frame X
        EXPECT_TRUE(GameOver);
        EXPECT_FALSE(FileExists("hiscore1.dat"));
        Frames(1);  // X + 1
        EXPECT_EQ(Scene, SceneTitle);
        EXPECT_EQ(BestScore, C.After);
        EXPECT_EQ(ReadFile("hiscore1.dat"), (std::string{static_cast<char>(C.After), 0, 0, 0}));
        EXPECT_NE(Find("00Text"), nullptr);
        Frames(1);  // X + 2: the title scene
        EXPECT_EQ(Find("00Text"), nullptr);
        ShutdownAfterError();
    }
}

TEST_F(WholeGame, TheEndOfAGameStoresTheBestScoreInAFolderThePlayerCannotWriteTo) {
    if (!CanActAsNobody()) GTEST_SKIP() << "playing as an ordinary user needs root to set the folder up";
    // A program folder of a system-wide install: the player's own options and best score in it.
    WriteGameData(false);
    WriteFile("setting.dat", std::string{0, 16, 0});
    WriteFile("hiscore1.dat", std::string{5, 0, 0, 0});
    for (const char* Name : {"setting.dat", "hiscore1.dat"}) ASSERT_EQ(chown(Name, NobodyUser, NobodyGroup), 0);
    ASSERT_EQ(chmod(Folder->Path().c_str(), 0555), 0);
    const std::string Seen = AsNobody([&] {
        NewGame();
        BestScore = 5;
        Insert(1);  // 79 coins held
        Tap(SDLK_ESCAPE);
        Frames(1);  // the end of the game stores the best score
        std::string Said = "scene " + std::to_string(static_cast<int>(Scene)) + ", best " + std::to_string(BestScore);
        StopHeadlessGame();
        return Said;
    });
    EXPECT_EQ(Seen, "scene " + std::to_string(static_cast<int>(SceneTitle)) + ", best 79");
    EXPECT_EQ(ReadFile("hiscore1.dat"), (std::string{79, 0, 0, 0}));
    struct stat Info;
    ASSERT_EQ(stat("hiscore1.dat", &Info), 0);
    EXPECT_EQ(Info.st_uid, NobodyUser);
}

TEST_F(WholeGame, QuittingMidGameSavesNothing) {
    NewGame();
    BestScore = 5;
    WriteFile("hiscore1.dat", std::string{5, 0, 0, 0});
    Insert(2);
    Tap(SDLK_p);
    Frames(50);
    SDL_Event Quit{};
    Quit.type = SDL_KEYDOWN;
    Quit.key.keysym.sym = SDLK_q;
    SDL_PushEvent(&Quit);
    EXPECT_FALSE(RunFrame());
    EXPECT_EQ(BestScore, 5u);
    EXPECT_EQ(ReadFile("hiscore1.dat"), std::string({5, 0, 0, 0}));
}

TEST_F(WholeGame, TheSecondTitleSceneNumbersItsLogoOnFromTheGame) {
    Start();
    FramesUntilThere("00Intro");
    Press(SDLK_F1);
    Frames(1);
    Release(SDLK_F1);
    EXPECT_EQ(Scene, SceneNewGame);
    Frames(1);
    ASSERT_NE(Machine(), nullptr);
    Insert(3);
    Tap(SDLK_ESCAPE);
    Frames(1);
    EXPECT_EQ(Scene, SceneTitle);
    const int32_t Next = SpriteEngine->NextId;  // moved on by every sprite made since the start
    Frames(1);
    ASSERT_EQ(SpriteEngine->Count, 1);
    const TSprite* Logo = SpriteEngine->GetSprite(0);
    EXPECT_EQ(Logo->Id, Next);
    EXPECT_EQ(Logo->Name, ZeroPad(Next + 1, 4) + "Logo");  // named by the id after its own, as the first
}

TEST_F(WholeGame, AGameEndingAsThePayTableOpensLeavesTheNextGameWithItClosed) {
    NewGame();
    Tap(SDLK_ESCAPE);  // GameOver set
    Tap(SDLK_v);       // the machine ends the game; then reel 1 opens the view
    EXPECT_EQ(Scene, SceneTitle);
    EXPECT_TRUE(ViewMode);
    EXPECT_NE(Find("ScoreScreen"), nullptr);
    FramesUntilThere("00Intro");
    EXPECT_EQ(Find("ScoreScreen"), nullptr);
    Tap(SDLK_F1);
    Frames(1);  // the new game
    EXPECT_FALSE(ViewMode);
    EXPECT_FALSE(GameOver);
    EXPECT_EQ(Coins, 80);
    Insert(1);
    EXPECT_EQ(Bet, 1);
    Tap(SDLK_v);
    EXPECT_TRUE(ViewMode);
    Tap(SDLK_F1);
    EXPECT_FALSE(ViewMode);
    Tap(SDLK_p);
    EXPECT_FALSE(Ready);
}
