// Collisions: sprite boxes, the sprites passed over, pixel-exact tests at every depth, and
// rectangles reaching outside their pictures.
#include <gtest/gtest.h>

#include "engine/collide.h"
#include "engine/pixel_lock.h"
#include "support/engine_fixture.h"

namespace {

// A row of 8 x 8 cells from the strip bank; "1" is an opaque cell, " " magenta and "#" a cell
// left unpainted (pixel value 0).
class TBlock : public TSprite {
public:
    // The fields are set first and Create() and Render() run last, so both see the text, position,
    // 8 by 8 cells and key choice.
    TBlock(const std::string& Text_, double X_, double Y_, bool Keyed = true) {
        BankFile = "strip.abk";
        Text = Text_;
        X = X_;
        Y = Y_;
        CellW = 8;
        CellH = 8;
        ColourKey = Keyed;
        Create();
        Render();
    }
    const char* ClassName() const override { return "TBlock"; }
};

// Shares TBlock's picture but reports its own class name, which Collide matches exactly.
class TBlockKid : public TBlock {
public:
    TBlockKid(const std::string& Text_, double X_, double Y_) : TBlock(Text_, X_, Y_) {}
    const char* ClassName() const override { return "TBlockKid"; }
};

// A software surface of the given bytes per pixel, every pixel Fill, with colour key Key
// switched on unless it is 0.
SurfacePtr MakeSurface(int Bytes, int W, int H, Uint32 Fill, Uint32 Key = 0) {
    // 8-bit surfaces get no masks; 16 bits use 5-6-5, 24 and 32 bits 8-8-8, and 32 bits add an
    // alpha mask.
    SDL_Surface* S = nullptr;
    switch (Bytes) {
        case 1: S = SDL_CreateRGBSurface(SDL_SWSURFACE, W, H, 8, 0, 0, 0, 0); break;
        case 2: S = SDL_CreateRGBSurface(SDL_SWSURFACE, W, H, 16, 0xF800, 0x07E0, 0x001F, 0); break;
        case 3: S = SDL_CreateRGBSurface(SDL_SWSURFACE, W, H, 24, 0xFF0000, 0xFF00, 0xFF, 0); break;
        default: S = SDL_CreateRGBSurface(SDL_SWSURFACE, W, H, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000); break;
    }
    // The key is set before the fill, and the lock's scope ends before the surface is returned.
    if (Key != 0) SDL_SetColorKey(S, SDL_SRCCOLORKEY, Key);
    {
        TPixelLock Pixels(S);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) Pixels.Put(x, y, Fill);
    }
    return SurfacePtr(S);
}

// The lock lives only for this one write.
void Put(SDL_Surface* S, int X, int Y, Uint32 Value) { TPixelLock(S).Put(X, Y, Value); }

}  // namespace

class Collide : public EngineFixture {
protected:
    template <class T = TBlock, class... Args>
    T* Place(const std::string& Name, Args... A) {
        // Sprites join the engine in call order, so the first Place is index 0 and the next index
        // 1, the values Collide writes to Index.
        T* S = new T(A...);
        SpriteEngine->AddSprite(S, Name);
        return S;
    }
    // Whether Caller finds a TBlock, by boxes and pixel by pixel; Index as each call leaves it.
    bool ByBoxes(TSprite* Caller, int32_t& Index) { return Caller->Collide("TBlock", false, Index); }
    bool ByPixels(TSprite* Caller, int32_t& Index) { return Caller->Collide("TBlock", true, Index); }
};

TEST_F(Collide, BoxesThatOnlyShareAnEdgeDoNotCollide) {
    TBlock* A = Place("a", "11", 0.0, 0.0);  // 16 x 8 at (0, 0)
    TBlock* B = Place("b", "1", 0.0, 0.0);   // 8 x 8
    struct Case {
        int X, Y;
        bool Hit;
    } Cases[] = {
        {16, 0, false}, {-8, 0, false}, {0, 8, false}, {0, -8, false}, {16, 8, false}, {-8, -8, false},
        {15, 0, true},  {-7, 0, true},  {0, 7, true},  {0, -7, true},  {15, 7, true},  {-7, -7, true},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::to_string(C.X) + "," + std::to_string(C.Y));
        B->X = C.X;
        B->Y = C.Y;
        // A spans 0..15 by 0..7; B at 16 or -8 only touches an edge, while 15 or -7 overlaps by
        // one pixel. A miss leaves -5, a hit gives 1, B's index.
        int32_t Index = -5;
        EXPECT_EQ(ByBoxes(A, Index), C.Hit);
        EXPECT_EQ(Index, C.Hit ? 1 : -5);
        Index = -5;
        EXPECT_EQ(ByPixels(A, Index), C.Hit);
        EXPECT_EQ(Index, C.Hit ? 1 : -5);
    }
}

TEST_F(Collide, SpritesThatMayNotCollideArePassedOver) {
    TBlock* A = Place("a", "1", 0.0, 0.0);
    int32_t Index = 42;
    EXPECT_FALSE(ByBoxes(A, Index)) << "the caller never finds itself";
    EXPECT_FALSE(ByPixels(A, Index));
    EXPECT_EQ(Index, 42);

    TBlock* B = Place("b", "1", 4.0, 4.0);
    struct Case {
        const char* What;
        void (*Change)(TBlock& Caller, TBlock& Other);
        bool Found;
    } Cases[] = {
        {"nothing changed", [](TBlock&, TBlock&) {}, true},
        {"not collidable", [](TBlock&, TBlock& O) { O.Collidable = false; }, false},
        {"dead", [](TBlock&, TBlock& O) { O.Dead = true; }, false},
        {"bearing the caller's Id", [](TBlock& C, TBlock& O) { O.Id = C.Id; }, false},
        {"invisible and frozen",
         [](TBlock&, TBlock& O) {
             O.Visible = false;
             O.Frozen = true;
         },
         true},
        {"the caller itself dead and not collidable",
         [](TBlock& C, TBlock&) {
             C.Dead = true;
             C.Collidable = false;
             C.Visible = false;
             C.Frozen = true;
         },
         true},
    };
    // Each case restores both sprites' flags and B's Id before its change, so no case leaks into
    // the next. Collidable, Dead and a shared Id hide the other sprite; Visible and Frozen do not,
    // and the caller's own flags never matter.
    const int32_t BId = B->Id;
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        A->Collidable = B->Collidable = true;
        A->Dead = B->Dead = A->Frozen = B->Frozen = false;
        A->Visible = B->Visible = true;
        B->Id = BId;
        C.Change(*A, *B);
        Index = 42;
        EXPECT_EQ(ByBoxes(A, Index), C.Found);
        EXPECT_EQ(Index, C.Found ? 1 : 42);
        Index = 42;
        EXPECT_EQ(ByPixels(A, Index), C.Found);
        EXPECT_EQ(Index, C.Found ? 1 : 42);
    }
}

TEST_F(Collide, OnlyTheExactClassNameMatchesAndTheFirstInListOrderIsFound) {
    TBlock* A = Place("a", "1", 0.0, 0.0);
    TBlockKid* Kid = Place<TBlockKid>("kid", "1", 2.0, 2.0);
    int32_t Index = 42;
    EXPECT_FALSE(A->Collide("TBlock", false, Index)) << "a subclass carries its own name only";
    EXPECT_FALSE(A->Collide("TSprite", false, Index));
    // The match is case-sensitive.
    EXPECT_FALSE(A->Collide("tblockkid", false, Index));
    EXPECT_EQ(Index, 42);
    // Kid at index 1 is found; from Kid's side, A at index 0 is.
    EXPECT_TRUE(A->Collide("TBlockKid", true, Index));
    EXPECT_EQ(Index, 1);
    EXPECT_TRUE(Kid->Collide("TBlock", true, Index));
    EXPECT_EQ(Index, 0);

    // "far" (index 2) lies off to the right; "second" (3) at x 6 and "third" (4) at x 3 both
    // overlap A's 0..7, so list order, not nearness, picks 3, and 4 once 3 is dead.
    Place("far", "1", 100.0, 0.0);
    Place("second", "1", 6.0, 0.0);
    Place("third", "1", 3.0, 0.0);
    EXPECT_TRUE(A->Collide("TBlock", false, Index));
    EXPECT_EQ(Index, 3);
    SpriteEngine->GetSprite(3)->Dead = true;
    EXPECT_TRUE(A->Collide("TBlock", false, Index));
    EXPECT_EQ(Index, 4);
}

TEST_F(Collide, OverlapOnlyWhereAPictureIsSeeThroughCollidesByBoxesNotByPixels) {
    // With " 1" at x 0, the other's magenta cell covers the caller and its opaque cell starts at
    // 8, past the caller; at x -1 the opaque cell covers the caller's column 7. Without a key,
    // pixel value 0 is see-through and magenta counts as opaque.
    struct Case {
        const char* What;
        const char* CallerText;
        const char* OtherText;
        bool Keyed;
        double OtherX;
        bool ByPixels;
    } Cases[] = {
        {"the other's magenta cell over the caller", "1", " 1", true, 0, false},
        {"one column further reaches the other's opaque cell", "1", " 1", true, -1, true},
        {"the caller's magenta cell over the other", " 1", "1", true, 0, false},
        {"both opaque", "1", "1", true, 0, true},
        {"a picture without a colour key: its unpainted pixels are see-through", "#1", "1", false, 0, false},
        {"unpainted, one column further", "#1", "1", false, 1, true},
        {"magenta is opaque without a colour key", " ", "1", false, 0, true},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        SpriteEngine->Clear();
        TBlock* A = Place("a", std::string(C.CallerText), 0.0, 0.0, C.Keyed);
        Place("b", std::string(C.OtherText), C.OtherX, 0.0, C.Keyed);
        int32_t Index = 42;
        EXPECT_TRUE(ByBoxes(A, Index));
        EXPECT_EQ(Index, 1);
        Index = 42;
        EXPECT_EQ(ByPixels(A, Index), C.ByPixels);
        EXPECT_EQ(Index, C.ByPixels ? 1 : 42);
    }
}

// Truncation toward zero differs from flooring for negatives: -0.5 floored would be -1 and make
// the -8 case overlap. The y cases repeat the x ones.
TEST_F(Collide, FractionalPositionsAreTestedTruncatedTowardZero) {
    struct Case {
        double AX, AY, BX, BY;
        bool Hit;
    } Cases[] = {
        {9.9, 0, 17, 0, false},    // 9 + 8 only reaches 17
        {9.9, 0, 16.99, 0, true},  // at 9 and 16
        {-0.5, 0, -8, 0, false},   // at 0, not -1
        {-0.5, 0, -7.5, 0, true},  // at 0 and -7
        {0, 9.9, 0, 17, false},   {0, -0.5, 0, -8, false}, {0, -0.5, 0, -7.5, true},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::to_string(C.AX) + "," + std::to_string(C.AY) + " / " + std::to_string(C.BX) + "," +
                     std::to_string(C.BY));
        SpriteEngine->Clear();
        TBlock* A = Place("a", std::string("1"), C.AX, C.AY);
        Place("b", std::string("1"), C.BX, C.BY);
        int32_t Index = 42;
        EXPECT_EQ(ByBoxes(A, Index), C.Hit);
        // ByPixels also leaves Index unchanged on a miss, so the one check after both calls covers
        // both.
        EXPECT_EQ(ByPixels(A, Index), C.Hit);
        EXPECT_EQ(Index, C.Hit ? 1 : 42);
    }
}

TEST(PixelTest, EveryDepthFromOneToFourBytesIsWalkedWholePixelByPixel) {
    for (int Bytes = 1; Bytes <= 4; ++Bytes) {
        SCOPED_TRACE(std::to_string(Bytes) + " bytes per pixel");
        // The opaque pixels differ from the key in their most significant byte alone, so a
        // test that reads fewer bytes than the depth sees them as see-through.
        const Uint32 Top = 0x80u << (8 * (Bytes - 1));
        // Key2 keeps as many low bytes of 0x12345678 as the depth has, e.g. 0x5678 at 2 bytes,
        // where Top is 0x8000.
        const Uint32 Key2 = 0x12345678u & (Bytes == 4 ? 0xFFFFFFFFu : (1u << (8 * Bytes)) - 1);
        SurfacePtr One = MakeSurface(Bytes, 4, 4, 0);           // no key: 0 is see-through
        SurfacePtr Two = MakeSurface(Bytes, 4, 4, Key2, Key2);  // keyed
        ASSERT_EQ(One->format->BytesPerPixel, Bytes);
        ASSERT_EQ(Two->format->colorkey, Key2);
        // These are the sole opaque pixels: One's bottom-right corner and Two's top-left.
        Put(One.get(), 3, 3, Top);
        Put(Two.get(), 0, 0, Key2 ^ Top);

        // The pictures and their optional rectangles come first, then their positions: One at (0,
        // 0) and Two at (3, 3) put One's (3, 3) on Two's (0, 0).
        EXPECT_TRUE(PixelTest(One.get(), nullptr, Two.get(), nullptr, 0, 0, 3, 3));
        EXPECT_TRUE(PixelTest(Two.get(), nullptr, One.get(), nullptr, 3, 3, 0, 0));
        // Shifting Two one column or row puts each opaque pixel over a see-through one of the
        // other picture.
        EXPECT_FALSE(PixelTest(One.get(), nullptr, Two.get(), nullptr, 0, 0, 2, 3));
        EXPECT_FALSE(PixelTest(One.get(), nullptr, Two.get(), nullptr, 0, 0, 3, 2));
        EXPECT_FALSE(PixelTest(One.get(), nullptr, Two.get(), nullptr, 0, 0, 4, 3)) << "touching edges";
        // Rectangles pick the part of each picture that takes part.
        SDL_Rect Corner{3, 3, 1, 1};
        // The rectangle's top-left is drawn at the given position: One's pixel (3, 3) lands at
        // (10, 20), on Two's opaque (0, 0).
        EXPECT_TRUE(PixelTest(One.get(), &Corner, Two.get(), nullptr, 10, 20, 10, 20));
        SDL_Rect Start{0, 0, 3, 3};
        // This rectangle leaves out One's only opaque pixel.
        EXPECT_FALSE(PixelTest(One.get(), &Start, Two.get(), nullptr, 0, 0, 3, 3));
    }
}

TEST(PixelTest, RectanglesReachingOutsideTheirPicturesAreCutToThem) {
    // Fill 1 with no key makes every pixel opaque, as only 0 is see-through without one.
    SurfacePtr Solid = MakeSurface(2, 4, 4, 1);  // every pixel opaque
    SurfacePtr Dot = MakeSurface(2, 1, 1, 1);
    struct Case {
        const char* What;
        SDL_Rect Rect;
        int DotX, DotY;
        bool Hit;
    } Cases[] = {
        {"past the right and bottom: inside", {2, 2, 10, 10}, 1, 1, true},
        {"past the right and bottom: beyond the picture", {2, 2, 10, 10}, 2, 2, false},
        {"past the right and bottom: far beyond", {2, 2, 10, 10}, 9, 9, false},
        {"before the left and top: on the picture", {-3, -3, 4, 4}, 3, 3, true},
        {"before the left and top: before the picture", {-3, -3, 4, 4}, 2, 2, false},
        {"before the left and top: at the corner", {-3, -3, 4, 4}, 0, 0, false},
        {"wholly outside", {5, 5, 3, 3}, 0, 0, false},
        {"wholly outside, anywhere", {5, 5, 3, 3}, 1, 1, false},
        {"larger on every side", {-10, -10, 30, 30}, 13, 13, true},
        {"larger on every side, left of the picture", {-10, -10, 30, 30}, 9, 13, false},
    };
    // The cut keeps the rectangle's offset: {2, 2, 10, 10} becomes the 2 by 2 corner drawn at
    // 0..1; {-3, -3, 4, 4} keeps just pixel (0, 0), drawn at (3, 3); {-10, -10, 30, 30} draws the
    // whole picture at 10..13. Each case is also tried with the operands swapped.
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        EXPECT_EQ(PixelTest(Solid.get(), &C.Rect, Dot.get(), nullptr, 0, 0, C.DotX, C.DotY), C.Hit);
        EXPECT_EQ(PixelTest(Dot.get(), nullptr, Solid.get(), &C.Rect, C.DotX, C.DotY, 0, 0), C.Hit);
    }
}

TEST(PixelTest, PicturesOfDifferentDepthsNeverCollide) {
    for (int First = 1; First <= 4; ++First)
        for (int Second = 1; Second <= 4; ++Second) {
            SurfacePtr One = MakeSurface(First, 4, 4, 1);
            SurfacePtr Two = MakeSurface(Second, 4, 4, 1);
            // Both pictures are opaque and overlap, so only the depth decides.
            EXPECT_EQ(PixelTest(One.get(), nullptr, Two.get(), nullptr, 0, 0, 1, 1), First == Second)
                << First << " and " << Second << " bytes per pixel";
        }
}
