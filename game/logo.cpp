// The logo's time line (the frames are named in timing.h): the lightning sound, the bolt, the
// fade, and the attract screen at the end.
#include "game/logo.h"

#include "engine/sound_slots.h"
#include "engine/sprite_engine.h"
#include "engine/text_utils.h"
#include "game/cabinet.h"
#include "game/data_files.h"
#include "game/draw_order.h"
#include "game/game_state.h"
#include "game/timing.h"
#include "game/title_layout.h"

void ShowTitle() {
    SpriteEngine->Clear();
    if (VideoFlags != 0 && BackgroundPending) {
        BackgroundPending = false;
        auto* Cabinet = new Tbackground640x480();
        SpriteEngine->AddSprite(Cabinet, ZeroPad(SpriteEngine->NextId, 4) + "bg");
    }
    auto* Logo = new TLogo(LogoX, LogoY);
    SpriteEngine->AddSprite(Logo, ZeroPad(SpriteEngine->NextId, 4) + "Logo");
    Scene = SceneRunning;
}

TLogo::TLogo(int32_t X_, int32_t Y_) {
    SetUp(Banks::Logo, 1, LogoZ, false);
    Text = " ";
    X = X_;
    Y = Y_;
    Create();
    AlwaysRedraw = true;
    Render();
    Ticks = 0;
    Fade = 0;
    Visible = false;
}

void TLogo::Move() {
    Ticks = Ticks + 1;
    if (Ticks == LightningSoundFrame) {
        SpriteEngine->PlaySound(SoundLightning, -1, false);
    } else if (Ticks == LightningFrame) {
        auto* Thunder = new TThunder();
        SpriteEngine->AddSprite(Thunder, "Thunder");
        Visible = true;
    } else if (Ticks == FadeStartFrame) {
        AlphaOn = true;
    } else if (Ticks > FadeStartFrame && Ticks <= FadeEndFrame) {
        // Fade falls from 0 to -250; its low byte, 251 down to 6, is the alpha.
        Fade = Fade - FadeStepPerFrame;
        Alpha = static_cast<uint8_t>(Fade & 0xFF);
    } else if (Ticks == TitleEndFrame) {
        Scene = SceneIntro;
        Kill();
    }
}

// Over everything, see-through round the bolts: the lightning's columns and rows of cells.
TThunder::TThunder() {
    SetUp(Banks::Thunder, LightningColumns, LightningZ, true);
    Text = std::string(LightningPlaces, ' ');
    X = 0;
    Y = 0;
    Create();
    AnimFrame = 0;
    AnimIndex = 0;
    AnimTick = 0;
    AnimDelay = LightningFrameSteps;
    TAnim& Strike = Anims[0];
    Strike.LastFrame = 11;
    // Meant: the frame texts are 50 places long while the picture has LightningPlaces; the engine
    // draws only the places that fit, and frame 11 is never reached because the lightning goes first.
    for (int f = 0; f <= 2; ++f) Strike.Frames[static_cast<std::size_t>(f)] = std::string(50, ' ');
    for (int f = 3; f <= 11; ++f)
        Strike.Frames[static_cast<std::size_t>(f)] = std::string(50, static_cast<char>('0' + f - 3));
    Strike.Loops = false;
    Strike.LoopFrame = 0;
    AlwaysRedraw = true;
    Render();
}

void TThunder::Move() {
    Ticks = static_cast<uint8_t>(Ticks + 1);
    if (Ticks == LightningSteps) Kill();
    TSprite::Move();
}
