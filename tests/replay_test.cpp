// Recorded games played back frame for frame on the real game data that the build makes: the
// same seed and keys must give the same screen in every frame and the same best-score file.
// Set BRIM_RECORD_REPLAYS=1 to record the games anew into tests/replays/ (only after a change
// that is meant to alter the game or its pictures).
#include "support/replay.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>

#include "engine/sprite_engine.h"
#include "game/game_state.h"
#include "game/machine.h"
#include "game/reels.h"
#include "game/shell.h"
#include "platform/rtl_random.h"
#include "support/game_fixture.h"
#include "support/test_support.h"

namespace {

const std::string ReplayFolder = BRIM_SOURCE_DIR "/tests/replays/";

std::vector<std::string> ReplayFiles() {
    std::vector<std::string> Files;
    if (DIR* Folder = opendir(ReplayFolder.c_str())) {
        while (dirent* Entry = readdir(Folder)) {
            std::string Name = Entry->d_name;
            if (Name.size() > 7 && Name.substr(Name.size() - 7) == ".replay") Files.push_back(Name);
        }
        closedir(Folder);
    }
    std::sort(Files.begin(), Files.end());
    return Files;
}

}  // namespace

TEST(Replays, EveryRecordedGamePlaysBackFrameForFrame) {
    std::vector<std::string> Files = ReplayFiles();
    ASSERT_FALSE(Files.empty()) << "no recorded games in " << ReplayFolder;
    for (const std::string& File : Files) {
        SCOPED_TRACE(File);
        TReplay Expected = ParseReplay(ReadFile(ReplayFolder + File));
        TempDir Folder;
        UseBuiltGameData();
        TReplay Played = Expected;
        RecordExpectations(Played);
        for (size_t i = 0; i < Expected.Checkpoints.size(); ++i)
            EXPECT_EQ(Played.Checkpoints.at(i), Expected.Checkpoints[i]) << "first differing checkpoint";
        EXPECT_EQ(Played.ScreenHash, Expected.ScreenHash);
        EXPECT_EQ(Played.BestScoreFile, Expected.BestScoreFile);
    }
}

// ---- Recording: a simple player who taps keys according to the machine's state. ----

namespace {

class TRecorder {
public:
    explicit TRecorder(TReplay& R) : Replay(R) {}
    // Taps Key: held for 3 frames, then up for 3 before the next tap.
    void Tap(SDLKey Key) { Queue.push_back({Key}); }
    void TapTogether(std::vector<SDLKey> Keys) { Queue.push_back(std::move(Keys)); }
    bool Busy() const { return !Queue.empty() || Holding > 0 || Resting > 0; }

    // Runs one frame with the keys of this moment.
    void Frame() {
        Uint8* Keys = SDL_GetKeyState(nullptr);
        auto Change = [&](SDLKey Key, bool Down) {
            Keys[Key] = Down ? 1 : 0;
            Replay.Keys.push_back({Frame_, Key, Down});
        };
        if (Holding > 0 && --Holding == 0) {
            for (SDLKey K : Held) Change(K, false);
            Held.clear();
            Resting = 3;
        } else if (Resting > 0) {
            --Resting;
        } else if (!Queue.empty() && Holding == 0) {
            Held = Queue.front();
            Queue.erase(Queue.begin());
            for (SDLKey K : Held) Change(K, true);
            Holding = 3;
        }
        if (!RunFrame()) throw std::runtime_error("quit while recording");
        ++Frame_;
    }
    int Frames() const { return Frame_; }

private:
    TReplay& Replay;
    std::vector<std::vector<SDLKey>> Queue;
    std::vector<SDLKey> Held;
    int Holding = 0, Resting = 0, Frame_ = 0;
};

TSprite* Named(const char* Name) {
    int32_t I = SpriteEngine->IndexOfName(Name);
    return I < 0 ? nullptr : SpriteEngine->GetSprite(I);
}

bool MachineIdle() {
    return Scene == SceneRunning && Named("00Text") && Reel(1)->Stopped && Reel(2)->Stopped && Reel(3)->Stopped &&
           Ready && !ViewMode && !GameOver && SpriteEngine->Count > 0 && !SpriteEngine->GetSprite(0)->Frozen;
}

// Plays one game with Play deciding what to tap each frame while the machine is idle;
// returns false when Play gave up. Ends 60 frames into the next title scene.
using TPlayer = std::function<bool(TRecorder&, int& Round)>;

bool RecordGame(TReplay& Replay, const TPlayer& Play, int MaxFrames = 60000) {
    Replay.Keys.clear();
    StartReplayGame(Replay);
    TRecorder Recorder(Replay);
    bool Started = false, SawMachine = false, Ended = false, Ok = true, CoinsApplied = false;
    int Round = 0, TitleFrames = 0;
    while (Recorder.Frames() < MaxFrames) {
        if (!Started && Named("00Intro") && !Recorder.Busy()) {
            Recorder.Tap(SDLK_F1);
            Started = true;
        }
        if (Started && !Ended && Named("00Text") && !Recorder.Busy() && MachineIdle()) {
            if (!Play(Recorder, Round)) {
                Ok = false;
                break;
            }
        }
        Recorder.Frame();
        ApplyStartCoins(Replay, CoinsApplied);
        if (Named("00Text")) SawMachine = true;
        if (SawMachine && Scene == SceneRunning && !Named("00Text")) Ended = true;
        if (Ended && ++TitleFrames == 60) break;
    }
    Replay.Frames = Recorder.Frames();
    StopHeadlessGame();
    return Ok && Ended;
}

void Save(TReplay& Replay) {
    RecordExpectations(Replay);
    std::ofstream(ReplayFolder + Replay.Name + ".replay") << ReplayText(Replay);
}

// Inserts coins up to Lines, then pulls.
void BetAndPull(TRecorder& R, int Lines) {
    for (int i = Bet; i < Lines; ++i) R.Tap(SDLK_c);
    R.Tap(SDLK_p);
}

}  // namespace

TEST(Recorder, RecordTheGamesAnew) {
    if (!std::getenv("BRIM_RECORD_REPLAYS")) GTEST_SKIP() << "set BRIM_RECORD_REPLAYS=1 to record";
    TempDir Folder;
    UseBuiltGameData();

    TReplay CashOut;
    CashOut.Name = "cash_out";
    CashOut.Seed = 11;
    ASSERT_TRUE(RecordGame(CashOut, [](TRecorder& R, int& Round) {
        if (Round == 0) BetAndPull(R, 3);
        else if (Round == 1) BetAndPull(R, 2);
        else if (Round == 2) R.Tap(SDLK_c);
        else R.Tap(SDLK_ESCAPE);
        ++Round;
        return true;
    }));
    Save(CashOut);

    // The machine pays generously, so a game over comes from a game begun with one coin: the
    // first seed whose first pull of one line pays nothing.
    TReplay GameOverGame;
    GameOverGame.Name = "game_over";
    GameOverGame.Options = TSettings{0, 8, 0};
    GameOverGame.StartCoins = 1;
    bool Over = false;
    for (uint32_t Seed = 1; Seed < 100 && !Over; ++Seed) {
        GameOverGame.Seed = Seed;
        Over = RecordGame(
            GameOverGame,
            [](TRecorder& R, int& Round) {
                if (Round++ > 0) return false;  // the pull paid: try the next seed
                BetAndPull(R, 1);
                return true;
            },
            5000);
    }
    ASSERT_TRUE(Over);
    Save(GameOverGame);

    // A jackpot: the first seed whose game, five lines a pull, hits "777".
    TReplay Jackpot;
    Jackpot.Name = "jackpot";
    Jackpot.Options = TSettings{1, 16, 0};  // in full screen, inside the cabinet
    bool Found = false;
    for (uint32_t Seed = 1; Seed < 2000 && !Found; ++Seed) {
        Jackpot.Seed = Seed;
        bool Hit = false;
        bool Done = RecordGame(
            Jackpot,
            [&](TRecorder& R, int&) {
                if (WinTotal >= 3000) Hit = true;
                if (Hit) R.Tap(SDLK_ESCAPE);
                else BetAndPull(R, std::min<int>(5, Bet + Coins));
                return true;
            },
            12000);  // a short game keeps the replay quick
        Found = Done && Hit;
    }
    ASSERT_TRUE(Found);
    Save(Jackpot);

    TReplay PayTable;
    PayTable.Name = "pay_table";
    PayTable.Seed = 99;
    ASSERT_TRUE(RecordGame(PayTable, [](TRecorder& R, int& Round) {
        // A table, one row a case, kept as written.
        // clang-format off
        switch (Round++) {
            case 0: R.Tap(SDLK_v); R.Tap(SDLK_F1); break;                    // open and close the view
            case 1: R.TapTogether({SDLK_v, SDLK_c}); R.Tap(SDLK_F1); break;  // the view refuses the coin
            case 2: R.Tap(SDLK_c); break;
            case 3: R.TapTogether({SDLK_v, SDLK_p}); R.Tap(SDLK_F1); break;  // the reels wait for F1
            default: R.Tap(SDLK_ESCAPE); break;
        }
        // clang-format on
        return true;
    }));
    Save(PayTable);
}
