// The game's data as the build made it: every bank through the game's reader, every sound
// through SDL_mixer, the icons, and the maker refusing a broken source.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/bank.h"
#include "engine/font_map.h"
#include "engine/pixel_lock.h"
#include "engine/sound_slots.h"
#include "engine/surface.h"
#include "game/data_files.h"
#include "game/screen_geometry.h"
#include "game/symbols.h"
#include "support/test_support.h"

namespace {

// Folder of the built program; the bank and sound tests read from its gamedata folder below, the
// icon tests from this folder itself.
const std::string ProgramDir = BRIM_BIN_DIR;
// The trailing slash lets a bare file name from the bank table or the sound list be appended
// directly.
const std::string DataDir = ProgramDir + "/gamedata/";

// The minus one turns a font-map position into a zero-based cell index, so a character at position
// 3 lands in cell 2, the third column of a sheet.
int CellOf(char C) { return FontMapPosition(static_cast<unsigned char>(C)) - 1; }

// Each test gets its own SDL video session, so a video mode set by one test does not carry into
// the next.
struct GameBanks : ::testing::Test {
    void SetUp() override {
        // The last argument 0 keeps a driver already chosen in the environment; otherwise the
        // dummy driver lets surfaces and a screen be made with no display.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_Init(SDL_INIT_VIDEO);
    }
    void TearDown() override { SDL_Quit(); }

    // When the caller wants no header, a local nine-word array takes it, so ReadBank always has
    // somewhere to write; the returned SurfacePtr owns the sheet.
    SurfacePtr Read(const std::string& File, int32_t* Header = nullptr) {
        int32_t Words[9];
        return SurfacePtr(ReadBank(DataDir + File, Header ? Header : Words));
    }

    // One cell copied onto a 16-bit picture, as a sprite's Render does, and how many of its
    // pixels then carry the sprite's see-through key (magenta mapped into that picture).
    int KeyedPixels(SDL_Surface* Sheet, int Cell, const TBankRow& Bank) {
        const int CellW = Bank.CellW, CellH = Bank.CellH;
        // The cell is measured after passing through 16 bits, because a sheet colour close to
        // magenta can round onto the key there even if it differs in the sheet.
        SurfacePtr Target(SDL_CreateRGBSurface(SDL_ANYFORMAT, CellW, CellH, 16, 0, 0, 0, 0));
        // Cells sit side by side along the sheet's width, so with 8-pixel-wide cells, cell 2
        // starts at x 16.
        SDL_Rect From{static_cast<Sint16>(Cell * CellW), 0, static_cast<Uint16>(CellW), static_cast<Uint16>(CellH)};
        SDL_BlitSurface(Sheet, &From, Target.get(), nullptr);
        // The key is mapped in the target's own format, so it compares equal to whatever the blit
        // wrote for magenta.
        const Uint32 Key = SDL_MapRGB(Target->format, 255, 0, 255);
        int Count = 0;
        TPixelLock Pixels(Target.get());
        for (int Y = 0; Y < CellH; ++Y)
            for (int X = 0; X < CellW; ++X) Count += Pixels.Get(X, Y) == Key;
        return Count;
    }

    // The pixels of one cell, as colours.
    std::vector<Uint32> CellPixels(SDL_Surface* Sheet, int Cell, const TBankRow& Bank) {
        const int CellW = Bank.CellW, CellH = Bank.CellH;
        std::vector<Uint32> Pixels;
        for (int Y = 0; Y < CellH; ++Y)
            for (int X = 0; X < CellW; ++X) {
                const SDL_Color C = PixelColour(Sheet, Cell * CellW + X, Y);
                // Packed as 0xRRGGBB straight from the sheet, so magenta (255, 0, 255) becomes
                // 0xFF00FF; two cells are equal exactly when every pixel matches.
                Pixels.push_back(static_cast<Uint32>(C.r) << 16 | C.g << 8 | C.b);
            }
        return Pixels;
    }
};

}  // namespace

// The bank table against the characters that the game's sprites draw from each bank: the last
// of them (in font-map order) must have a cell.
TEST(GameBankTable, EveryBankHasACellForTheLastCharacterItsSpritesDraw) {
    // Rows must be in the same order as Banks::All; the loop below pairs them by index and checks
    // the file names agree.
    const struct {
        const TBankRow& Bank;
        char Last;
    } Cases[] = {
        {Banks::Font, FontMap.back()},  // the text screens may show any character of the font map
        {Banks::Fruits, Seven},         // the last of the nine reel symbols
        {Banks::Logo, ' '},             // the logo and the cabinet show their one cell
        {Banks::Thunder, '8'},          // the lightning's last frame, never reached
        {Banks::Cabinet, ' '},
    };
    ASSERT_EQ(std::size(Cases), Banks::All.size());
    for (std::size_t i = 0; i < Banks::All.size(); ++i) {
        SCOPED_TRACE(Banks::All[i].File);
        EXPECT_STREQ(Cases[i].Bank.File, Banks::All[i].File);
        // A bank needs one more cell than the zero-based index of its last character; ' '
        // expecting one cell means the space sits first in the font map.
        EXPECT_EQ(Cases[i].Bank.Cells, CellOf(Cases[i].Last) + 1);
    }
}

TEST_F(GameBanks, EveryBankIsMadeToItsRowAndTheyUseMoreThanOneDepth) {
    std::vector<int> Depths;
    for (const TBankRow& Bank : Banks::All) {
        SCOPED_TRACE(Bank.File);
        int32_t Header[9];
        SurfacePtr Sheet = Read(Bank.File, Header);
        ASSERT_TRUE(Sheet);
        // Words 2 and 3 of the header must agree with the surface that was actually built, and
        // word 4 is taken as the bank's depth.
        EXPECT_EQ(Header[2], Sheet->w);
        EXPECT_EQ(Header[3], Sheet->h);
        EXPECT_EQ(Sheet->w, Bank.CellW * Bank.Cells);
        EXPECT_EQ(Sheet->h, Bank.CellH);
        Depths.push_back(Header[4]);
    }
    std::sort(Depths.begin(), Depths.end());
    // After sorting, unique packs the distinct values to the front, so depths 8, 24, 8 become 8,
    // 24 and count 2.
    EXPECT_GE(std::unique(Depths.begin(), Depths.end()) - Depths.begin(), 2);
}

TEST_F(GameBanks, EveryPictureKeepsItsColoursOnA256ColourScreen) {
    // An 8-bit screen forces every colour through a palette, the case where a sheet's colours
    // could be lost.
    SDL_Surface* Screen = SDL_SetVideoMode(FullScreenWidth, FullScreenHeight, 8, 0);
    ASSERT_TRUE(Screen) << SDL_GetError();
    auto Near = [](SDL_Color A, SDL_Color B) {
        return std::abs(A.r - B.r) <= 8 && std::abs(A.g - B.g) <= 8 && std::abs(A.b - B.b) <= 8;
    };
    for (const TBankRow& Bank : Banks::All) {
        SCOPED_TRACE(Bank.File);
        SurfacePtr Sheet = Read(Bank.File);
        // Clamping to the screen keeps both the blit and the pixel reads inside it.
        const int W = std::min(Sheet->w, FullScreenWidth), H = std::min(Sheet->h, FullScreenHeight);
        SDL_Rect Area{0, 0, static_cast<Uint16>(W), static_cast<Uint16>(H)};
        // Straight onto the screen, as the cabinet is drawn, and by way of a 16-bit picture, as
        // every sprite is drawn.
        SurfacePtr Sprite(SDL_CreateRGBSurface(SDL_ANYFORMAT, W, H, 16, 0, 0, 0, 0));
        SDL_BlitSurface(Sheet.get(), &Area, Sprite.get(), nullptr);
        for (SDL_Surface* From : {Sheet.get(), Sprite.get()}) {
            // Clearing first means the previous pass's picture cannot show through where this blit
            // writes nothing.
            SDL_FillRect(Screen, nullptr, 0);
            SDL_BlitSurface(From, &Area, Screen, nullptr);
            int Wrong = 0;
            // Every third row and fifth column is sampled, and both routes are compared with the
            // sheet's own colours, so rounding in the 16-bit detour counts against it.
            for (int Y = 0; Y < H; Y += 3)
                for (int X = 0; X < W; X += 5)
                    Wrong += !Near(PixelColour(Screen, X, Y), PixelColour(Sheet.get(), X, Y));
            EXPECT_EQ(Wrong, 0) << (From == Sheet.get() ? "drawn straight" : "drawn as a sprite");
        }
    }
}

TEST_F(GameBanks, TheReelWindowIsSeeThroughAndNoOtherGlyphHasAHole) {
    SurfacePtr Font = Read(Banks::Font.File);
    // Cell 0 must be wholly the key, every pixel, while any keyed pixel in another glyph counts as
    // a hole.
    EXPECT_EQ(KeyedPixels(Font.get(), 0, Banks::Font), Banks::Font.CellW * Banks::Font.CellH);
    for (int Cell = 1; Cell < Banks::Font.Cells; ++Cell)
        EXPECT_EQ(KeyedPixels(Font.get(), Cell, Banks::Font), 0) << "cell " << Cell << " '" << FontMap[Cell] << "'";
}

TEST_F(GameBanks, TheEmptyCellIsOnePlainColour) {
    SurfacePtr Font = Read(Banks::Font.File);
    const std::vector<Uint32> Empty = CellPixels(Font.get(), CellOf('?'), Banks::Font);
    // Every pixel is compared with the first, so a single stray colour anywhere in the cell fails.
    for (Uint32 Pixel : Empty) EXPECT_EQ(Pixel, Empty[0]);
}

TEST_F(GameBanks, ThePulledLeverLooksDifferentFromTheLeverAtRest) {
    SurfacePtr Font = Read(Banks::Font.File);
    // "ABC" at rest, "AGH" pulled: the knob must move in the cells that change.
    const bool MiddleChanges =
        CellPixels(Font.get(), CellOf('B'), Banks::Font) != CellPixels(Font.get(), CellOf('G'), Banks::Font);
    const bool RightChanges =
        CellPixels(Font.get(), CellOf('C'), Banks::Font) != CellPixels(Font.get(), CellOf('H'), Banks::Font);
    // Only one of the two changing cells needs to differ, since the knob may move within either.
    EXPECT_TRUE(MiddleChanges || RightChanges);
}

TEST_F(GameBanks, TheLightningStartsUnseenThenShowsABoltInEveryFrame) {
    SurfacePtr Thunder = Read(Banks::Thunder.File);
    const int Whole = Banks::Thunder.CellW * Banks::Thunder.CellH;
    // Frame 0 is wholly see-through; frames 1 to 8 must each be keyed over more than half and less
    // than all, so with 100 pixels a frame needs 51 to 99 keyed.
    EXPECT_EQ(KeyedPixels(Thunder.get(), 0, Banks::Thunder), Whole);
    for (int Cell = 1; Cell <= 8; ++Cell) {
        const int Keyed = KeyedPixels(Thunder.get(), Cell, Banks::Thunder);
        EXPECT_GT(Keyed, Whole / 2) << "cell " << Cell << " should be mostly see-through round its bolt";
        EXPECT_LT(Keyed, Whole) << "cell " << Cell << " shows nothing";
    }
}

TEST_F(GameBanks, TheWindowIconLoadsAsThirtyTwoSquare) {
    SurfacePtr Icon(SDL_LoadBMP((ProgramDir + "/icon.bmp").c_str()));
    ASSERT_TRUE(Icon);
    EXPECT_EQ(Icon->w, 32);
    EXPECT_EQ(Icon->h, 32);
}

TEST_F(GameBanks, TheDialogIconIsTheWindowIconAtHalfSize) {
    std::ifstream In(ProgramDir + "/../generated/dialog_icon.h");
    ASSERT_TRUE(In) << "the dialog icon's header is missing";
    std::stringstream Text;
    Text << In.rdbuf();
    const std::string Header = Text.str();
    auto Numbers = [&](const std::string& Array) {
        std::vector<int> Values;
        const auto Start = Header.find(Array);
        const auto End = Header.find("};", Start);
        // Numbers are taken only after the '=', so the 16 and 3 in the array's own declaration are
        // not counted among its values.
        const std::string Body = Header.substr(Header.find('=', Start) + 1, End - Header.find('=', Start));
        const std::regex Number("[0-9]+");
        for (std::sregex_iterator It(Body.begin(), Body.end(), Number), Last; It != Last; ++It)
            Values.push_back(std::stoi(It->str()));
        return Values;
    };
    const std::vector<int> Palette = Numbers("Palette[16][3]");
    const std::vector<int> Pixels = Numbers("Pixels[Width * Height]");
    // 16 colours of three channels give 48 values, and a 16 by 16 picture gives 256 indices.
    ASSERT_EQ(Palette.size(), 48u);
    ASSERT_EQ(Pixels.size(), 256u);

    SurfacePtr Icon(SDL_LoadBMP((ProgramDir + "/icon.bmp").c_str()));
    ASSERT_TRUE(Icon);
    for (int Y = 0; Y < 16; ++Y)
        for (int X = 0; X < 16; ++X) {
            const int Index = Pixels[Y * 16 + X];
            ASSERT_LT(Index, 16);
            // Each small pixel is checked against the lower-right pixel of its 2 by 2 block in the
            // 32-pixel icon, from (1, 1) up to (31, 31), with no tolerance.
            const SDL_Color Big = PixelColour(Icon.get(), 2 * X + 1, 2 * Y + 1);
            EXPECT_EQ(Big.r, Palette[Index * 3]) << X << "," << Y;
            EXPECT_EQ(Big.g, Palette[Index * 3 + 1]) << X << "," << Y;
            EXPECT_EQ(Big.b, Palette[Index * 3 + 2]) << X << "," << Y;
        }
}

namespace {

struct GameSounds : ::testing::Test {
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        SDL_Init(SDL_INIT_AUDIO);
        // Opening 8-bit stereo at the game's rate makes SDL_mixer convert every chunk it loads to
        // that form, which Seconds relies on.
        ASSERT_EQ(Mix_OpenAudio(SoundSampleRate, AUDIO_U8, 2, 1024), 0) << Mix_GetError();
    }
    void TearDown() override {
        Mix_CloseAudio();
        SDL_Quit();
    }
    // Seconds of sound in a chunk loaded at the game's rate, 8-bit, stereo.
    static double Seconds(const Mix_Chunk* Chunk) { return Chunk->alen / 2.0 / SoundSampleRate; }
};

}  // namespace

TEST_F(GameSounds, EverySoundLoadsAndIsShort) {
    const struct {
        const char* File;
        double Longest;
    } Sounds[] = {
        {"coin_i.wav", 1.0},   {"coin_w.wav", 0.16},  // a pay-out tick every 16 frames
        {"end_run.wav", 1.0},  {"pull.wav", 1.0},
        {"win_bell.wav", 2.0}, {"what_a_win.wav", 4.0},  // within the 400 frames of the win's pause
        {"sample_1.wav", 2.0}, {"sample_2.wav", 2.0},
        {"sample_3.wav", 2.0}, {"lightning.wav", 6.0},
    };
    for (const auto& Sound : Sounds) {
        SCOPED_TRACE(Sound.File);
        Mix_Chunk* Chunk = Mix_LoadWAV((DataDir + Sound.File).c_str());
        ASSERT_NE(Chunk, nullptr) << Mix_GetError();
        // The lower bound rejects a file that loads but holds next to no sound.
        EXPECT_GT(Seconds(Chunk), 0.02);
        EXPECT_LE(Seconds(Chunk), Sound.Longest);
        Mix_FreeChunk(Chunk);
    }
}

TEST_F(GameSounds, TheSpinningLoopsJoinWithoutAClickAndDifferInPitch) {
    std::vector<std::vector<int>> Loops;
    for (const char* File : {"sample_1.wav", "sample_2.wav", "sample_3.wav"}) {
        SCOPED_TRACE(File);
        Mix_Chunk* Chunk = Mix_LoadWAV((DataDir + File).c_str());
        ASSERT_NE(Chunk, nullptr) << Mix_GetError();
        std::vector<int> Left;
        // Bytes alternate left, right, so every second byte from 0 is the left channel, an
        // unsigned value from 0 to 255.
        for (Uint32 I = 0; I < Chunk->alen; I += 2) Left.push_back(Chunk->abuf[I]);
        Mix_FreeChunk(Chunk);
        ASSERT_GT(Left.size(), 100u);
        // Played over and over, the last sample runs into the first: the step between them is
        // no bigger than the hum's own from one sample to the next.
        EXPECT_LE(std::abs(Left.front() - Left.back()), 3);
        Loops.push_back(Left);
    }
    // Each pair is compared, so no two loops may be identical copies.
    EXPECT_NE(Loops[0], Loops[1]);
    EXPECT_NE(Loops[1], Loops[2]);
    EXPECT_NE(Loops[0], Loops[2]);
}

namespace {

// A copy of the game's sources in a fresh folder, and the maker run on it.
struct BrokenSource : ::testing::Test {
    // Folder must stay declared before the paths below, which are built from its path when the
    // fixture is constructed.
    TempDir Folder;
    std::string Assets = Folder.Path() + "/assets";
    std::string Program = Folder.Path() + "/bin";
    std::string Messages = Folder.Path() + "/messages.txt";

    void SetUp() override {
        // Only the text sources are copied; the maker builds everything else from them.
        ASSERT_EQ(std::system(
                      ("mkdir -p '" + Assets + "' && cp '" BRIM_SOURCE_DIR "'/assets/*.txt '" + Assets + "'").c_str()),
                  0);
    }
    int RunMaker() {
        const std::string Command = "'" + ProgramDir + "/../tools/make_gamedata' build '" + Assets + "' '" + Program +
                                    "' '" + Folder.Path() + "/generated/dialog_icon.h' 2> '" + Messages + "'";
        const int Status = std::system(Command.c_str());
        // A maker killed by a signal reports -1, which never equals an expected exit code.
        return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    }
    void Replace(const std::string& File, const std::string& From, const std::string& To) {
        std::string Text = ReadFile(Assets + "/" + File);
        // Only the first occurrence is replaced, and a fault text that is not found is reported
        // with the text sought.
        const auto At = Text.find(From);
        ASSERT_NE(At, std::string::npos) << From;
        Text.replace(At, From.size(), To);
        WriteFile(Assets + "/" + File, Text);
    }
};

}  // namespace

TEST_F(BrokenSource, TheUntouchedSourcesMakeEveryFile) {
    ASSERT_EQ(RunMaker(), 0) << ReadFile(Messages);
    // Each bank in the table, the lightning sound and the icon must come out with some content.
    for (const TBankRow& Bank : Banks::All)
        EXPECT_FALSE(ReadFile(Program + "/gamedata/" + Bank.File).empty()) << Bank.File;
    EXPECT_FALSE(ReadFile(Program + "/gamedata/lightning.wav").empty());
    EXPECT_FALSE(ReadFile(Program + "/icon.bmp").empty());
}

TEST_F(BrokenSource, AFaultFailsTheBuildNamingItsPlaceAndWritesNothing) {
    const struct {
        const char* File;
        const char* From;
        const char* To;
        const char* Message;
    } Faults[] = {
        {"font.txt", "glyphs 1 ?\n........\n", "glyphs 1 ?\n.......\n", "font.txt:"},  // a short row
        {"font.txt", "glyphs 1 {space}\n~~~~~~~~\n", "glyphs 1 {space}\n~~~~~~~.\n", "see-through"},
        {"fruits.txt", "symbol 7 seven", "symbol 8 seven", "fruits.txt:"},  // not a symbol
        {"palette.txt", "colour   3     r     red       DB  24  00", "colour   3     r     red       FF  00  FF",
         "magenta"},
        {"sounds.txt", "loop sample_1.wav 8820", "loop sample_1.wav 8821", "sounds.txt:"},  // hum cut mid-period
        {"thunder.txt", "frame  8", "frame  2", "thunder.txt:"},                            // a cell drawn twice
    };
    for (const auto& Fault : Faults) {
        SCOPED_TRACE(std::string(Fault.File) + ": " + Fault.To);
        // Removing the output and recopying the sources makes every fault start from a clean copy,
        // so an earlier edit or an earlier run's files cannot mask this one.
        ASSERT_EQ(
            std::system(("rm -rf '" + Program + "' && cp '" BRIM_SOURCE_DIR "'/assets/*.txt '" + Assets + "'").c_str()),
            0);
        Replace(Fault.File, Fault.From, Fault.To);
        // Exit status 1 specifically, so a crash reported as -1 does not pass.
        EXPECT_EQ(RunMaker(), 1);
        EXPECT_NE(ReadFile(Messages).find(Fault.Message), std::string::npos) << ReadFile(Messages);
        std::ifstream Written(Program + "/gamedata/" + Banks::Font.File);
        // The font bank stands for the written output: a failed run must leave it absent.
        EXPECT_FALSE(Written) << "a failed run wrote a bank";
    }
}
