// The headless game fixture: its data folder, start-up and frame stepping.
#include "support/game_fixture.h"
#include "game/data_files.h"

#include <sys/stat.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/sound_slots.h"
#include "platform/rtl_random.h"

namespace {
void PutInt(std::string& Out, uint32_t V, int Bytes) {
    for (int i = 0; i < Bytes; ++i) Out += static_cast<char>((V >> (8 * i)) & 0xFF);
}
}  // namespace

std::string WavBytes(double Seconds) {
    uint32_t Samples = static_cast<uint32_t>(Seconds * SoundSampleRate);
    std::string Out = "RIFF";
    PutInt(Out, 36 + Samples, 4);
    Out += "WAVEfmt ";
    PutInt(Out, 16, 4);
    PutInt(Out, 1, 2);
    PutInt(Out, 1, 2);
    PutInt(Out, SoundSampleRate, 4);
    PutInt(Out, SoundSampleRate, 4);
    PutInt(Out, 1, 2);
    PutInt(Out, 8, 2);
    Out += "data";
    PutInt(Out, Samples, 4);
    for (uint32_t i = 0; i < Samples; ++i) Out += static_cast<char>(128 + static_cast<int>(60 * std::sin(i * 0.1)));
    return Out;
}

void WriteGameData(bool Sounds) {
    mkdir("gamedata", 0755);
    for (const TBankRow& Row : Banks::All) {
        BankFixture Bank = PaletteStrip(Row.Cells, Row.CellW, Row.CellH);
        // The cabinet in colour 7, not in the see-through colour 0 of a strip's first cell.
        if (std::string(Row.File) == Banks::Cabinet.File) std::fill(Bank.Pixels.begin(), Bank.Pixels.end(), 7);
        WriteFile(std::string("gamedata/") + Row.File, BankBytes(Bank));
    }
    if (Sounds)
        for (const TSoundSlot& Slot : SoundSlots) WriteFile(std::string("gamedata/") + Slot.File, WavBytes(0.5));
}

void UseBuiltGameData() {
    const std::string Built = BRIM_BIN_DIR "/gamedata";
    struct stat Info;
    if (stat((Built + "/" + Banks::Font.File).c_str(), &Info) != 0)
        throw std::runtime_error("no game data in " + Built + ": build the brim_gamedata target first");
    if (symlink(Built.c_str(), "gamedata") != 0) throw std::runtime_error("cannot link gamedata/ to " + Built);
}

void GameFixture::SetUp() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Folder = std::make_unique<TempDir>();
    ResetGameState();
    NextTick = 0;
    Settings = TSettings{0, 0, 0};
    BestScore = 0;
    SoundEnabled = true;
    Uint8* Keys = SDL_GetKeyState(nullptr);
    if (Keys) std::fill(Keys, Keys + SDLK_LAST, 0);
}

void StartHeadlessGame(const TSettings& Options, uint32_t Seed) {
    NextTick = 0;
    Settings = Options;
    SaveSettings();
    InitGame();
    SeedRandom(Seed);
    Uint8* Keys = SDL_GetKeyState(nullptr);
    std::fill(Keys, Keys + SDLK_LAST, 0);
}

void StopHeadlessGame() {
    ShutdownAfterError();
    ScreenOffsetX = ScreenOffsetY = 0;
}

void GameFixture::TearDown() {
    StopHeadlessGame();
    Folder.reset();
}

void GameFixture::Start(bool FullScreen, uint8_t Depth, bool Sounds) {
    WriteGameData(Sounds);
    StartHeadlessGame(TSettings{static_cast<uint8_t>(FullScreen ? 1 : 0), Depth, 0}, 2024);
}

void GameFixture::Frames(int N) {
    for (int i = 0; i < N; ++i) ASSERT_TRUE(RunFrame());
}

void GameFixture::FramesUntilThere(const std::string& Sprite, int Limit) {
    for (int Run = 1; Run <= Limit; ++Run) {
        ASSERT_TRUE(RunFrame());
        if (Find(Sprite)) return;
    }
    FAIL() << Sprite << " is not there after " << Limit << " frames";
}

TSprite* GameFixture::Find(const std::string& Name) {
    int32_t I = SpriteEngine->IndexOfName(Name);
    return I < 0 ? nullptr : SpriteEngine->GetSprite(I);
}
