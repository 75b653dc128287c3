// The game shell: start-up in both modes, the quit events, the frame pacing, exit codes.
#include "game/screen_geometry.h"
#include "support/game_fixture.h"

using Shell = GameFixture;

TEST_F(Shell, StartsAWindowOrTheFullScreenAsTheStoredOptionsSay) {
    struct Case {
        bool FullScreen;
        uint8_t Depth;
        int W, H, OffsetX, OffsetY;
        bool Pending;
    } Cases[] = {{false, 16, PlayAreaWidth, PlayAreaHeight, 0, 0, false},
                 {false, 8, PlayAreaWidth, PlayAreaHeight, 0, 0, false},
                 {true, 16, FullScreenWidth, FullScreenHeight, PlayAreaX, PlayAreaY, true}};
    for (const Case& C : Cases) {
        Start(C.FullScreen, C.Depth);
        EXPECT_EQ(ScreenSurface->w, C.W);
        EXPECT_EQ(ScreenSurface->h, C.H);
        EXPECT_EQ(ScreenSurface->format->BitsPerPixel, C.Depth);
        EXPECT_EQ(ScreenOffsetX, C.OffsetX);
        EXPECT_EQ(ScreenOffsetY, C.OffsetY);
        EXPECT_EQ(VideoFlags, C.FullScreen ? static_cast<uint32_t>(SDL_FULLSCREEN) : 0u);
        EXPECT_EQ(BackgroundPending, C.Pending);
        EXPECT_EQ(Settings.ColorDepth, C.Depth);
        char* Caption = nullptr;
        SDL_WM_GetCaption(&Caption, nullptr);
        ASSERT_NE(Caption, nullptr);
        EXPECT_EQ(std::string(Caption).size(), 33u);
        EXPECT_EQ(std::string(Caption).rfind("Brimtaloon", 0), 0u);
        ShutdownAfterError();
        ScreenOffsetX = ScreenOffsetY = 0;
        ResetGameState();
    }
}

TEST_F(Shell, QuitsOnCloseAndOnQWithAnyModifierButNothingElse) {
    Start();
    Frames(1);
    auto Key = [](SDLKey Sym, SDLMod Mod, Uint8 Type) {
        SDL_Event E{};
        E.type = Type;
        E.key.type = Type;
        E.key.keysym.sym = Sym;
        E.key.keysym.mod = Mod;
        return E;
    };
    SDL_Event NoQuits[] = {Key(SDLK_ESCAPE, KMOD_NONE, SDL_KEYDOWN), Key(SDLK_q, KMOD_NONE, SDL_KEYUP),
                           Key(SDLK_w, KMOD_LCTRL, SDL_KEYDOWN), Key(SDLK_F1, KMOD_NONE, SDL_KEYDOWN)};
    for (SDL_Event& E : NoQuits) SDL_PushEvent(&E);
    EXPECT_TRUE(RunFrame());
    for (SDLMod Mod : {KMOD_NONE, KMOD_LSHIFT, static_cast<SDLMod>(KMOD_LCTRL | KMOD_LALT), KMOD_CAPS}) {
        SDL_Event Q = Key(SDLK_q, Mod, SDL_KEYDOWN);
        SDL_PushEvent(&Q);
        EXPECT_FALSE(RunFrame()) << Mod;
    }
    SDL_Event Close{};
    Close.type = SDL_QUIT;
    SDL_PushEvent(&Close);
    EXPECT_FALSE(RunFrame());
}

TEST_F(Shell, EventsBehindAQuitAreNotLookedAtAndTheSceneDoesNotRun) {
    Start();
    SDL_Event Close{};
    Close.type = SDL_QUIT;
    SDL_PushEvent(&Close);
    SDL_Event Later{};
    Later.type = SDL_KEYDOWN;
    Later.key.keysym.sym = SDLK_a;
    SDL_PushEvent(&Later);
    EXPECT_FALSE(RunFrame());
    EXPECT_EQ(Scene, SceneTitle);  // the title set-up did not run
    SDL_Event Left;
    EXPECT_EQ(SDL_PeepEvents(&Left, 1, SDL_PEEKEVENT, SDL_ALLEVENTS), 1);
    EXPECT_EQ(Left.key.keysym.sym, SDLK_a);
}

TEST(FrameDelay, PacesFramesInPairsWithUnsignedWrap) {
    struct Step {
        uint32_t Now, Wait, Deadline;
    };
    const Step Steps[] = {
        {1000, 0, 1020},                      // the first call never waits
        {1003, 17, 1020},                     // the second frame of the pair waits for the deadline
        {1020, 0, 1040},                      // the deadline reached: a new pair, no wait
        {1065, 0, 1085},                      // a slow frame starts a new pair from now
        {1066, 19, 1085},                     // never more than 20 ms
        {0xFFFFFFF0u, 0, 4},                  // the deadline wraps past 2^32
        {0xFFFFFFF5u, 0, 0xFFFFFFF5u + 20u},  // before the tick count wraps: no wait
    };
    NextTick = 0;
    for (const Step& S : Steps) {
        EXPECT_EQ(FrameDelayAt(S.Now), S.Wait) << S.Now;
        EXPECT_LE(S.Wait, 20u);
        EXPECT_EQ(NextTick, S.Deadline) << S.Now;
    }
}
