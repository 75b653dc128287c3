// Playing recorded games through the main loop, hashing every frame, hearing every sound
// request, and their text form.
#include "support/replay.h"

#include <SDL_mixer.h>

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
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

// Only these six keys can appear in a replay. KeyName throws for any other key, and ParseReplay's
// at() throws for any other name.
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

// While a replay plays: the sound requests so far, the frame being run, and the engine's slots
// as the start-up filled them (so a chunk played from another slot later still shows whose it is).
std::vector<TSoundRequest>* Heard = nullptr;
int HeardFrame = -1;
std::array<Mix_Chunk*, 20> LoadedSlots{};

// A null chunk always gives "?". If two slots hold the same chunk, the lower slot number is
// reported.
std::string SlotOf(const Mix_Chunk* Chunk) {
    for (size_t Slot = 0; Slot < LoadedSlots.size(); ++Slot)
        if (Chunk && LoadedSlots[Slot] == Chunk) return std::to_string(Slot);
    return "?";
}

// SDL_mixer's own definition of Name, behind this program's.
template <typename TFunction>
TFunction Library(const char* Name) {
    // RTLD_NEXT searches the objects loaded after this one, so it finds the library's definition
    // rather than the wrapper that is calling. With no such definition the wrapper cannot hand the
    // request on, so the process aborts.
    void* Found = dlsym(RTLD_NEXT, Name);
    if (!Found) {
        std::fprintf(stderr, "no %s behind the replay's own: %s\n", Name, dlerror());
        std::abort();
    }
    return reinterpret_cast<TFunction>(Found);
}

// This feeds the eight bytes of Value into Hash, lowest byte first, with the same xor-and-multiply
// step that ScreenPictureHash uses. The result therefore depends on both the value and its
// position in the sequence.
uint64_t Mix(uint64_t Hash, uint64_t Value) {
    for (int i = 0; i < 8; ++i) {
        Hash ^= (Value >> (8 * i)) & 0xFF;
        Hash *= 1099511628211ull;
    }
    return Hash;
}

}  // namespace

// Meant: this program defines SDL_mixer's play and halt calls itself, so they stand in front of
// the library's: while a replay plays, each notes the request (not what the mixer then does,
// which depends on the audio thread's timing), then hands it on unchanged.
int Mix_PlayChannelTimed(int Channel, Mix_Chunk* Chunk, int Loops, int Ticks) {
    // The lookup is static, so it happens once, on the first call, and applies whether or not a
    // replay is listening.
    static const auto Play = Library<int (*)(int, Mix_Chunk*, int, int)>("Mix_PlayChannelTimed");
    if (Heard) {
        std::string What = "play " + SlotOf(Chunk) + ' ' + std::to_string(Channel) + ' ' + std::to_string(Loops);
        // The tick limit is written only when one is set. An untimed play therefore reads just
        // "play SLOT CHANNEL LOOPS", with the channel exactly as the game passed it.
        if (Ticks != -1) What += " ticks " + std::to_string(Ticks);
        Heard->push_back({HeardFrame, What});
    }
    return Play(Channel, Chunk, Loops, Ticks);
}

int Mix_HaltChannel(int Channel) {
    static const auto Halt = Library<int (*)(int)>("Mix_HaltChannel");
    if (Heard) Heard->push_back({HeardFrame, "halt " + std::to_string(Channel)});
    return Halt(Channel);
}

// The hash starts from a fixed value, then each byte is xored in and the product is kept mod 2^64.
uint64_t ScreenPictureHash() {
    uint64_t Hash = 14695981039346656037ull;
    TPixelLock Pixels(ScreenSurface);
    // Only the w * BytesPerPixel bytes of each row are hashed, never the pitch padding after them.
    // The same picture at another colour depth therefore hashes differently.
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

// ResetGameState and the cleared best score keep a game from inheriting the previous one's score.
void StartReplayGame(const TReplay& Replay) {
    ResetGameState();
    BestScore = 0;
    SoundEnabled = Replay.Options.SoundOn != 0;
    // Removing the score file means the file FileHex reads at the end was written by this game
    // alone.
    std::remove("hiscore1.dat");
    StartHeadlessGame(Replay.Options, Replay.Seed);
    // The slots are copied right after start-up, so SlotOf can still name a chunk after the engine
    // has moved it.
    LoadedSlots = SpriteEngine->Sounds;
    std::string Missing;
    // Only the first problem found is reported: a closed audio device is checked first, then the
    // slots in table order.
    if (SDL_GetAudioStatus() != SDL_AUDIO_PLAYING) {
        const char* Driver = std::getenv("SDL_AUDIODRIVER");
        Missing = std::string("the audio device did not open (SDL_AUDIODRIVER=") + (Driver ? Driver : "") + ")";
    }
    for (const TSoundSlot& Slot : SoundSlots)
        if (Missing.empty() && !LoadedSlots[static_cast<size_t>(Slot.Slot)])
            Missing = std::string("the sound ") + Slot.File + " did not load";
    if (Missing.empty()) return;
    StopReplayGame();
    throw std::runtime_error(Missing + ": a replay hears what the game asks for only with every sound loaded");
}

// Call this whenever a replay game ends, including on the failure path in StartReplayGame, so the
// next start finds no open mixer.
void StopReplayGame() {
    StopHeadlessGame();
    // The engine leaves the mixer open (the process ends after it); SDL_Quit closed the device
    // under it, and an open mixer would not open it again for the next game. Closing it keeps
    // its count of channels, which a later start without a device would walk (Mix_Volume) over
    // the freed channels: none are left first, as in a fresh process.
    Mix_AllocateChannels(0);
    while (Mix_QuerySpec(nullptr, nullptr, nullptr) > 0) Mix_CloseAudio();
    // With no slots remembered, any play request heard afterwards reports "?".
    LoadedSlots = {};
}

// Screens gets one hash per frame, so its size equals Replay.Frames when the loop finishes.
TPlayback PlayReplay(const TReplay& Replay, const std::function<void()>& AfterStart) {
    TPlayback Seen;
    // The guard clears Heard even when a frame throws, so later mixer calls are no longer recorded
    // into Seen.
    struct TListening {
        explicit TListening(std::vector<TSoundRequest>& Into) {
            Heard = &Into;
            HeardFrame = -1;
        }
        ~TListening() { Heard = nullptr; }
    } Listening(Seen.Sounds);
    StartReplayGame(Replay);
    if (AfterStart) AfterStart();
    Uint8* Keys = SDL_GetKeyState(nullptr);
    size_t Next = 0;
    bool CoinsApplied = false;
    // Keys must be in frame order. The index only moves past changes whose frame equals the
    // current one, so an earlier-numbered change listed late holds back every change after it.
    // Changes at or beyond Frames are never applied.
    for (int Frame = 0; Frame < Replay.Frames; ++Frame) {
        for (; Next < Replay.Keys.size() && Replay.Keys[Next].Frame == Frame; ++Next)
            Keys[Replay.Keys[Next].Key] = Replay.Keys[Next].Down ? 1 : 0;
        HeardFrame = Frame;
        if (!RunFrame()) throw std::runtime_error("the replay quit");
        // Coins are set after the frame in which the machine's sprite first appears, and before
        // that frame's screen is hashed.
        ApplyStartCoins(Replay, CoinsApplied);
        Seen.Screens.push_back(ScreenPictureHash());
    }
    Heard = nullptr;  // closing the mixer halts every channel: no request of the game's
    StopReplayGame();
    return Seen;
}

void ApplyStartCoins(const TReplay& Replay, bool& Applied) {
    if (Applied || Replay.StartCoins == 0 || SpriteEngine->IndexOfName("00Text") < 0) return;
    Coins = Replay.StartCoins;
    Applied = true;
}

// ScreenHash folds every frame's hash in order, starting from the same value as ScreenPictureHash.
// One changed frame, or the same frames in a different order, changes it.
void RecordExpectations(TReplay& Replay, const std::function<void()>& AfterStart) {
    TPlayback Seen = PlayReplay(Replay, AfterStart);
    const std::vector<uint64_t>& Hashes = Seen.Screens;
    Replay.ScreenHash = 14695981039346656037ull;
    for (uint64_t H : Hashes) Replay.ScreenHash = Mix(Replay.ScreenHash, H);
    Replay.Checkpoints.clear();
    // Checkpoints fall on frames 0, 1000, 2000 and so on, and the last frame is always added. For
    // Frames = 2500 that gives 0, 1000, 2000 and 2499. For Frames = 2001 it gives 0, 1000, 2000
    // and 2000 again.
    for (int Frame = 0; Frame < Replay.Frames; Frame += 1000)
        Replay.Checkpoints.emplace_back(Frame, Hashes[static_cast<size_t>(Frame)]);
    Replay.Checkpoints.emplace_back(Replay.Frames - 1, Hashes.back());
    // Read after PlayReplay has stopped the game, so the file holds whatever the game left at
    // shutdown.
    Replay.BestScoreFile = FileHex("hiscore1.dat");
    Replay.Sounds = Seen.Sounds;
}

// Both lists are walked in step to the first unequal pair, or to the end of the shorter list.
std::string SoundDifference(const std::vector<TSoundRequest>& Recorded, const std::vector<TSoundRequest>& Played) {
    size_t i = 0;
    while (i < Recorded.size() && i < Played.size() && Recorded[i] == Played[i]) ++i;
    if (i == Recorded.size() && i == Played.size()) return "";
    // The reported frame is the earlier of the two first mismatching entries, and a list that has
    // run out counts as INT_MAX. Example: recorded {5, "play 3 -1 0"} against nothing played gives
    // frame 5, "recorded play 3 -1 0; played nothing".
    int Frame =
        std::min(i < Recorded.size() ? Recorded[i].Frame : INT_MAX, i < Played.size() ? Played[i].Frame : INT_MAX);
    // All requests of that frame are listed for each side, not just the mismatching one, joined by
    // commas.
    auto InFrame = [Frame](const std::vector<TSoundRequest>& Requests) {
        std::string Out;
        for (const TSoundRequest& R : Requests)
            if (R.Frame == Frame) Out += (Out.empty() ? "" : ", ") + R.What;
        return Out.empty() ? std::string("nothing") : Out;
    };
    return "the sounds differ first in frame " + std::to_string(Frame) + ": recorded " + InFrame(Recorded) +
           "; played " + InFrame(Played);
}

std::string FileHex(const std::string& Name) {
    std::FILE* File = std::fopen(Name.c_str(), "rb");
    // A missing file gives "" and a zero-length file gives "empty", so the two cases stay distinct
    // in a replay.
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

// The output is the line format that ParseReplay reads back, one keyword per line.
std::string ReplayText(const TReplay& R) {
    std::ostringstream Out;
    Out << "# A recorded game: seed, options, frames to run, the key changes (before frame N),\n"
        << "# and what the recording saw: every sound request in its frame (play SLOT CHANNEL LOOPS, halt CHANNEL),\n"
        << "# the hash of every frame's screen, checkpoints, the best score file.\n";
    Out << "name " << R.Name << "\nseed " << R.Seed << "\noptions " << int(R.Options.FullScreen) << ' '
        << int(R.Options.ColorDepth) << ' ' << int(R.Options.SoundOn) << "\nframes " << R.Frames << '\n';
    // The trailing remark on this line is harmless: ParseReplay reads only the number and ignores
    // the rest of the line.
    if (R.StartCoins) Out << "coins " << R.StartCoins << "  # the new game begins with these coins\n";
    for (const TKeyChange& K : R.Keys)
        Out << "key " << K.Frame << ' ' << KeyName(K.Key) << (K.Down ? " down\n" : " up\n");
    for (const TSoundRequest& S : R.Sounds) Out << "sound " << S.Frame << ' ' << S.What << '\n';
    // The stream stays in hex from here on. Each checkpoint switches to decimal for its frame
    // number and back to hex for its hash.
    Out << std::hex << "screens " << R.ScreenHash << '\n';
    for (const auto& [Frame, Hash] : R.Checkpoints)
        Out << std::dec << "at " << Frame << std::hex << ' ' << Hash << '\n';
    Out << "hiscore " << (R.BestScoreFile.empty() ? "none" : R.BestScoreFile) << '\n';
    return Out.str();
}

// Lines may come in any order, and later lines of the same kind overwrite single values. Only key,
// sound and at lines accumulate.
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
        } else if (Word == "sound") {
            TSoundRequest S{};
            // std::ws drops the space after the frame, then getline keeps the rest of the line,
            // inner spaces included, as the request text.
            Words >> S.Frame >> std::ws;
            std::getline(Words, S.What);
            R.Sounds.push_back(S);
        } else if (Word == "screens") Words >> std::hex >> R.ScreenHash;
        else if (Word == "at") {
            int Frame;
            uint64_t Hash;
            // Frame numbers are decimal and hashes are hex, matching how ReplayText wrote them.
            Words >> std::dec >> Frame >> std::hex >> Hash;
            R.Checkpoints.emplace_back(Frame, Hash);
        } else if (Word == "hiscore") {
            Words >> R.BestScoreFile;
            // "none" stands for an absent file and is turned back into "", the empty-means-absent
            // value that TReplay uses.
            if (R.BestScoreFile == "none") R.BestScoreFile.clear();
        } else throw std::runtime_error("unknown replay line: " + Line);
    }
    return R;
}
