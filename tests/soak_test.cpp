// A long seeded run of random keys through whole games: nothing breaks and the coins add up
// (BRIM_SOAK_FRAMES sets the run's length, a million frames for the long run); and a thousand
// quick scene cycles in which memory stays flat.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

#include "game/logo.h"
#include "support/machine_play.h"

#if defined(__SANITIZE_ADDRESS__)
#define BRIM_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define BRIM_SANITIZED 1
#endif
#endif

#if defined(__SANITIZE_ADDRESS__)
#define BRIM_ADDRESS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRIM_ADDRESS_SANITIZED 1
#endif
#endif

#ifdef BRIM_ADDRESS_SANITIZED
// AddressSanitizer's count of the bytes allocated and not yet freed.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

#ifdef BRIM_SANITIZED
const long DefaultSoakFrames = 40000;
#else
const long DefaultSoakFrames = 200000;
#endif

// The frames of the soak: BRIM_SOAK_FRAMES when it holds a positive number, else the default.
long SoakFrames() {
    const char* Asked = std::getenv("BRIM_SOAK_FRAMES");
    if (!Asked || !*Asked) return DefaultSoakFrames;
    char* End = nullptr;
    long Frames = std::strtol(Asked, &End, 10);
    return *End == '\0' && Frames > 0 ? Frames : DefaultSoakFrames;
}

// The memory the process holds, in bytes. AddressSanitizer holds freed blocks back in its
// quarantine, so under it the bytes still allocated are counted instead of the resident pages.
long MemoryInUse() {
#ifdef BRIM_ADDRESS_SANITIZED
    return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
    std::ifstream Statm("/proc/self/statm");
    long Size = 0, Resident = 0;
    Statm >> Size >> Resident;
    return Resident * sysconf(_SC_PAGESIZE);
#endif
}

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
    const std::string Lines[6] = {
        "", {A[1], B[1], C[1]}, {A[0], B[0], C[0]}, {A[2], B[2], C[2]}, {A[0], B[1], C[2]}, {A[2], B[1], C[0]}};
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

    const long Frames = SoakFrames();
    for (long Frame = 0; Frame < Frames; ++Frame) {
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
    std::printf("soak: %ld frames, %d games, %d pay-outs (%d wins), %d pay-table views\n", Frames, Games, PayOuts, Wins,
                Views);
    // The run went through what it is meant to.
    EXPECT_GE(Games, 3);
    EXPECT_GT(PayOuts, 20);
    EXPECT_GT(Wins, 3);
    EXPECT_GT(Views, 3);
}

// One quick pass through every scene: the logo with its lightning, the attract screen, a game
// with the pay table opened and closed and a coin in, and the cash-out back to the logo.
class SceneCycles : public MachineFixture {
protected:
    void Cycle() {
        Scene = SceneTitle;
        Frames(1);
        ASSERT_EQ(SpriteEngine->Count, 1);
        auto* Logo = dynamic_cast<TLogo*>(SpriteEngine->GetSprite(0));
        ASSERT_NE(Logo, nullptr);
        Logo->Ticks = 199;  // its next step makes the lightning
        Frames(2);
        ASSERT_NE(Find("Thunder"), nullptr);
        Scene = SceneIntro;
        Frames(2);
        Tap(SDLK_F1);
        ASSERT_EQ(Scene, SceneNewGame);
        Frames(1);
        Tap(SDLK_v);
        ASSERT_NE(Find("ScoreScreen"), nullptr);
        Tap(SDLK_F1);
        Frames(1);
        Tap(SDLK_c);
        ASSERT_EQ(Bet, 1);
        Tap(SDLK_ESCAPE);
        Frames(1);
        ASSERT_EQ(Scene, SceneTitle);
    }
};

TEST_F(SceneCycles, AThousandCyclesKeepMemoryFlat) {
    Start(false, 16, true);
    for (int i = 0; i < 100; ++i) ASSERT_NO_FATAL_FAILURE(Cycle()) << i;
    const long After100 = MemoryInUse();
    for (int i = 100; i < 1000; ++i) ASSERT_NO_FATAL_FAILURE(Cycle()) << i;
    const long After1000 = MemoryInUse();
    std::printf("memory after 100 cycles: %ld bytes, after 1000: %ld bytes, growth %ld bytes\n", After100, After1000,
                After1000 - After100);
    RecordProperty("MemoryAfter100Cycles", std::to_string(After100));
    RecordProperty("MemoryAfter1000Cycles", std::to_string(After1000));
    EXPECT_LT(After1000 - After100, 2L * 1024 * 1024);
}
