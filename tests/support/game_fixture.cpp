// The headless game fixture: its data folder, start-up and frame stepping.
#include "support/game_fixture.h"
#include "game/data_files.h"

#include <sys/stat.h>

#include <unistd.h>

#include <algorithm>
#include <stdexcept>

#include "engine/sound_slots.h"
#include "platform/rtl_random.h"

// Banks::All drives the set: each row becomes one strip bank with that row's cell count and size,
// so every bank the game loads exists with the cell layout it expects. mkdir's result is not
// checked, so a gamedata folder that already exists is simply reused.
void WriteGameData(bool Sounds) {
    mkdir("gamedata", 0755);
    for (const TBankRow& Row : Banks::All) {
        BankFixture Bank = PaletteStrip(Row.Cells, Row.CellW, Row.CellH);
        // The cabinet in colour 7, not in the see-through colour 0 of a strip's first cell.
        if (std::string(Row.File) == Banks::Cabinet.File) std::fill(Bank.Pixels.begin(), Bank.Pixels.end(), 7);
        WriteFile(std::string("gamedata/") + Row.File, BankBytes(Bank));
    }
    if (Sounds)
        for (const TSoundSlot& Slot : SoundSlots)
            WriteFile(std::string("gamedata/") + Slot.File, WavBytes(SoundSampleRate / 2, 350));
}

// The font bank stands for the whole built data set: if it is absent the build has not run, and
// the test stops with a message naming the target. The link is made in the working folder, and
// symlink fails if gamedata already exists there.
void UseBuiltGameData() {
    const std::string Built = BRIM_BIN_DIR "/gamedata";
    struct stat Info;
    if (stat((Built + "/" + Banks::Font.File).c_str(), &Info) != 0)
        throw std::runtime_error("no game data in " + Built + ": build the brim_gamedata target first");
    if (symlink(Built.c_str(), "gamedata") != 0) throw std::runtime_error("cannot link gamedata/ to " + Built);
}

// The environment variables are set without overwriting, so drivers chosen outside the test still
// win. The temporary folder comes before the game state is reset, so files the game writes land in
// it. The key array may not exist before SDL starts, hence the null check.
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

// Settings are saved before InitGame so the start-up reads Options back from setting.dat. Seeding
// after InitGame means the first frame draws from Seed, whatever the start-up drew.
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

// Every fixture game uses the same seed, 2024, so runs repeat exactly.
void GameFixture::Start(bool FullScreen, uint8_t Depth, bool Sounds) {
    WriteGameData(Sounds);
    StartHeadlessGame(TSettings{static_cast<uint8_t>(FullScreen ? 1 : 0), Depth, 0}, 2024);
}

// ASSERT_TRUE returns from this method on the first frame that reports the game quitting, so no
// further frames run.
void GameFixture::Frames(int N) {
    for (int i = 0; i < N; ++i) ASSERT_TRUE(RunFrame());
}

// The sprite is looked for only after each frame, so at least one frame always runs even if the
// sprite is already there.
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
