// The pay-table page: its twelve rows, rebuilt every frame, opaque, there from v and gone on F1.
#include "game/pay_table.h"
#include "game/draw_order.h"
#include "game/pay_lines.h"
#include "game/pay_values.h"
#include "game/screen_geometry.h"
#include "support/machine_play.h"

class PayTable : public MachineFixture {
protected:
    TSprite* Page() { return Find("ScoreScreen"); }
    // Whether every pixel of the play area on the screen is the page's own.
    bool ScreenIsThePage() {
        for (int Y = 0; Y < PlayAreaHeight; Y += 2)
            for (int X = 0; X < PlayAreaWidth; X += 2)
                if (!SameColour(PixelColour(ScreenSurface, X, Y), PixelColour(Page()->Surface.get(), X, Y)))
                    return false;
        return true;
    }
};

TEST_F(PayTable, ShowsTheTwelveRowsAndNothingElse) {
    NewGame();
    Tap(SDLK_v);
    ASSERT_NE(Page(), nullptr);
    ASSERT_EQ(std::size(PayTableRows), 12u);
    std::string Expected(1000, '?');
    for (const TPayRow& R : PayTableRows) {
        ASSERT_EQ(PayRowText(R).size(), 19u) << R.Row;
        Expected.replace(static_cast<std::size_t>(TextIndex(5, R.Row, 40)), 19, PayRowText(R));
    }
    EXPECT_EQ(Page()->Text, Expected);
    // Rebuilt whole in every frame.
    Page()->Text = std::string(1000, 'x');
    Frames(1);
    EXPECT_EQ(Page()->Text, Expected);
}

// The page and the pay rules agree: the amount that each row shows at column 20 is what the
// rules pay for the line of symbols that the row stands for.
TEST_F(PayTable, EveryRowShowsWhatTheRulesPayForItsLine) {
    NewGame();
    Tap(SDLK_v);
    ASSERT_NE(Page(), nullptr);
    for (const TPayRow& R : PayTableRows) {
        const std::string Amount = Page()->Text.substr(static_cast<std::size_t>(TextIndex(20, R.Row, 40)), 4);
        if (R.Pays == 0) {  // the second line of the "any bar" row
            EXPECT_EQ(Amount, "????") << R.Row;
            continue;
        }
        const std::string Line(R.Shows, 3);
        bool Jackpot = false;
        EXPECT_EQ(Amount.substr(0, Amount.find('?')), std::to_string(EvaluateLine(Line, Jackpot)))
            << "row " << R.Row << ", line \"" << Line << "\"";
        EXPECT_EQ(Jackpot, Line == "777") << R.Row;
    }
}

TEST_F(PayTable, DrawnInTheFrameVIsTakenOpaqueAndGoneInTheFrameOfF1) {
    NewGame();
    Insert(2);
    Frames(1);
    // The page's first glyph stands over an empty cell of the machine, its empty cells over a reel.
    SDL_Color Machine = PixelColour(ScreenSurface, 5 * 8 + 4, 1 * 8 + 4);
    SDL_Color Reel = PixelColour(ScreenSurface, 64 + 20, 64 + 20);
    Tap(SDLK_v);
    ASSERT_NE(Page(), nullptr);
    EXPECT_TRUE(ViewMode);
    EXPECT_EQ(Page()->Z, PayTableZ);
    EXPECT_FALSE(Page()->ColourKey);
    EXPECT_EQ(Page()->Surface->flags & SDL_SRCCOLORKEY, 0u);
    EXPECT_EQ(Page()->LastRect.w, PlayAreaWidth);
    EXPECT_EQ(Page()->LastRect.h, PlayAreaHeight);
    EXPECT_TRUE(ScreenIsThePage());  // nothing of the machine or the reels shows through
    EXPECT_FALSE(SameColour(PixelColour(ScreenSurface, 5 * 8 + 4, 1 * 8 + 4), Machine));
    Frames(20);
    EXPECT_TRUE(ScreenIsThePage());
    EXPECT_EQ(Bet, 2);
    Tap(SDLK_F1);
    EXPECT_FALSE(ViewMode);
    EXPECT_EQ(Page(), nullptr);
    EXPECT_EQ(SpriteEngine->Count, 4);
    EXPECT_TRUE(SameColour(PixelColour(ScreenSurface, 5 * 8 + 4, 1 * 8 + 4), Machine));
    EXPECT_TRUE(SameColour(PixelColour(ScreenSurface, 64 + 20, 64 + 20), Reel));
    Tap(SDLK_v);  // opens again
    EXPECT_NE(Page(), nullptr);
}

TEST_F(PayTable, OpensWithAnyBetOnlyWhileTheMachineIsIdle) {
    NewGame();
    for (int Bet_ = 0; Bet_ <= 5; ++Bet_) {
        Tap(SDLK_v);
        EXPECT_TRUE(ViewMode) << Bet_;
        Tap(SDLK_F1);
        EXPECT_EQ(Page(), nullptr);
        if (Bet_ < 5) Insert(1);
    }
    Tap(SDLK_p);
    Press(SDLK_v);
    Frames(10);
    EXPECT_FALSE(ViewMode);
    EXPECT_EQ(Page(), nullptr);
    EXPECT_TRUE(Held(SDLK_v));
}

// The game's build refuses a pay table with an amount the page cannot show: the check that its
// static_assert applies, on the edges of the four cells.
TEST(PayTableAmounts, FitFourCellsFromNoughtTo9999) {
    constexpr TPayRow Fits[] = {{1, "", 0, {}}, {3, "", 9999, {}}};
    constexpr TPayRow FiveDigits[] = {{1, "", 14, {}}, {3, "", 10000, {}}};
    constexpr TPayRow BelowNought[] = {{1, "", -1, {}}};
    static_assert(AmountsFitFourCells(Fits));
    static_assert(!AmountsFitFourCells(FiveDigits));
    static_assert(!AmountsFitFourCells(BelowNought));
    EXPECT_EQ(PayRowText(Fits[1]), "9999");
}
