// The engine's per-frame step: moving, removing, freezing, erasing and drawing sprites.
#include <gtest/gtest.h>

#include "platform/rtl_errors.h"
#include "support/engine_fixture.h"

using Engine = EngineFixture;

// Pause(1) freezes for 1 times 50 frames even when the list is empty. After 49 calls Paused is
// still set, the 50th clears it, and PauseCount is back to 0.
TEST_F(Engine, EmptyListStillFlipsAndCountsTheFreeze) {
    SpriteEngine->Pause(1);
    for (int i = 0; i < 49; ++i) SpriteEngine->MoveAll();
    EXPECT_TRUE(SpriteEngine->Paused);
    SpriteEngine->MoveAll();
    EXPECT_FALSE(SpriteEngine->Paused);
    EXPECT_EQ(SpriteEngine->PauseCount, 0);
}

// The parent's OnMove adds the child only on its first call. The log shows that a sprite appended
// during the walk is moved and rendered in the same walk, right after the parent, and that the
// post steps follow all renders, in list order.
TEST_F(Engine, SpriteAddedDuringMoveIsMovedRenderedAndDrawnInTheSamePass) {
    TProbe* Parent = Add("parent", "1", 0, 0);
    TProbe* Child = nullptr;
    Parent->OnMove = [&](TProbe&) {
        if (!Child) {
            Child = new TProbe("strip.abk", "2", 100, 0, 0, &Log, "child");
            SpriteEngine->AddSprite(Child, "child");
        }
    };
    SpriteEngine->MoveAll();
    ASSERT_NE(Child, nullptr);
    EXPECT_EQ(Log, (std::vector<std::string>{"parent.move", "parent.render", "child.move", "child.render",
                                             "parent.post", "child.post"}));
    // The colour of character '2' at (100, 0) shows the child was drawn in the frame that created
    // it.
    EXPECT_TRUE(SameColour(Screen(100, 0), CharColour('2')));
}

// A sprite that kills itself in its move still renders and gets its post step. Afterwards Count is
// 0 and its pixel at (0, 0) is black again, so it is removed and erased before the frame draws.
TEST_F(Engine, SelfKillRendersThenIsRemovedAndErasedBeforeDrawing) {
    TProbe* Victim = Add("victim", "1", 0, 0);
    SpriteEngine->MoveAll();
    ASSERT_TRUE(SameColour(Screen(0, 0), CharColour('1')));
    Victim->OnMove = [](TProbe& Self) { Self.Kill(); };
    Log.clear();
    SpriteEngine->MoveAll();
    EXPECT_EQ(Log, (std::vector<std::string>{"victim.move", "victim.render", "victim.post"}));
    EXPECT_EQ(SpriteEngine->Count, 0);
    EXPECT_TRUE(SameColour(Screen(0, 0), SDL_Color{0, 0, 0, 0}));
}

// Killer runs first and kills "a" and "b" in its move. Neither of them gets a move or a render,
// yet both get a post step, and both are removed in the same frame even though they stand side by
// side.
TEST_F(Engine, SpriteKilledByAnEarlierOneGetsNoStepAndTwoDeadNeighboursGoTogether) {
    TProbe* Killer = Add("killer", "1", 0, 0);
    Add("a", "2", 8, 0);
    Add("b", "3", 16, 0);
    Add("survivor", "4", 24, 0);
    Killer->OnMove = [](TProbe&) {
        SpriteEngine->GetSprite(SpriteEngine->IndexOfName("a"))->Kill();
        SpriteEngine->GetSprite(SpriteEngine->IndexOfName("b"))->Kill();
    };
    SpriteEngine->MoveAll();
    EXPECT_EQ(Log, (std::vector<std::string>{"killer.move", "killer.render", "survivor.move", "survivor.render",
                                             "killer.post", "a.post", "b.post", "survivor.post"}));
    ASSERT_EQ(SpriteEngine->Count, 2);
    // Index 1 shows both dead neighbours went, not only the first.
    EXPECT_EQ(SpriteEngine->GetSprite(1)->Name, "survivor");
}

// First calls Pause(2) in its first move. It has already moved and still renders, but Second is
// not moved and First gets no post step. 2 times 50 gives 100 frozen frames counting frame 1, so
// frames 2 to 100 move nobody and frame 101 moves both.
TEST_F(Engine, PauseFromTheFirstSpriteHoldsEverySpriteForNTimes50Frames) {
    TProbe* First = Add("first", "1", 0, 0);
    TProbe* Second = Add("second", "2", 8, 0);
    First->OnMove = [](TProbe& Self) {
        if (Self.Moves == 1) SpriteEngine->Pause(2);
    };
    SpriteEngine->MoveAll();  // frame 1 of 100
    EXPECT_EQ(First->Renders, 1);
    EXPECT_EQ(Second->Moves, 0);
    EXPECT_EQ(First->PostMoves, 0);
    for (int Frame = 2; Frame <= 100; ++Frame) SpriteEngine->MoveAll();
    EXPECT_EQ(First->Moves, 1);
    EXPECT_EQ(Second->Moves, 0);
    SpriteEngine->MoveAll();  // frame 101 runs again
    EXPECT_EQ(First->Moves, 2);
    EXPECT_EQ(Second->Moves, 1);
}

// Pause(0) has no end: 300 frames leave S unmoved. After Pause(-1), the next MoveAll ends the
// freeze but moves nothing, since Moves reaches only 1 after the frame that follows.
TEST_F(Engine, PauseZeroHasNoEndAndANegativeLengthEndsWithTheCallingFrame) {
    TProbe* S = Add("s", "1", 0, 0);
    SpriteEngine->Pause(0);
    for (int i = 0; i < 300; ++i) SpriteEngine->MoveAll();
    EXPECT_TRUE(SpriteEngine->Paused);
    EXPECT_EQ(S->Moves, 0);

    SpriteEngine->Pause(-1);
    SpriteEngine->MoveAll();
    EXPECT_FALSE(SpriteEngine->Paused);
    SpriteEngine->MoveAll();
    EXPECT_EQ(S->Moves, 1);
}

// A sprite killed before a freeze is neither removed nor erased while the freeze lasts. Count
// stays 1 and its pixel stays coloured through 49 frames. The 50th frame thaws only at its end, so
// removal and erasing come in the frame after.
TEST_F(Engine, FrozenDeadSpriteStaysAndIsDrawnUntilTheThaw) {
    TProbe* S = Add("s", "1", 0, 0);
    SpriteEngine->MoveAll();
    S->Kill();
    SpriteEngine->Pause(1);
    for (int i = 0; i < 49; ++i) {
        SpriteEngine->MoveAll();
        ASSERT_EQ(SpriteEngine->Count, 1);
    }
    EXPECT_TRUE(SameColour(Screen(0, 0), CharColour('1')));
    SpriteEngine->MoveAll();  // the thaw comes at the end of this frame
    EXPECT_EQ(SpriteEngine->Count, 1);
    SpriteEngine->MoveAll();
    EXPECT_EQ(SpriteEngine->Count, 0);
    EXPECT_TRUE(SameColour(Screen(0, 0), SDL_Color{0, 0, 0, 0}));
}

// A sprite drawn once and then made invisible shows whether the next frame erased it.
struct EraseCase {
    const char* Name;
    double X, Y;
    bool AlwaysRedraw;
    // Added to the sprite's screen position; the full-screen case uses 160 and 100.
    int OffsetX, OffsetY;
    double MoveTo;  // X after the first frame
    // Whether the checked pixel is black after the second frame.
    bool Erased;
};

class EraseTest : public EngineFixture, public ::testing::WithParamInterface<EraseCase> {};

TEST_P(EraseTest, ErasesExactlyWhenTheTestSaysSo) {
    const EraseCase& C = GetParam();
    ScreenOffsetX = C.OffsetX;
    ScreenOffsetY = C.OffsetY;
    TProbe* S = Add("s", "11", C.X, C.Y);
    S->AlwaysRedraw = C.AlwaysRedraw;
    SpriteEngine->MoveAll();
    // The checked pixel lies 4 right and 1 down inside the sprite, shifted by the offsets. Y is
    // clamped at 0 because a sprite at Y -4 is clipped at the top, so ClippedAtTheTopEdge reads
    // (44, 1) and FullScreenOffsets reads (204, 141).
    int PixelX = static_cast<int>(C.X) + C.OffsetX + 4, PixelY = std::max(static_cast<int>(C.Y), 0) + C.OffsetY + 1;
    ASSERT_TRUE(SameColour(Screen(PixelX, PixelY), CharColour('1')));
    S->Visible = false;
    S->X = C.MoveTo;
    SpriteEngine->MoveAll();
    EXPECT_EQ(SameColour(Screen(PixelX, PixelY), SDL_Color{0, 0, 0, 0}), C.Erased) << C.Name;
}

// Of these six cases, only the first keeps the sprite on the screen once it is invisible: whole
// coordinates, no movement, no AlwaysRedraw, no clipping and no offsets.
INSTANTIATE_TEST_SUITE_P(WindowAndFullScreen, EraseTest,
                         ::testing::Values(EraseCase{"StandingStillAtAWholePosition", 40, 40, false, 0, 0, 40, false},
                                           EraseCase{"Moved", 40, 40, false, 0, 0, 41, true},
                                           EraseCase{"FractionalPosition", 40.5, 40, false, 0, 0, 40.5, true},
                                           EraseCase{"AlwaysRedraw", 40, 40, true, 0, 0, 40, true},
                                           EraseCase{"ClippedAtTheTopEdge", 40, -4, false, 0, 0, 40, true},
                                           EraseCase{"FullScreenOffsets", 40, 40, false, 160, 100, 40, true}),
                         ByCaseName());

// Edge at (-4, 196) loses 4 columns on the left and is cut at y 200. Its LastRect is x 0, width
// 12, y 196, height 4. Outside at x 400 draws nothing, so its LastRect is empty.
TEST_F(Engine, LastRectHoldsOnlyThePartDrawnInsideTheClip) {
    TProbe* Edge = Add("edge", "11", -4, 196);
    TProbe* Outside = Add("outside", "1", 400, 0);
    SpriteEngine->MoveAll();
    EXPECT_EQ(Edge->LastRect.x, 0);
    EXPECT_EQ(Edge->LastRect.y, 196);
    EXPECT_EQ(Edge->LastRect.w, 12);
    EXPECT_EQ(Edge->LastRect.h, 4);
    EXPECT_EQ(Outside->LastRect.w, 0);
    EXPECT_EQ(Outside->LastRect.h, 0);

    // With the clip at (100, 100, 50, 50), Cut at (140, 96) keeps only x 140 to 150 and y 100 to
    // 104, which gives width 10 and height 4.
    SpriteEngine->SetClip(100, 100, 50, 50);
    TProbe* Cut = Add("cut", "11", 140, 96);
    SpriteEngine->MoveAll();
    EXPECT_EQ(Cut->LastRect.x, 140);
    EXPECT_EQ(Cut->LastRect.y, 100);
    EXPECT_EQ(Cut->LastRect.w, 10);
    EXPECT_EQ(Cut->LastRect.h, 4);
}

// "front", with the larger last argument, ends on top at (0, 0), yet it is still at index 0 after
// the frame: drawing by Z leaves the list order alone. SortSprites with 1 and 7 puts "back" first;
// with 2 it puts "front" first.
TEST_F(Engine, DrawsInRisingZAndKeepsIdOrderBetweenFrames) {
    Add("front", "1", 0, 0, 10);
    Add("back", "2", 0, 0, 5);
    SpriteEngine->MoveAll();
    EXPECT_TRUE(SameColour(Screen(0, 0), CharColour('1')));
    EXPECT_EQ(SpriteEngine->GetSprite(0)->Name, "front");
    SpriteEngine->SortSprites(1);
    EXPECT_EQ(SpriteEngine->GetSprite(0)->Name, "back");
    SpriteEngine->SortSprites(7);
    EXPECT_EQ(SpriteEngine->GetSprite(0)->Name, "back");
    SpriteEngine->SortSprites(2);
    EXPECT_EQ(SpriteEngine->GetSprite(0)->Name, "front");
}

// Names must match exactly, case and trailing spaces included, and the first of two equal names
// wins.
TEST_F(Engine, IndexOfNameIsExactAndFindsTheFirst) {
    Add("Twin", "1", 0, 0);
    Add("Twin", "1", 0, 0);
    Add("other", "1", 0, 0);
    EXPECT_EQ(SpriteEngine->IndexOfName("Twin"), 0);
    EXPECT_EQ(SpriteEngine->IndexOfName("twin"), -1);
    EXPECT_EQ(SpriteEngine->IndexOfName("Twin "), -1);
    EXPECT_EQ(SpriteEngine->IndexOfName("other"), 2);
}

// Ids come from NextId, which Clear does not reset. After two sprites the next probe gets Id 2
// and, before AddSprite, the name "0002", padded to four digits; 12345 is written in full.
TEST_F(Engine, IdsKeepGrowingAcrossClearAndBadIndexesRaiseTheListError) {
    Add("a", "1", 0, 0);
    Add("b", "1", 0, 0);
    SpriteEngine->Clear();
    EXPECT_EQ(SpriteEngine->Count, 0);
    auto* Fresh = new TProbe("strip.abk", "1", 0, 0, 0);
    EXPECT_EQ(Fresh->Id, 2);
    EXPECT_EQ(Fresh->Name, "0002");
    SpriteEngine->AddSprite(Fresh, "fresh");
    SpriteEngine->NextId = 12345;
    auto* Late = new TProbe("strip.abk", "1", 0, 0, 0);
    EXPECT_EQ(Late->Name, "12345");
    SpriteEngine->AddSprite(Late, "late");

    // A bad index raises EListError with the list's message and removes nothing.
    try {
        SpriteEngine->RemoveSprite(-1);
        FAIL() << "no error";
    } catch (const EListError& E) {
        EXPECT_STREQ(E.what(), "List index (-1) out of bounds");
    }
    // Index 2 equals Count, one past the last sprite.
    EXPECT_THROW(SpriteEngine->GetSprite(2), EListError);
    EXPECT_EQ(SpriteEngine->Count, 2);
}

// Clear erases the drawn sprite, then copies the screen, including the white patch painted after
// the frame, into BackgroundSurface.
TEST_F(Engine, ClearCopiesTheErasedScreenIntoTheBackground) {
    Add("a", "1", 0, 0);
    SpriteEngine->MoveAll();
    SDL_Rect Patch{50, 50, 10, 10};
    SDL_FillRect(ScreenSurface, &Patch, SDL_MapRGB(ScreenSurface->format, 255, 255, 255));
    SpriteEngine->Clear();
    EXPECT_TRUE(SameColour(Screen(0, 0), SDL_Color{0, 0, 0, 0}));  // the sprite is erased
    EXPECT_TRUE(SameColour(PixelColour(BackgroundSurface, 55, 55), SDL_Color{255, 255, 255, 0}));
}
