// Playing recorded games through the main loop, hashing every frame, and their text form.
#include "support/replay.h"

#include <cstdio>
#include <map>
#include <sstream>
#include <stdexcept>

#include "engine/pixel_lock.h"
#include "engine/sound_slots.h"
#include "engine/sprite_engine.h"
#include "game/game_state.h"
#include "game/shell.h"
#include "platform/rtl_random.h"
#include "support/game_fixture.h"
#include "support/test_support.h"

namespace {

const std::map<std::string, SDLKey>& KeyNames() {
    static const std::map<std::string, SDLKey> Names = {{"c", SDLK_c},        {"p", SDLK_p},   {"v", SDLK_v},
                                                        {"Esc", SDLK_ESCAPE}, {"F1", SDLK_F1}, {"x", SDLK_x}};
    return Names;
}

std::string KeyName(SDLKey Key) {
    for (const auto& [Name, Code] : KeyNames())
        if (Code == Key) return Name;
    throw std::runtime_error("no name for key " + std::to_string(Key));
}

uint64_t Mix(uint64_t Hash, uint64_t Value) {
    for (int i = 0; i < 8; ++i) {
        Hash ^= (Value >> (8 * i)) & 0xFF;
        Hash *= 1099511628211ull;
    }
    return Hash;
}

}  // namespace

uint64_t ScreenPictureHash() {
    uint64_t Hash = 14695981039346656037ull;
    TPixelLock Pixels(ScreenSurface);
    size_t RowBytes = static_cast<size_t>(ScreenSurface->w) * ScreenSurface->format->BytesPerPixel;
    for (int y = 0; y < ScreenSurface->h; ++y) {
        const uint8_t* Row = Pixels.Row(y);
        for (size_t x = 0; x < RowBytes; ++x) {
            Hash ^= Row[x];
            Hash *= 1099511628211ull;
        }
    }
    return Hash;
}

void StartReplayGame(const TReplay& Replay) {
    ResetGameState();
    BestScore = 0;
    SoundEnabled = Replay.Options.SoundOn != 0;
    std::remove("hiscore1.dat");
    StartHeadlessGame(Replay.Options, Replay.Seed);
}

std::vector<uint64_t> PlayReplay(const TReplay& Replay, const std::function<void(int)>& OnFrame) {
    StartReplayGame(Replay);
    Uint8* Keys = SDL_GetKeyState(nullptr);
    std::vector<uint64_t> Hashes;
    size_t Next = 0;
    bool CoinsApplied = false;
    for (int Frame = 0; Frame < Replay.Frames; ++Frame) {
        for (; Next < Replay.Keys.size() && Replay.Keys[Next].Frame == Frame; ++Next)
            Keys[Replay.Keys[Next].Key] = Replay.Keys[Next].Down ? 1 : 0;
        if (!RunFrame()) throw std::runtime_error("the replay quit");
        ApplyStartCoins(Replay, CoinsApplied);
        Hashes.push_back(ScreenPictureHash());
        if (OnFrame) OnFrame(Frame);
    }
    StopHeadlessGame();
    return Hashes;
}

void ApplyStartCoins(const TReplay& Replay, bool& Applied) {
    if (Applied || Replay.StartCoins == 0 || SpriteEngine->IndexOfName("00Text") < 0) return;
    Coins = Replay.StartCoins;
    Applied = true;
}

void RecordExpectations(TReplay& Replay) {
    std::vector<uint64_t> Hashes = PlayReplay(Replay);
    Replay.ScreenHash = 14695981039346656037ull;
    for (uint64_t H : Hashes) Replay.ScreenHash = Mix(Replay.ScreenHash, H);
    Replay.Checkpoints.clear();
    for (int Frame = 0; Frame < Replay.Frames; Frame += 1000)
        Replay.Checkpoints.emplace_back(Frame, Hashes[static_cast<size_t>(Frame)]);
    Replay.Checkpoints.emplace_back(Replay.Frames - 1, Hashes.back());
    Replay.BestScoreFile = FileHex("hiscore1.dat");
}

std::string FileHex(const std::string& Name) {
    std::FILE* File = std::fopen(Name.c_str(), "rb");
    if (!File) return "";
    std::string Hex;
    int C;
    char Byte[3];
    while ((C = std::fgetc(File)) != EOF) {
        std::snprintf(Byte, sizeof Byte, "%02x", C);
        Hex += Byte;
    }
    std::fclose(File);
    return Hex.empty() ? "empty" : Hex;
}

std::string ReplayText(const TReplay& R) {
    std::ostringstream Out;
    Out << "# A recorded game: seed, options, frames to run, the key changes (before frame N),\n"
        << "# and what the recording saw: the hash of every frame's screen, checkpoints, the best score file.\n";
    Out << "name " << R.Name << "\nseed " << R.Seed << "\noptions " << int(R.Options.FullScreen) << ' '
        << int(R.Options.ColorDepth) << ' ' << int(R.Options.SoundOn) << "\nframes " << R.Frames << '\n';
    if (R.StartCoins) Out << "coins " << R.StartCoins << "  # the new game begins with these coins\n";
    for (const TKeyChange& K : R.Keys)
        Out << "key " << K.Frame << ' ' << KeyName(K.Key) << (K.Down ? " down\n" : " up\n");
    Out << std::hex << "screens " << R.ScreenHash << '\n';
    for (const auto& [Frame, Hash] : R.Checkpoints)
        Out << std::dec << "at " << Frame << std::hex << ' ' << Hash << '\n';
    Out << "hiscore " << (R.BestScoreFile.empty() ? "none" : R.BestScoreFile) << '\n';
    return Out.str();
}

TReplay ParseReplay(const std::string& Text) {
    TReplay R;
    std::istringstream In(Text);
    std::string Line;
    while (std::getline(In, Line)) {
        if (Line.empty() || Line[0] == '#') continue;
        std::istringstream Words(Line);
        std::string Word;
        Words >> Word;
        if (Word == "name") Words >> R.Name;
        else if (Word == "seed") Words >> R.Seed;
        else if (Word == "options") {
            int A, B, C;
            Words >> A >> B >> C;
            R.Options = TSettings{static_cast<uint8_t>(A), static_cast<uint8_t>(B), static_cast<uint8_t>(C)};
        } else if (Word == "frames") Words >> R.Frames;
        else if (Word == "coins") Words >> R.StartCoins;
        else if (Word == "key") {
            TKeyChange K{};
            std::string Name, State;
            Words >> K.Frame >> Name >> State;
            K.Key = KeyNames().at(Name);
            K.Down = State == "down";
            R.Keys.push_back(K);
        } else if (Word == "screens") Words >> std::hex >> R.ScreenHash;
        else if (Word == "at") {
            int Frame;
            uint64_t Hash;
            Words >> std::dec >> Frame >> std::hex >> Hash;
            R.Checkpoints.emplace_back(Frame, Hash);
        } else if (Word == "hiscore") {
            Words >> R.BestScoreFile;
            if (R.BestScoreFile == "none") R.BestScoreFile.clear();
        } else throw std::runtime_error("unknown replay line: " + Line);
    }
    return R;
}
