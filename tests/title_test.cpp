// The title scene frame by frame: the logo, its lightning, the fade and the names and ids.
#include "game/data_files.h"
#include "game/screen_geometry.h"
#include "support/game_fixture.h"

#include "game/logo.h"

using TitleScene = GameFixture;

TEST_F(TitleScene, TimelineFrameByFrame) {
    Start();
    Frames(1);  // frame 0: the set-up
    TSprite* Logo = Find("0001Logo");
    ASSERT_NE(Logo, nullptr);
    EXPECT_EQ(Logo->Id, 0);
    EXPECT_EQ(Scene, SceneRunning);
    Frames(199);  // frames 1 to 199
    EXPECT_FALSE(Logo->Visible);
    EXPECT_EQ(Logo->LastRect.w, 0);
    EXPECT_EQ(Find("Thunder"), nullptr);

    Frames(1);  // frame 200
    TSprite* Thunder = Find("Thunder");
    ASSERT_NE(Thunder, nullptr);
    EXPECT_EQ(Thunder->Id, 1);
    EXPECT_EQ(Logo->LastRect.w, 300);
    EXPECT_EQ(Thunder->LastRect.w, PlayAreaWidth);
    EXPECT_EQ(Thunder->LastRect.h, PlayAreaHeight);
    EXPECT_GT(Thunder->Z, Logo->Z);

    Frames(108);  // frame 308: the bolt's last drawing, animation frame 10
    ASSERT_NE(Find("Thunder"), nullptr);
    EXPECT_EQ(Find("Thunder")->Text, std::string(50, '7'));
    Frames(1);  // frame 309
    EXPECT_EQ(Find("Thunder"), nullptr);

    Frames(549 - 309);
    EXPECT_FALSE(Logo->AlphaOn);
    Frames(1);  // 550
    EXPECT_TRUE(Logo->AlphaOn);
    EXPECT_EQ(Logo->Alpha, 255);
    Frames(1);  // 551
    EXPECT_EQ(Logo->Alpha, 251);
    Frames(49);  // 600
    EXPECT_EQ(Logo->Alpha, 6);
    Frames(12);  // 612
    EXPECT_EQ(Logo->Alpha, 6);
    EXPECT_EQ(Scene, SceneRunning);
    Frames(1);  // 613
    EXPECT_EQ(Scene, SceneIntro);
    EXPECT_EQ(SpriteEngine->Count, 0);
    Frames(1);  // 614: the attract screen is set up
    EXPECT_NE(Find("00Intro"), nullptr);
}

TEST_F(TitleScene, LightningSoundPlaysInFrame190EvenWithSoundOff) {
    Start(false, 16, true);
    SoundEnabled = false;
    Frames(190);
    EXPECT_EQ(Mix_Playing(-1), 0);
    Frames(1);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(TitleScene, FullScreenAddsTheCabinetFirstAndOnlyOnce) {
    Start(true, 16);
    Frames(1);
    EXPECT_NE(Find("0001bg"), nullptr);
    TSprite* Logo = Find("0002Logo");
    ASSERT_NE(Logo, nullptr);
    EXPECT_EQ(Logo->Id, 1);
    EXPECT_FALSE(BackgroundPending);
    Frames(1);  // the cabinet paints itself and goes
    EXPECT_EQ(Find("0001bg"), nullptr);
    Frames(200);
    EXPECT_EQ(Find("Thunder")->Id, 2);
    // A second title scene adds no cabinet and its numbers carry on.
    Scene = SceneTitle;
    Frames(1);
    EXPECT_EQ(SpriteEngine->Count, 1);
    EXPECT_NE(Find("0004Logo"), nullptr);
}

TEST_F(TitleScene, CabinetClipCutsSpritesAtThePlayArea) {
    Start(true, 16);
    Frames(2);
    SDL_Rect Clip;
    SDL_GetClipRect(ScreenSurface, &Clip);
    EXPECT_EQ(Clip.x, PlayAreaX);
    EXPECT_EQ(Clip.y, PlayAreaY);
    EXPECT_EQ(Clip.w, PlayAreaWidth);
    EXPECT_EQ(Clip.h, PlayAreaHeight);
    SDL_GetClipRect(BackgroundSurface, &Clip);
    EXPECT_EQ(Clip.x, PlayAreaX);
    // The cabinet's colour stays around the play area, on the screen and in the background.
    SDL_Color Cabinet = PixelColour(ScreenSurface, 10, 10);
    EXPECT_TRUE(SameColour(PixelColour(BackgroundSurface, 10, 10), Cabinet));
    EXPECT_FALSE(SameColour(Cabinet, SDL_Color{0, 0, 0, 0}));
    // A reel at rest (Y = -16) loses its top rows at the play area's edge.
    Scene = SceneNewGame;
    Frames(2);
    TSprite* Reel = Find("01PlayerSprite");
    ASSERT_NE(Reel, nullptr);
    EXPECT_EQ(Reel->LastRect.y, PlayAreaY);
    EXPECT_EQ(Reel->LastRect.h, 160 - 16);
    EXPECT_TRUE(SameColour(PixelColour(ScreenSurface, PlayAreaX + 30, PlayAreaY - 1), Cabinet));
}

TEST_F(TitleScene, BrokenBanksLeaveTheSceneAsItWas) {
    Start();
    std::remove((std::string("gamedata/") + Banks::Logo.File).c_str());
    EXPECT_THROW(RunFrame(), EInOutError);
    EXPECT_EQ(Scene, SceneTitle);
    WriteGameData(false);
    std::remove((std::string("gamedata/") + Banks::Thunder.File).c_str());
    Frames(200);
    EXPECT_THROW(RunFrame(), EInOutError);  // frame 200 makes the lightning
    ASSERT_NE(Find("0001Logo"), nullptr);
    EXPECT_FALSE(Find("0001Logo")->Visible);
    EXPECT_EQ(Find("Thunder"), nullptr);
}
