// Recorded games played back frame for frame on the real game data that the build makes: the
// same seed and keys must give the same screen in every frame, the same sound requests in the
// same frames, and the same best-score file.
// Set BRIM_RECORD_REPLAYS=1 to record the games anew into tests/replays/ (only after a change
// that is meant to alter the game or its pictures).
#include "support/replay.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>

#include "engine/sound_slots.h"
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
        std::string SoundFault = SoundDifference(Expected.Sounds, Played.Sounds);
        EXPECT_TRUE(SoundFault.empty()) << SoundFault;
    }
}

// A sound from another slot fails the playback, with the frame in which it is first heard: each
// row swaps two slots' sounds once the game has started, so that the game's requests for either
// reach SDL_mixer with the other's sound, as a game that plays the wrong slot would.
TEST(Replays, ASoundFromAnotherSlotFailsInTheFrameWhereItIsHeard) {
    struct TCase {
        const char* File;
        int SlotA, SlotB;
    };
    const TCase Cases[] = {
        {"jackpot.replay", SoundWinBell, SoundBigWin},      // a pay-out's bell, in full screen at 256 colours
        {"cash_out.replay", SoundCoinOut, SoundPull},       // the lever and the ticks; "pull.wav" never plays
        {"game_over.replay", SoundLightning, SoundCoinIn},  // sound off: the lightning, which plays regardless
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.File);
        TReplay Expected = ParseReplay(ReadFile(ReplayFolder + Case.File));
        int Frame = -1;
        for (const TSoundRequest& S : Expected.Sounds) {
            bool Either = S.What.rfind("play " + std::to_string(Case.SlotA) + ' ', 0) == 0 ||
                          S.What.rfind("play " + std::to_string(Case.SlotB) + ' ', 0) == 0;
            if (Either && Frame < 0) Frame = S.Frame;
        }
        ASSERT_GE(Frame, 0) << "the recorded game plays neither slot";
        TempDir Folder;
        UseBuiltGameData();
        TReplay Played = Expected;
        RecordExpectations(Played, [&] {
            std::swap(SpriteEngine->Sounds.at(static_cast<size_t>(Case.SlotA)),
                      SpriteEngine->Sounds.at(static_cast<size_t>(Case.SlotB)));
        });
        std::string Fault = SoundDifference(Expected.Sounds, Played.Sounds);
        EXPECT_NE(Fault.find("in frame " + std::to_string(Frame) + ":"), std::string::npos) << Fault;
        EXPECT_EQ(Played.ScreenHash, Expected.ScreenHash) << "only what is heard changed";
    }
}

// A game whose sounds did not load fails its playback rather than passing unheard, with sound
// on or off (the lightning plays regardless).
TEST(Replays, AGameWhoseSoundsDidNotLoadFails) {
    struct TCase {
        const char* File;
        const char* AudioDriver;  // SDL_AUDIODRIVER for the game
        const char* MissingFile;  // left out of the data folder, or null
        const char* Message;
    };
    const TCase Cases[] = {
        {"cash_out.replay", "no-such-driver", nullptr, "the audio device did not open"},
        {"pay_table.replay", "dummy", "coin_i.wav", "the sound coin_i.wav did not load"},
    };
    const bool DriverSet = std::getenv("SDL_AUDIODRIVER") != nullptr;
    const std::string Driver = DriverSet ? std::getenv("SDL_AUDIODRIVER") : "";
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(std::string(Case.File) + " with " + Case.AudioDriver + ", without " +
                     (Case.MissingFile ? Case.MissingFile : "nothing"));
        TReplay Replay = ParseReplay(ReadFile(ReplayFolder + Case.File));
        TempDir Folder;
        // The built game data, file by file, less the missing one.
        const std::string Built = BRIM_BIN_DIR "/gamedata/";
        ASSERT_EQ(mkdir("gamedata", 0755), 0);
        DIR* Data = opendir(Built.c_str());
        ASSERT_NE(Data, nullptr);
        while (dirent* Entry = readdir(Data)) {
            std::string Name = Entry->d_name;
            if (Name == "." || Name == ".." || (Case.MissingFile && Name == Case.MissingFile)) continue;
            ASSERT_EQ(symlink((Built + Name).c_str(), ("gamedata/" + Name).c_str()), 0) << Name;
        }
        closedir(Data);
        setenv("SDL_AUDIODRIVER", Case.AudioDriver, 1);
        std::string Failure;
        try {
            PlayReplay(Replay);
        } catch (const std::runtime_error& Error) {
            Failure = Error.what();
        }
        if (DriverSet) setenv("SDL_AUDIODRIVER", Driver.c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
        EXPECT_NE(Failure.find(Case.Message), std::string::npos) << "failure: \"" << Failure << '"';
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
    StopReplayGame();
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
    CashOut.Options = TSettings{0, 16, 1};  // with sound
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
    Jackpot.Options = TSettings{1, 8, 1};  // in full screen at 256 colours, inside the cabinet, with sound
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
