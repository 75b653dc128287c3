// A long seeded run of random keys through whole games: nothing breaks and the coins add up.
#include <random>

#include "support/machine_play.h"

#if defined(__SANITIZE_ADDRESS__)
#define BRIM_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define BRIM_SANITIZED 1
#endif
#endif

namespace {

#ifdef BRIM_SANITIZED
const int SoakFrames = 40000;
#else
const int SoakFrames = 200000;
#endif

bool IsBar(char C) { return C == '0' || C == '2' || C == '4' || C == '7'; }

// What one line of three symbols pays, by its content.
int32_t LinePays(const std::string& S) {
    if (S == "777") return 3000;
    if (S == "222") return 300;
    if (S == "000") return 200;
    if (S == "444") return 100;
    if (IsBar(S[0]) && IsBar(S[1]) && IsBar(S[2])) return 15;
    if (S == "111" || S == "333") return 20;
    if (S == "   " || S == "666") return 15;
    if (S == "555") return 14;
    if (S[0] == '5') return S[1] == '5' ? 6 : 2;
    return 0;
}

// The win of a pull with Bet coins in, from the symbols the reels stopped on.
int32_t PullPays(int Bet) {
    const std::string& A = Reel1Symbols;
    const std::string& B = Reel2Symbols;
    const std::string& C = Reel3Symbols;
    const std::string Lines[6] = {"",
                                  {A[1], B[1], C[1]},
                                  {A[0], B[0], C[0]},
                                  {A[2], B[2], C[2]},
                                  {A[0], B[1], C[2]},
                                  {A[2], B[1], C[0]}};
    int32_t Win = 0;
    for (int Line = 1; Line <= Bet; ++Line) Win += LinePays(Lines[Line]);
    return Win;
}

}  // namespace

class Soak : public MachineFixture {};

// After every pay-out the coins held are 80 less the coins inserted plus the coins paid.
TEST_F(Soak, RandomKeysThroughWholeGamesKeepTheCoinsAddingUp) {
    Start(false, 16, true);
    std::mt19937 Dice(20240607);
    // Keys and how often each is chosen; q is never pressed.
    const SDLKey Keys[] = {SDLK_c, SDLK_p, SDLK_v, SDLK_F1, SDLK_ESCAPE, SDLK_UNKNOWN};
    std::discrete_distribution<int> Choose({30, 28, 7, 14, 2, 19});
    std::uniform_int_distribution<int> HoldFor(1, 6);

    SDLKey HeldKey = SDLK_UNKNOWN;
    int HoldLeft = 0;
    int32_t GameId = -1;
    int32_t Inserted = 0, Paid = 0, PaidThisPull = 0, PrevRemaining = 0, PrevCoins = 0;
    int PrevBet = 0, BetAtPull = 0;
    bool PrevReady = true, PrevView = false;
    int Games = 0, PayOuts = 0, Views = 0, Wins = 0;

    for (int Frame = 0; Frame < SoakFrames; ++Frame) {
        if (HoldLeft-- <= 0) {
            if (HeldKey != SDLK_UNKNOWN) Release(HeldKey);
            HeldKey = Keys[Choose(Dice)];
            HoldLeft = HoldFor(Dice);
            if (HeldKey != SDLK_UNKNOWN) Press(HeldKey);
        }
        ASSERT_TRUE(RunFrame()) << Frame;
        TTextScreen* M = Scene == SceneRunning ? Machine() : nullptr;
        if (!M) continue;
        if (M->Id != GameId) {  // a new game, not yet run
            GameId = M->Id;
            ++Games;
            Inserted = Paid = PrevRemaining = 0;
            PrevBet = 0;
            PrevCoins = 80;
            PrevReady = true;
            PrevView = false;
            ASSERT_TRUE(Ready) << Frame;
            ASSERT_EQ(Coins, 80);
            ASSERT_FALSE(ViewMode);
        }
        ASSERT_GE(Bet, 0);
        ASSERT_LE(Bet, 5);
        ASSERT_GE(Coins, 0);
        ASSERT_LE(ReelSoundStep, 9);
        ASSERT_EQ(ViewMode, Find("ScoreScreen") != nullptr) << Frame;
        if (ViewMode && !PrevView) ++Views;
        if (Bet == PrevBet + 1) {
            ++Inserted;
            ASSERT_EQ(Coins, PrevCoins - 1) << Frame;
        }
        if (PrevReady && !Ready) {  // a pull, with the coins in at that moment
            BetAtPull = Bet;
            PaidThisPull = 0;
        }
        if (M->PayRemaining < PrevRemaining) {
            PaidThisPull += PrevRemaining - M->PayRemaining;
            Paid += PrevRemaining - M->PayRemaining;
        }
        if (!PrevReady && Ready) {  // a pay-out ended
            ++PayOuts;
            if (PaidThisPull > 0) ++Wins;
            ASSERT_EQ(Coins, 80 - Inserted + Paid) << Frame;
            ASSERT_EQ(PaidThisPull, WinTotal) << Frame;
            ASSERT_EQ(WinTotal, PullPays(BetAtPull)) << Frame << " [" << Reel1Symbols << "][" << Reel2Symbols << "]["
                                                     << Reel3Symbols << "] bet " << BetAtPull;
        }
        PrevBet = Bet;
        PrevCoins = Coins;
        PrevRemaining = M->PayRemaining;
        PrevReady = Ready;
        PrevView = ViewMode;
    }
    // The run went through what it is meant to.
    EXPECT_GE(Games, 3);
    EXPECT_GT(PayOuts, 20);
    EXPECT_GT(Wins, 3);
    EXPECT_GT(Views, 3);
}
