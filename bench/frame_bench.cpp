// The cost of one frame of each scene, in a window at 16 and 8 bits and in full screen,
// beside the cost of one copy of the screen's bytes in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/pixel_lock.h"
#include "engine/sprite_engine.h"
#include "engine/stored_files.h"
#include "game/game_state.h"
#include "game/logo.h"
#include "game/machine.h"
#include "game/reels.h"
#include "game/shell.h"
#include "support/game_fixture.h"

namespace {

struct Screen {
    bool FullScreen;
    uint8_t Depth;
};

// Starts the game headless in a fresh folder with the given screen.
std::unique_ptr<TempDir> StartHeadless(const Screen& S) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto Folder = std::make_unique<TempDir>();
    WriteGameData(false);
    ResetGameState();
    StartHeadlessGame(TSettings{static_cast<uint8_t>(S.FullScreen ? 1 : 0), S.Depth, 0}, 1);
    return Folder;
}

const Screen Screens[] = {{false, 16}, {false, 8}, {true, 16}};

void ScreenCopy(benchmark::State& State) {
    const Screen& S = Screens[State.range(0)];
    auto Folder = StartHeadless(S);
    size_t Bytes = static_cast<size_t>(ScreenSurface->pitch) * static_cast<size_t>(ScreenSurface->h);
    std::vector<uint8_t> Copy(Bytes);
    for (auto _ : State) {
        TPixelLock Pixels(ScreenSurface);
        std::memcpy(Copy.data(), Pixels.Row(0), Bytes);
        benchmark::DoNotOptimize(Copy.data());
        benchmark::ClobberMemory();
    }
    StopHeadlessGame();
}

// The title scene held in the middle of its lightning (frame 250).
void TitleWithLightning(benchmark::State& State) {
    auto Folder = StartHeadless(Screens[State.range(0)]);
    for (int i = 0; i < 251; ++i) RunFrame();
    auto* Logo =
        static_cast<TLogo*>(SpriteEngine->GetSprite(SpriteEngine->IndexOfName(VideoFlags ? "0002Logo" : "0001Logo")));
    auto* Thunder = static_cast<TThunder*>(SpriteEngine->GetSprite(SpriteEngine->IndexOfName("Thunder")));
    for (auto _ : State) {
        SpriteEngine->MoveAll();
        Logo->Ticks = 250;
        Thunder->Ticks = 50;
    }
    StopHeadlessGame();
}

void AttractScreen(benchmark::State& State) {
    auto Folder = StartHeadless(Screens[State.range(0)]);
    Scene = SceneIntro;
    RunFrame();
    for (auto _ : State) SpriteEngine->MoveAll();
    StopHeadlessGame();
}

// Sets up a new game, inserts a coin and holds the lever down: the reels start.
void PullTheLever() {
    Scene = SceneNewGame;
    RunFrame();
    RunFrame();
    Uint8* Keys = SDL_GetKeyState(nullptr);
    Keys[SDLK_c] = 1;
    RunFrame();
    Keys[SDLK_p] = 1;
}

// The machine with its three reels spinning (held mid-spin).
void MachineSpinning(benchmark::State& State) {
    auto Folder = StartHeadless(Screens[State.range(0)]);
    PullTheLever();
    for (int i = 0; i < 50; ++i) RunFrame();
    TSprite* Reels[] = {SpriteEngine->GetSprite(1), SpriteEngine->GetSprite(2), SpriteEngine->GetSprite(3)};
    for (auto _ : State) {
        SpriteEngine->MoveAll();
        for (TSprite* R : Reels) static_cast<TPlayerSprite*>(R)->Steps = 5;  // never stop
    }
    StopHeadlessGame();
}

// The machine paying out a win that never ends, never frozen: a tick every 16th frame.
void MachinePayingOut(benchmark::State& State) {
    auto Folder = StartHeadless(Screens[State.range(0)]);
    PullTheLever();
    for (int i = 0; i < 1000 && !(Reel(1)->Stopped && Reel(2)->Stopped && Reel(3)->Stopped && !Ready); ++i) RunFrame();
    auto* Machine = static_cast<TTextScreen*>(SpriteEngine->GetSprite(0));
    RunFrame();  // the evaluation
    for (auto _ : State) {
        SpriteEngine->ThawAll();
        SpriteEngine->Paused = false;
        WinTotal = 1000000;
        if (Machine->PayRemaining == 0) Machine->PayRemaining = 1111;
        SpriteEngine->MoveAll();
    }
    StopHeadlessGame();
}

// The pay-table page open over the machine.
void PayTableView(benchmark::State& State) {
    auto Folder = StartHeadless(Screens[State.range(0)]);
    Scene = SceneNewGame;
    RunFrame();
    RunFrame();
    SDL_GetKeyState(nullptr)[SDLK_v] = 1;
    RunFrame();
    for (auto _ : State) SpriteEngine->MoveAll();
    StopHeadlessGame();
}

}  // namespace

BENCHMARK(MachineSpinning)->DenseRange(0, 2)->ArgName("screen");
BENCHMARK(MachinePayingOut)->DenseRange(0, 2)->ArgName("screen");
BENCHMARK(PayTableView)->DenseRange(0, 2)->ArgName("screen");
BENCHMARK(ScreenCopy)->DenseRange(0, 2)->ArgName("screen");
BENCHMARK(TitleWithLightning)->DenseRange(0, 2)->ArgName("screen");
BENCHMARK(AttractScreen)->DenseRange(0, 2)->ArgName("screen");
BENCHMARK_MAIN();
