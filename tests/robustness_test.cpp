// Bad input and missing files: stored files of every short length, the real game data in every
// mode the dialog can choose, banks missing or cut short, sounds and the icon missing or not
// readable, and the game run as a program of its own from a copy of the program folder, with
// files missing, cut short or pipes in their place.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/bank.h"
#include "game/data_files.h"
#include "game/screen_geometry.h"
#include "platform/rtl_errors.h"
#include "support/game_fixture.h"

namespace {

namespace fs = std::filesystem;

const std::string ProgramFolder = BRIM_BIN_DIR;
const std::string FontBank = Banks::Font.File;
const std::string FruitBank = Banks::Fruits.File;
const std::string LogoBank = Banks::Logo.File;
const std::string LightningBank = Banks::Thunder.File;
const std::string CabinetBank = Banks::Cabinet.File;

std::string SettingBytes(uint8_t FullScreen, uint8_t Depth, uint8_t SoundOn) {
    return std::string{static_cast<char>(FullScreen), static_cast<char>(Depth), static_cast<char>(SoundOn)};
}

// Copies the program folder's game data and icon into Folder.
void CopyProgramData(const fs::path& Folder) {
    fs::copy(ProgramFolder + "/gamedata", Folder / "gamedata", fs::copy_options::recursive);
    fs::copy_file(ProgramFolder + "/icon.bmp", Folder / "icon.bmp");
}

// Where in a bank file a cut falls.
enum class TCut { Empty, InHeader, InPaletteCount, InNextCount, InPaletteOrPixels, LastByte };

const char* CutName(TCut Cut) {
    switch (Cut) {
        case TCut::Empty: return "Empty";
        case TCut::InHeader: return "CutInHeader";
        case TCut::InPaletteCount: return "CutInPaletteCount";
        case TCut::InNextCount: return "CutInNextCount";
        case TCut::InPaletteOrPixels: return "CutInPaletteOrPixels";
        case TCut::LastByte: return "CutBeforeLastByte";
    }
    return "";
}

int32_t IntAt(const std::string& Bytes, std::size_t Offset) {
    uint32_t V = 0;
    for (int i = 3; i >= 0; --i) V = V << 8 | static_cast<unsigned char>(Bytes[Offset + static_cast<std::size_t>(i)]);
    return static_cast<int32_t>(V);
}

// The length a bank file is cut to: after the 36 header bytes come the palette count, then the
// palette size and palette (when the count is above 0), then the pixel-data size and pixels.
std::size_t CutLength(const std::string& Bank, TCut Cut) {
    switch (Cut) {
        case TCut::Empty: return 0;
        case TCut::InHeader: return 20;
        case TCut::InPaletteCount: return 38;
        case TCut::InNextCount: return 42;
        case TCut::InPaletteOrPixels: {
            int32_t Block = IntAt(Bank, 40);  // the palette size, or the pixel-data size
            return 44 + static_cast<std::size_t>(Block) / 2;
        }
        case TCut::LastByte: return Bank.size() - 1;
    }
    return 0;
}

void CutFile(const std::string& Name, TCut Cut) {
    std::string Bytes = ReadFile(Name);
    ASSERT_GT(Bytes.size(), 48u) << Name;
    WriteFile(Name, Bytes.substr(0, CutLength(Bytes, Cut)));
}

// A sound file's part of a case name: "coin_i.wav" gives "CoinISound".
std::string SoundTag(const std::string& File) {
    std::string Tag;
    bool WordStarts = true;
    for (char C : fs::path(File).stem().string()) {
        if (C == '_') {
            WordStarts = true;
            continue;
        }
        Tag += WordStarts ? static_cast<char>(std::toupper(static_cast<unsigned char>(C))) : C;
        WordStarts = false;
    }
    return Tag + "Sound";
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The stored files: whatever they hold, the first bytes land over the old values.

class StoredFileBytes : public ::testing::Test {
protected:
    void SetUp() override {
        SavedSettings = Settings;
        SavedBestScore = BestScore;
    }
    void TearDown() override {
        Settings = SavedSettings;
        BestScore = SavedBestScore;
    }
    // Every content of 0 to 8 bytes to try: all 0x00, all 0xFF and seeded random bytes.
    static std::vector<std::string> Contents() {
        std::mt19937 Dice(20240811);
        std::vector<std::string> Out;
        for (std::size_t Length = 0; Length <= 8; ++Length) {
            Out.push_back(std::string(Length, '\x00'));
            Out.push_back(std::string(Length, '\xFF'));
            for (int i = 0; i < 16; ++i) {
                std::string Random;
                for (std::size_t k = 0; k < Length; ++k) Random += static_cast<char>(Dice() & 0xFF);
                Out.push_back(Random);
            }
        }
        return Out;
    }

    TempDir Folder;
    TSettings SavedSettings{};
    uint32_t SavedBestScore = 0;
};

TEST_F(StoredFileBytes, EverySettingsFileUpToEightBytesLaysItsFirstBytesOverTheOldOptions) {
    const uint8_t Old[3] = {0x5A, 0xA5, 0x3C};
    for (const std::string& Content : Contents()) {
        SCOPED_TRACE(Hex(Content));
        WriteFile("setting.dat", Content);
        Settings = TSettings{Old[0], Old[1], Old[2]};
        ASSERT_NO_THROW(LoadSettings());
        uint8_t Expected[3] = {Old[0], Old[1], Old[2]};
        for (std::size_t i = 0; i < std::min<std::size_t>(3, Content.size()); ++i)
            Expected[i] = static_cast<uint8_t>(Content[i]);
        EXPECT_EQ(Settings.FullScreen, Expected[0]);
        EXPECT_EQ(Settings.ColorDepth, Expected[1]);
        EXPECT_EQ(Settings.SoundOn, Expected[2]);
        EXPECT_EQ(ReadFile("setting.dat"), Content);
    }
}

TEST_F(StoredFileBytes, EveryBestScoreFileUpToEightBytesLaysItsFirstBytesOverTheOldScore) {
    const uint32_t Old = 0x89ABCDEFu;
    for (const std::string& Content : Contents()) {
        SCOPED_TRACE(Hex(Content));
        WriteFile("hiscore1.dat", Content);
        BestScore = Old;
        ASSERT_NO_THROW(LoadBestScore());
        uint32_t Expected = Old;
        for (std::size_t i = 0; i < std::min<std::size_t>(4, Content.size()); ++i) {
            Expected &= ~(0xFFu << (8 * i));
            Expected |= static_cast<uint32_t>(static_cast<unsigned char>(Content[i])) << (8 * i);
        }
        EXPECT_EQ(BestScore, Expected);
        EXPECT_EQ(ReadFile("hiscore1.dat"), Content);
    }
}

// ---------------------------------------------------------------------------------------------
// The real game data, played along one route: the title with its lightning, the attract
// screen, F1, and a game in which v opens the pay table, F1 closes it, a coin goes in and the
// lever is pulled, until the machine is ready again.

namespace {

// The frames of the route, counted from the first frame of the main loop as they fall when the
// logo hands straight over to the attract screen. Where the attract screen is due while a scene
// before it still runs, the route waits for it, up to RouteFrames frames: it presses nothing in
// them, counts each as IntroFrame, and goes on from there once the attract screen has come.
const long TitleFrame = 1;        // the logo (and in full screen the cabinet) is set up
const long LightningFrame = 201;  // the logo's 200th step makes the lightning
const long IntroFrame = 615;      // the logo's time line ended in frame 614
const long StartKeyFrame = 620;   // F1 on the attract screen
const long NewGameFrame = 621;    // the game is set up
const long ViewKeyFrame = 625;    // v: the pay table is made
const long CloseKeyFrame = 630;   // F1 closes it
const long CoinKeyFrame = 635;
const long PullKeyFrame = 640;
const long RouteFrames = 4000;  // the pull is long over by then

struct TRouteEnd {
    long FailedFrame = 0;  // 0: no error left a frame
    int Code = 0;
    std::string Message;
    bool ReadyAfterPull = false;
};

}  // namespace

class RealGame : public GameFixture {
protected:
    // Starts the game as START does with these stored options, on a copy of the real data.
    void StartWithRealData(const std::string& Options) {
        WriteFile("setting.dat", Options);
        Settings = TSettings{0, 0, 0};
        LoadSettings();
        SoundEnabled = Settings.SoundOn != 0;
        InitGame();
        SeedRandom(2024);
        Uint8* Keys = SDL_GetKeyState(nullptr);
        std::fill(Keys, Keys + SDLK_LAST, 0);
    }

    // Plays the route; BeforeFrame(n) runs before frame n. Stops at the first error.
    TRouteEnd PlayRoute(const std::function<void(long)>& BeforeFrame = nullptr) {
        TRouteEnd End;
        long PulledAt = 0, Waited = 0;
        for (long Frame = 1; Frame <= RouteFrames && Waited <= RouteFrames;) {
            const bool Waiting = Frame == IntroFrame && Scene != SceneIntro;
            SDLKey Key = SDLK_UNKNOWN;
            if (!Waiting) {
                if (BeforeFrame) BeforeFrame(Frame);
                if (Frame == StartKeyFrame || Frame == CloseKeyFrame) Key = SDLK_F1;
                if (Frame == ViewKeyFrame) Key = SDLK_v;
                if (Frame == CoinKeyFrame) Key = SDLK_c;
                if (Frame == PullKeyFrame) Key = SDLK_p;
            }
            if (Key != SDLK_UNKNOWN) Press(Key);
            try {
                EXPECT_TRUE(RunFrame()) << Frame;
            } catch (const EInOutError& E) {
                End.FailedFrame = Frame;
                End.Code = E.ErrorCode;
                End.Message = E.what();
                return End;
            }
            if (Key != SDLK_UNKNOWN) Release(Key);
            if (Key == SDLK_p && !Ready) PulledAt = Frame;
            if (PulledAt != 0 && Ready) {
                End.ReadyAfterPull = true;
                return End;
            }
            if (Waiting) ++Waited;
            else ++Frame;
        }
        return End;
    }

    // No half-made sprite is left in the engine: each one has its bank picture and its own.
    void ExpectOnlyWholeSprites() {
        ASSERT_NE(SpriteEngine, nullptr);
        ASSERT_EQ(SpriteEngine->Count, SpriteEngine->Sprites->Count());
        for (int32_t i = 0; i < SpriteEngine->Count; ++i) {
            TSprite* S = SpriteEngine->GetSprite(i);
            ASSERT_NE(S, nullptr) << i;
            EXPECT_NE(S->Sheet, nullptr) << S->Name;
            EXPECT_NE(S->Surface, nullptr) << S->Name;
        }
    }

    void SetUp() override {
        GameFixture::SetUp();
        CopyProgramData(Folder->Path());
    }
};

// Every mode the dialog can store: window or full screen, 8 or 16 bits, sound on or off.
struct TMode {
    uint8_t FullScreen, Depth, SoundOn;
};

class EveryMode : public RealGame, public ::testing::WithParamInterface<TMode> {};

TEST_P(EveryMode, TheRealDataLoadsAndAWholeRouteIsPlayed) {
    const TMode M = GetParam();
    StartWithRealData(SettingBytes(M.FullScreen, M.Depth, M.SoundOn));
    ASSERT_NE(ScreenSurface, nullptr);
    EXPECT_EQ(ScreenSurface->w, M.FullScreen ? FullScreenWidth : PlayAreaWidth);
    EXPECT_EQ(ScreenSurface->h, M.FullScreen ? FullScreenHeight : PlayAreaHeight);
    EXPECT_EQ(ScreenSurface->format->BitsPerPixel, M.Depth);
    EXPECT_EQ(SoundEnabled, M.SoundOn != 0);
    for (const TSoundSlot& Slot : SoundSlots)
        EXPECT_NE(SpriteEngine->Sounds[static_cast<std::size_t>(Slot.Slot)], nullptr) << Slot.File;

    bool SawLightning = false, SawPayTable = false;
    TRouteEnd End = PlayRoute([&](long Frame) {
        if (Frame == LightningFrame + 1) SawLightning = Find("Thunder") != nullptr;
        if (Frame == ViewKeyFrame + 1) SawPayTable = Find("ScoreScreen") != nullptr;
    });
    EXPECT_EQ(End.FailedFrame, 0) << End.Message;
    EXPECT_TRUE(SawLightning);
    EXPECT_TRUE(SawPayTable);
    EXPECT_TRUE(End.ReadyAfterPull);
    EXPECT_EQ(Coins, 79 + WinTotal);
    ExpectOnlyWholeSprites();

    if (M.FullScreen) {  // the cabinet was put on the screen around the play area
        int32_t Header[9];
        SurfacePtr Cabinet(ReadBank("gamedata/" + CabinetBank, Header));
        for (SDL_Rect At : {SDL_Rect{5, 5, 0, 0}, SDL_Rect{600, 400, 0, 0}, SDL_Rect{150, 300, 0, 0}}) {
            // The picture's colour as the screen's own format holds it.
            SDL_Color Want = PixelColour(Cabinet.get(), At.x, At.y), Got = PixelColour(ScreenSurface, At.x, At.y);
            SDL_GetRGB(SDL_MapRGB(ScreenSurface->format, Want.r, Want.g, Want.b), ScreenSurface->format, &Want.r,
                       &Want.g, &Want.b);
            EXPECT_TRUE(SameColour(Want, Got))
                << At.x << "," << At.y << ": " << int(Got.r) << " " << int(Got.g) << " " << int(Got.b) << " instead of "
                << int(Want.r) << " " << int(Want.g) << " " << int(Want.b);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DialogChoices, EveryMode,
                         ::testing::Values(TMode{0, 8, 0}, TMode{0, 8, 1}, TMode{0, 16, 0}, TMode{0, 16, 1},
                                           TMode{1, 8, 0}, TMode{1, 8, 1}, TMode{1, 16, 0}, TMode{1, 16, 1}),
                         [](const ::testing::TestParamInfo<TMode>& Info) {
                             const TMode& M = Info.param;
                             return std::string(M.FullScreen ? "FullScreen" : "Window") + std::to_string(M.Depth) +
                                    "Bit" + (M.SoundOn ? "SoundOn" : "SoundOff");
                         });

// ---------------------------------------------------------------------------------------------
// A bank missing or cut short, or the data folder missing: the error of the bank leaves the
// frame that first needs it, and nothing is left half made.

namespace {

enum class TBreak { Missing, Cut, FolderMissing };

struct TBankCase {
    std::string Name;
    std::string Bank;  // the bank broken (the whole folder for FolderMissing)
    TBreak How;
    TCut Cut;
    bool FullScreen;
    long BreakBefore;   // the frame before which it is broken; 0: before the start
    long FailingFrame;  // 0: the route is played to its end without an error
    int Code;
    std::string Message;
};

std::vector<TBankCase> BankCases() {
    struct TNeed {
        const char* Tag;
        std::string Bank;
        bool FullScreen;
        long BreakBefore;
        long Frame;
    } Needs[] = {
        {"Logo", LogoBank, false, 0, TitleFrame},
        {"Lightning", LightningBank, false, 0, LightningFrame},
        {"Font", FontBank, false, 0, IntroFrame},
        {"Fruits", FruitBank, false, 0, NewGameFrame},
        {"CabinetInFullScreen", CabinetBank, true, 0, TitleFrame},
        {"FontForThePayTable", FontBank, false, NewGameFrame + 1, ViewKeyFrame},
    };
    const TCut Cuts[] = {TCut::Empty,       TCut::InHeader,          TCut::InPaletteCount,
                         TCut::InNextCount, TCut::InPaletteOrPixels, TCut::LastByte};
    std::vector<TBankCase> Cases;
    for (const TNeed& N : Needs) {
        Cases.push_back({std::string(N.Tag) + "Missing", N.Bank, TBreak::Missing, TCut::Empty, N.FullScreen,
                         N.BreakBefore, N.Frame, 2, "File not found"});
        for (TCut Cut : Cuts)
            Cases.push_back({std::string(N.Tag) + CutName(Cut), N.Bank, TBreak::Cut, Cut, N.FullScreen, N.BreakBefore,
                             N.Frame, 100, "Read past end of file"});
    }
    // In a window the cabinet is never drawn, so its bank is never read.
    Cases.push_back({"CabinetMissingInAWindow", CabinetBank, TBreak::Missing, TCut::Empty, false, 0, 0, 0, ""});
    Cases.push_back({"CabinetCutInAWindow", CabinetBank, TBreak::Cut, TCut::InHeader, false, 0, 0, 0, ""});
    Cases.push_back(
        {"DataFolderMissing", "", TBreak::FolderMissing, TCut::Empty, false, 0, TitleFrame, 3, "Invalid filename"});
    Cases.push_back({"DataFolderMissingInFullScreen", "", TBreak::FolderMissing, TCut::Empty, true, 0, TitleFrame, 3,
                     "Invalid filename"});
    return Cases;
}

}  // namespace

class BrokenBank : public RealGame, public ::testing::WithParamInterface<TBankCase> {
protected:
    void Break(const TBankCase& C) {
        if (C.How == TBreak::FolderMissing) fs::remove_all("gamedata");
        else if (C.How == TBreak::Missing) ASSERT_TRUE(fs::remove("gamedata/" + C.Bank));
        else CutFile("gamedata/" + C.Bank, C.Cut);
    }
};

TEST_P(BrokenBank, TheErrorLeavesTheFrameThatFirstNeedsTheBank) {
    const TBankCase& C = GetParam();
    if (C.BreakBefore == 0) Break(C);
    StartWithRealData(SettingBytes(C.FullScreen ? 1 : 0, 16, 1));
    TRouteEnd End = PlayRoute([&](long Frame) {
        if (Frame == C.BreakBefore) Break(C);
    });
    EXPECT_EQ(End.FailedFrame, C.FailingFrame) << End.Message;
    EXPECT_EQ(End.Code, C.Code);
    EXPECT_EQ(End.Message, C.Message);
    if (C.FailingFrame == 0) {
        EXPECT_TRUE(End.ReadyAfterPull);
    }
    ExpectOnlyWholeSprites();
    ShutdownAfterError();
    EXPECT_EQ(SpriteEngine, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Banks, BrokenBank, ::testing::ValuesIn(BankCases()), ByCaseName());

// ---------------------------------------------------------------------------------------------
// A sound or the icon missing or not readable, or a sound in a format that the sound library
// cannot convert: the game plays on, silently, with no error.

namespace {

// How the file is broken: removed, replaced by bytes that are no such file, or replaced by a
// WAV file at 0 Hz, which the sound library's converter cannot take.
enum class TQuiet { Missing, NotReadable, AtZeroHertz };

struct TQuietCase {
    std::string File;  // in the program folder
    int Slot;          // the sound slot it fills; -1 for the icon
    TQuiet How;
};

std::vector<TQuietCase> QuietCases() {
    std::vector<TQuietCase> Cases;
    for (const TSoundSlot& Slot : SoundSlots)
        Cases.push_back({std::string("gamedata/") + Slot.File, Slot.Slot, TQuiet::Missing});
    Cases.push_back({"gamedata/lightning.wav", SoundLightning, TQuiet::NotReadable});
    Cases.push_back({"gamedata/sample_1.wav", SoundReel1Spin, TQuiet::NotReadable});
    Cases.push_back({"gamedata/lightning.wav", SoundLightning, TQuiet::AtZeroHertz});
    Cases.push_back({"gamedata/sample_1.wav", SoundReel1Spin, TQuiet::AtZeroHertz});
    Cases.push_back({"icon.bmp", -1, TQuiet::Missing});
    Cases.push_back({"icon.bmp", -1, TQuiet::NotReadable});
    return Cases;
}

std::string QuietCaseName(const TQuietCase& C) {
    const std::string What = C.Slot < 0 ? "Icon" : SoundTag(C.File);
    if (C.How == TQuiet::Missing) return What + "Missing";
    if (C.How == TQuiet::NotReadable) return What + "NotReadable";
    return What + "AtZeroHertz";
}

}  // namespace

class QuietlyMissing : public RealGame, public ::testing::WithParamInterface<TQuietCase> {};

TEST_P(QuietlyMissing, TheGamePlaysOnWithNoError) {
    const TQuietCase& C = GetParam();
    if (C.How == TQuiet::Missing) ASSERT_TRUE(fs::remove(C.File));
    else if (C.How == TQuiet::NotReadable) WriteFile(C.File, "not what the name says");
    else WriteFile(C.File, WavBytes(2000, 0, 0));
    StartWithRealData(SettingBytes(0, 16, 1));
    for (const TSoundSlot& Slot : SoundSlots) {
        bool Empty = SpriteEngine->Sounds[static_cast<std::size_t>(Slot.Slot)] == nullptr;
        EXPECT_EQ(Empty, Slot.Slot == C.Slot) << Slot.File;
    }
    TRouteEnd End = PlayRoute();
    EXPECT_EQ(End.FailedFrame, 0) << End.Message;
    EXPECT_TRUE(End.ReadyAfterPull);
    EXPECT_EQ(Coins, 79 + WinTotal);
}

INSTANTIATE_TEST_SUITE_P(Files, QuietlyMissing, ::testing::ValuesIn(QuietCases()),
                         [](const ::testing::TestParamInfo<TQuietCase>& Info) { return QuietCaseName(Info.param); });

// ---------------------------------------------------------------------------------------------
// The game as a program of its own, started from another folder on a copy of the program
// folder, always under a time limit: it says what is wrong and ends, or plays on.

namespace {

// F1, a coin and the pull, counted from the frame that sets up the attract screen.
const char* const RouteArguments = "2000 F1@+5 c@+20 p@+25";
const int TimeLimitSeconds = 60;

// What becomes of the file or folder taken: it is removed, cut short, or a pipe that nobody
// writes takes its place.
enum class TTaken { Removed, CutShort, Pipe };

struct TRunCase {
    std::string Name;
    std::string Take;  // a file or folder of the program folder taken away; "" for none
    TTaken How;
    std::string Options;  // setting.dat
    int ExitCode;
    std::string Line;  // the last line on standard error; "" when nothing is said
};

std::vector<TRunCase> RunCases() {
    const std::string Window = SettingBytes(0, 16, 1), FullScreen = SettingBytes(1, 8, 1);
    const TTaken Removed = TTaken::Removed;
    std::vector<TRunCase> Cases = {
        {"Healthy", "", Removed, Window, 0, ""},
        {"HealthyInFullScreen", "", Removed, FullScreen, 0, ""},
        {"LogoMissing", "gamedata/" + LogoBank, Removed, Window, 1, "brimtaloon: File not found"},
        {"LightningMissing", "gamedata/" + LightningBank, Removed, Window, 1, "brimtaloon: File not found"},
        {"FontMissing", "gamedata/" + FontBank, Removed, Window, 1, "brimtaloon: File not found"},
        {"FruitsMissing", "gamedata/" + FruitBank, Removed, Window, 1, "brimtaloon: File not found"},
        {"CabinetMissingInFullScreen", "gamedata/" + CabinetBank, Removed, FullScreen, 1, "brimtaloon: File not found"},
        {"CabinetMissingInAWindow", "gamedata/" + CabinetBank, Removed, Window, 0, ""},
        {"FruitsCutShort", "gamedata/" + FruitBank, TTaken::CutShort, Window, 1, "brimtaloon: Read past end of file"},
        {"DataFolderMissing", "gamedata", Removed, Window, 1, "brimtaloon: Invalid filename"},
        {"IconMissing", "icon.bmp", Removed, Window, 0, ""},
        // A pipe is never waited on: a bank's is refused at once, a sound's or the icon's is missing.
        {"LogoAPipe", "gamedata/" + LogoBank, TTaken::Pipe, Window, 1, "brimtaloon: Access denied"},
        {"FruitsAPipe", "gamedata/" + FruitBank, TTaken::Pipe, Window, 1, "brimtaloon: Access denied"},
        {"IconAPipe", "icon.bmp", TTaken::Pipe, Window, 0, ""},
    };
    for (const TSoundSlot& Slot : SoundSlots)
        Cases.push_back(
            {SoundTag(Slot.File) + "Missing", std::string("gamedata/") + Slot.File, Removed, Window, 0, ""});
    Cases.push_back({SoundTag("lightning.wav") + "APipe", "gamedata/lightning.wav", TTaken::Pipe, Window, 0, ""});
    return Cases;
}

std::string LastLine(const std::string& Text) {
    std::string T = Text;
    while (!T.empty() && T.back() == '\n') T.pop_back();
    std::string::size_type Break = T.rfind('\n');
    return Break == std::string::npos ? T : T.substr(Break + 1);
}

}  // namespace

class RunAsProgram : public ::testing::TestWithParam<TRunCase> {};

TEST_P(RunAsProgram, ExitsAsTheFilesSayWithinTheTimeLimit) {
    const TRunCase& C = GetParam();
    TempDir Folder;
    const fs::path Program = fs::path(Folder.Path()) / "program";
    fs::create_directory(Program);
    fs::create_directory("elsewhere");
    CopyProgramData(Program);
    fs::copy_file(BRIM_HEADLESS_RUNNER, Program / "run_game_headless");
    WriteFile((Program / "setting.dat").string(), C.Options);
    if (C.How == TTaken::CutShort) {
        CutFile((Program / C.Take).string(), TCut::InPaletteOrPixels);
    } else if (!C.Take.empty()) {
        ASSERT_GT(fs::remove_all(Program / C.Take), 0u);
        if (C.How == TTaken::Pipe) {
            ASSERT_EQ(mkfifo((Program / C.Take).c_str(), 0644), 0);
        }
    }

    std::string Command = "cd elsewhere && timeout -k 5 " + std::to_string(TimeLimitSeconds) + " '" +
                          (Program / "run_game_headless").string() + "' " + RouteArguments +
                          " >../out.txt 2>../err.txt";
    auto Began = std::chrono::steady_clock::now();
    int Status = std::system(Command.c_str());
    double Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Began).count();
    std::string Said = ReadFile("err.txt");

    ASSERT_TRUE(WIFEXITED(Status)) << Status;
    ASSERT_NE(WEXITSTATUS(Status), 124) << "no end within " << TimeLimitSeconds << " s";
    EXPECT_EQ(WEXITSTATUS(Status), C.ExitCode) << Said;
    EXPECT_LT(Seconds, TimeLimitSeconds);
    if (C.Line.empty()) {
        EXPECT_EQ(Said.find("brimtaloon:"), std::string::npos) << Said;
    } else {
        EXPECT_EQ(LastLine(Said), C.Line) << Said;
    }
    // The game read and wrote only in its own folder.
    EXPECT_TRUE(fs::is_empty("elsewhere"));
}

INSTANTIATE_TEST_SUITE_P(Runs, RunAsProgram, ::testing::ValuesIn(RunCases()), ByCaseName());
