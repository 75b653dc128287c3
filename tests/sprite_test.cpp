// Sprites: picture sizes, rendering text cells through the font map, the animation step,
// failed construction, and the text functions.
#include <gtest/gtest.h>

#include "engine/font_map.h"
#include "engine/text_utils.h"
#include "game/data_files.h"
#include "platform/rtl_errors.h"
#include "support/engine_fixture.h"

namespace {

// A plain sprite with the given cells and text whose step is the base animation step.
class TCells : public TSprite {
public:
    // Create() runs only after the bank file, text, column count and cell sizes are set, because
    // the picture size and surface that the tests check after construction follow from these
    // values.
    TCells(const std::string& Bank, const std::string& Text_, int32_t ColumnsWanted_, int32_t CellW_, int32_t CellH_) {
        BankFile = Bank;
        Text = Text_;
        ColumnsWanted = ColumnsWanted_;
        CellW = CellW_;
        CellH = CellH_;
        Create();
    }
};

}  // namespace

using Sprites = EngineFixture;

// With ColumnsWanted 0 the whole text makes one row, so 7 characters of 8-pixel cells give 56 by
// 8; 45 characters at 40 columns still give 320 by 8, so the five left over add no row.
TEST_F(Sprites, PictureSizeFollowsTextColumnsAndCells) {
    struct Case {
        const char* What;
        size_t Length;
        int32_t ColumnsWanted, CellW, CellH, Width, Height;
    } Cases[] = {
        // The game's screens, with the cells of their banks: the sizes the play area needs.
        {"text screen", 1000, 40, Banks::Font.CellW, Banks::Font.CellH, 320, 200},
        {"reel", 4, 1, Banks::Fruits.CellW, Banks::Fruits.CellH, 40, 160},
        {"logo", 1, 1, Banks::Logo.CellW, Banks::Logo.CellH, 300, 110},
        {"lightning", 30, 5, Banks::Thunder.CellW, Banks::Thunder.CellH, 320, 288},
        {"cabinet", 1, 1, Banks::Cabinet.CellW, Banks::Cabinet.CellH, 640, 480},
        {"fewer characters than columns", 10, 40, 8, 8, 320, 8},
        {"incomplete last row", 45, 40, 8, 8, 320, 8},
        {"one row as long as the text", 7, 0, 8, 8, 56, 8},
        {"short text, tall cells", 3, 5, 8, 30, 40, 8},
    };
    for (const Case& C : Cases) {
        // Only the text's length counts here, so every case uses '?' characters.
        TCells S("strip.abk", std::string(C.Length, '?'), C.ColumnsWanted, C.CellW, C.CellH);
        EXPECT_EQ(S.Width, C.Width) << C.What;
        EXPECT_EQ(S.Height, C.Height) << C.What;
        EXPECT_EQ(S.Surface->w, C.Width) << C.What;
        EXPECT_EQ(S.Surface->format->BitsPerPixel, 16) << C.What;
    }
}

// The first sprite made takes id 0, named "0000", and moves the engine's next id to 1; its surface
// gets no colour key.
TEST_F(Sprites, ConstructionSetsTheDefaultFlags) {
    TCells Keyed("strip.abk", "1", 0, 8, 8);
    EXPECT_TRUE(Keyed.Visible);
    EXPECT_TRUE(Keyed.Collidable);
    EXPECT_EQ(Keyed.Alpha, 255);
    EXPECT_EQ(Keyed.Name, "0000");
    EXPECT_EQ(SpriteEngine->NextId, 1);
    EXPECT_EQ(Keyed.Surface->flags & SDL_SRCCOLORKEY, 0u);
}

// The '2' drawn in the second cell (x 8 to 15) must survive a tab, which the font map leaves at
// position 0, meaning no bank cell.
TEST_F(Sprites, UnmappedCharactersLeaveTheirCellAsItWas) {
    TCells S("strip.abk", "12", 0, 8, 8);
    S.Render();
    SDL_Color Two = PixelColour(S.Surface.get(), 12, 4);
    S.Text = std::string("1\t");
    S.Render();
    EXPECT_TRUE(SameColour(PixelColour(S.Surface.get(), 12, 4), Two));
    // The map has 81 entries, from ' ' at 1 to '|' at 81; 0xB0 is mapped, its neighbour 0xB1 is
    // not.
    for (int C : {9, 35, 0xB1, 0xFF}) EXPECT_EQ(FontMapPosition(static_cast<unsigned char>(C)), 0) << C;
    EXPECT_EQ(FontMapPosition(0xB0), 79);
    EXPECT_EQ(FontMapPosition(' '), 1);
    EXPECT_EQ(FontMapPosition('|'), 81);
    EXPECT_EQ(FontMap.size(), 81u);
}

TEST_F(Sprites, RenderDrawsEachCellFromItsBankCell) {
    TCells S("strip.abk", "0a?|", 2, 8, 8);
    S.Render();
    // Each pair is a place in the text and the bank cell drawn there, one below the character's
    // map position: '|' at 81 draws cell 80.
    const std::pair<int, int> Cells[] = {{0, 1}, {1, 11}, {2, 38}, {3, 80}};
    for (auto [Place, Cell] : Cells) {
        // The test's strip colours cell c as (16c, 255-16c, 8c), so cell 11 is (176, 79, 88).
        SDL_Color Expected{static_cast<uint8_t>(Cell * 16), static_cast<uint8_t>(255 - Cell * 16),
                           static_cast<uint8_t>(Cell * 8), 0};
        // Mapping the colour into the 16-bit surface and back drops the same low bits the drawn
        // pixel lost, so the comparison is exact.
        Uint32 V = SDL_MapRGB(S.Surface->format, Expected.r, Expected.g, Expected.b);
        SDL_GetRGB(V, S.Surface->format, &Expected.r, &Expected.g, &Expected.b);
        // With two columns, place 3 is read at x 11, y 11, three pixels inside its cell.
        EXPECT_TRUE(SameColour(PixelColour(S.Surface.get(), Place % 2 * 8 + 3, Place / 2 * 8 + 3), Expected)) << Place;
    }
}

// A missing bank file raises EInOutError, and neither the next id nor the sprite count moves.
TEST_F(Sprites, AFailedConstructionLeavesNoSpriteAndDoesNotAdvanceTheIds) {
    EXPECT_THROW(TCells("missing.abk", "1", 0, 8, 8), EInOutError);
    EXPECT_EQ(SpriteEngine->NextId, 0);
    EXPECT_EQ(SpriteEngine->Count, 0);
}

// Runs N animation steps and returns the frame number whose text each step set.
static std::vector<int> Steps(TCells& S, int N) {
    std::vector<int> Shown;
    for (int i = 0; i < N; ++i) {
        S.Move();
        // An empty text is recorded as -1, so a step that cleared the text shows up apart from
        // frame 0.
        Shown.push_back(S.Text.empty() ? -1 : std::stoi(S.Text));
    }
    return Shown;
}

// Frames 0 to Last get the texts Base to Base+Last, which Steps reads back as numbers.
static void SetFrames(TAnim& A, int Last, int Base) {
    A.LastFrame = static_cast<int8_t>(Last);
    for (int f = 0; f <= Last; ++f) A.Frames[static_cast<size_t>(f)] = std::to_string(Base + f);
}

// Twelve frames of 10 steps each fill 120 steps, and step 121 starts again at frame 0.
TEST_F(Sprites, AnimationShowsEachFrameForTheDelayThenStartsAgain) {
    TCells S("strip.abk", "0", 0, 8, 8);
    SetFrames(S.Anims[0], 11, 0);
    S.AnimDelay = 10;
    std::vector<int> Shown = Steps(S, 121);
    for (int Step = 1; Step <= 120; ++Step) EXPECT_EQ(Shown[static_cast<size_t>(Step - 1)], (Step - 1) / 10) << Step;
    EXPECT_EQ(Shown[120], 0);
}

TEST_F(Sprites, AnimationLoopsAtItsLoopFrameOrGoesOnToTheNext) {
    TCells Looping("strip.abk", "0", 0, 8, 8);
    SetFrames(Looping.Anims[0], 5, 0);
    Looping.Anims[0].Loops = true;
    Looping.Anims[0].LoopFrame = 3;
    Looping.AnimDelay = 1;
    // After frame 5 the looping animation goes back to frame 3, not 0.
    EXPECT_EQ(Steps(Looping, 10), (std::vector<int>{0, 1, 2, 3, 4, 5, 3, 4, 5, 3}));

    TCells Chained("strip.abk", "0", 0, 8, 8);
    SetFrames(Chained.Anims[0], 1, 0);
    SetFrames(Chained.Anims[2], 2, 20);
    Chained.Anims[0].HasNext = true;
    Chained.Anims[0].NextAnim = 2;
    Chained.AnimDelay = 1;
    // After its last frame, animation 0 goes on to animation 2, whose frames are numbered from 20.
    EXPECT_EQ(Steps(Chained, 5), (std::vector<int>{0, 1, 20, 21, 22}));
}

// With delay 0 the signed 8-bit tick needs 256 steps to come round, so frame 1 first appears at
// step 257; from 127 one step gives -128.
TEST_F(Sprites, AnimationDelayZeroWrapsTheSignedTickAfter256Steps) {
    TCells S("strip.abk", "0", 0, 8, 8);
    SetFrames(S.Anims[0], 1, 0);
    S.AnimDelay = 0;
    std::vector<int> Shown = Steps(S, 257);
    EXPECT_EQ(Shown[255], 0);
    EXPECT_EQ(Shown[256], 1);
    S.AnimTick = 127;
    S.AnimDelay = 50;
    S.Move();
    EXPECT_EQ(S.AnimTick, -128);
}

// LastFrame 0 with no frame text set makes the step set an empty text, and rendering it leaves the
// pixels as they were.
TEST_F(Sprites, AnUnsetFrameTextDrawsNothing) {
    TCells S("strip.abk", "1", 0, 8, 8);
    S.Render();
    SDL_Color Before = PixelColour(S.Surface.get(), 2, 2);
    S.Anims[0].LastFrame = 0;
    S.Move();
    EXPECT_EQ(S.Text, "");
    S.Render();
    EXPECT_TRUE(SameColour(PixelColour(S.Surface.get(), 2, 2), Before));
}

// ZeroPad never shortens and puts its zeros before a minus sign; PadNumber gives "" for a pad of
// more than one character.
TEST(TextFunctions, PadAndPutAndIndex) {
    EXPECT_EQ(ZeroPad(7, 4), "0007");
    EXPECT_EQ(ZeroPad(3000, 2), "3000");
    EXPECT_EQ(ZeroPad(-5, 4), "00-5");
    EXPECT_EQ(ZeroPad(12, 0), "12");
    EXPECT_EQ(PadNumber(80, 4, "?"), "??80");
    EXPECT_EQ(PadNumber(10000, 4, "?"), "10000");
    EXPECT_EQ(PadNumber(123, 1, "?"), "123");
    EXPECT_EQ(PadNumber(5, 4, "??"), "");

    std::string Screen(1000, '?');
    std::string A = PutString(Screen, "abcdefghijklmn", 53);
    EXPECT_EQ(A.size(), 1000u);
    EXPECT_EQ(A.substr(53, 14), "abcdefghijklmn");
    EXPECT_EQ(A[52], '?');
    EXPECT_EQ(A[67], '?');
    std::string B = PutString(Screen, "vwxyz", 998);
    EXPECT_EQ(B.size(), 1003u);
    EXPECT_EQ(B.substr(998), "vwxyz");
    // A start past the end puts the text right after the old end, at 1000, not at 1005.
    std::string C = PutString(Screen, "vwxyz", 1005);
    EXPECT_EQ(C.size(), 1005u);
    EXPECT_EQ(C.substr(1000), "vwxyz");
    EXPECT_EQ(PutString("abc", "", 1), "abc");

    // The index is row times columns plus column: 1 × 40 + 13 = 53.
    EXPECT_EQ(TextIndex(13, 1, 40), 53);
    EXPECT_EQ(TextIndex(0, 3, 40), 120);
    EXPECT_EQ(TextIndex(39, 24, 40), 999);
}
