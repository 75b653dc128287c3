// The game shell: start-up in a window or full screen, the main loop and its pacing.
#include "game/shell.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/regular_file_rw.h"
#include "engine/sound_slots.h"
#include "engine/sprite_engine.h"
#include "engine/stored_files.h"
#include "engine/text_cipher.h"
#include "game/game_state.h"
#include "game/intro.h"
#include "game/logo.h"
#include "game/machine.h"
#include "game/screen_geometry.h"
#include "game/timing.h"
#include "platform/rtl_random.h"

uint32_t NextTick = 0;

namespace {
SDL_Event Event;

[[noreturn]] void VideoFailed(const char* What) {
    std::string Reason = SDL_GetError();
    throw EVideoError(std::string(What) + ": " + Reason);
}
}  // namespace

void InitGame() {
    Randomize();
    if (SDL_Init(SDL_INIT_VIDEO) < 0) VideoFailed("Unable to start the video");
    LoadSettings();
    if (Settings.FullScreen) {
        VideoFlags = SDL_FULLSCREEN;
    } else {
        VideoFlags = 0;
        SDL_RWops* IconFile = OpenRegularFileRW("icon.bmp");  // a pipe there counts as no icon
        if (SDL_Surface* Icon = IconFile ? SDL_LoadBMP_RW(IconFile, 1) : nullptr) {
            SDL_WM_SetIcon(Icon, nullptr);
            SDL_FreeSurface(Icon);
        }
    }
    if (VideoFlags == 0) {
        ScreenOffsetX = 0;
        ScreenSurface = SDL_SetVideoMode(PlayAreaWidth, PlayAreaHeight, Settings.ColorDepth, 0);
        BackgroundPending = false;
    } else {
        ScreenOffsetX = PlayAreaX;
        ScreenOffsetY = PlayAreaY;
        ScreenSurface = SDL_SetVideoMode(FullScreenWidth, FullScreenHeight, Settings.ColorDepth, VideoFlags);
        BackgroundPending = true;
    }
    if (!ScreenSurface) VideoFailed("Unable to open the game's screen");
    SDL_WM_GrabInput(SDL_GRAB_ON);
    std::string Caption;
    DecodeText(TextKey, EncCaption, Caption);
    SDL_WM_SetCaption(Caption.c_str(), nullptr);
    SpriteEngine = new TSpriteEngine();
    SpriteEngine->SetMusicVolume(63);
    SpriteEngine->SetVolume(63);
    for (const TSoundSlot& Slot : SoundSlots) SpriteEngine->LoadSound(Slot.Slot, DataDir + Slot.File);
}

bool RunFrame() {
    while (SDL_PollEvent(&Event) > 0) {
        if (Event.type == SDL_QUIT) return false;
        if (Event.type == SDL_KEYDOWN && Event.key.keysym.sym == SDLK_q) return false;
    }
    // The scene switch. A set-up (ShowTitle, ShowIntro, BeginPlay) clears the engine, adds the
    // sprites of its scene and must end with Scene := SceneRunning; it moves and draws nothing in
    // its own frame, and its sprites first run in the next one. A new scene needs its value in
    // game_state.h, a set-up that keeps these rules, a case here, and a sprite that stores the
    // value into Scene when the scene is to come.
    switch (Scene) {
        case SceneTitle: ShowTitle(); break;
        case SceneIntro: ShowIntro(); break;
        case SceneNewGame: BeginPlay(); break;
        case SceneRunning: SpriteEngine->MoveAll(); break;
        default: break;
    }
    return true;
}

void RunGame() {
    for (;;) {
        if (!RunFrame()) QuitGame();
        SDL_Delay(FrameDelay());
    }
}

// The pace of the whole game: every duration in it is a count of frames, so this one value
// sets its speed (and where its sounds are cut). A new deadline is taken from the current tick
// count, never from the old one, so time lost in a slow frame is not made up.
uint32_t FrameDelayAt(uint32_t Now) {
    if (NextTick > Now) return NextTick - Now;
    NextTick = Now + FramePairMilliseconds;
    return 0;
}

uint32_t FrameDelay() { return FrameDelayAt(SDL_GetTicks()); }

void QuitGame() {
    SpriteEngine->Shutdown();
    SDL_Quit();
    std::exit(0);
}

void ShutdownAfterError() {
    if (SpriteEngine) SpriteEngine->Shutdown();
    if (BackgroundSurface) SDL_FreeSurface(BackgroundSurface);
    BackgroundSurface = nullptr;
    ScreenSurface = nullptr;
    SDL_Quit();
}
