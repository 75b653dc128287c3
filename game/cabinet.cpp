// The cabinet picture: painted once, then every drawing stays inside the play area.
#include "game/cabinet.h"

#include "engine/sprite_engine.h"
#include "game/data_files.h"
#include "game/draw_order.h"
#include "game/screen_geometry.h"

// Loads one full-screen cell of the cabinet bank at the origin. In its first Move it blits that
// picture onto both the erase background and the screen, reports the screen change, narrows the
// clip to the play area and kills itself. Later sprites then draw only inside the play area, over
// a frame that stays put.
Tbackground640x480::Tbackground640x480() {
    SetUp(Banks::Cabinet, 1, CabinetZ, false);
    Text = " ";
    X = 0.0;
    Y = 0.0;
    Create();
}

void Tbackground640x480::Move() {
    SpriteEngine->SetClip(0, 0, Width, Height);
    SDL_Rect OnBackground{0, 0, static_cast<Uint16>(Width), static_cast<Uint16>(Height)};
    SDL_BlitSurface(Sheet.get(), nullptr, BackgroundSurface, &OnBackground);
    SDL_Rect OnScreen{0, 0, static_cast<Uint16>(Width), static_cast<Uint16>(Height)};
    SDL_BlitSurface(Sheet.get(), nullptr, ScreenSurface, &OnScreen);
    SpriteEngine->ScreenChanged(OnScreen);
    SpriteEngine->SetClip(ScreenOffsetX, ScreenOffsetY, PlayAreaWidth, PlayAreaHeight);
    // The picture now stays on both surfaces, so one frame is all this sprite is needed for.
    Kill();
}
