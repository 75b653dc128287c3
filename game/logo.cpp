// The logo's time line: the lightning sound in frame 190, the bolt from 200 to 308, the fade
// from 550 to 600, and the attract screen after frame 613.
#include "game/logo.h"

#include "engine/sound_slots.h"
#include "engine/sprite_engine.h"
#include "engine/text_utils.h"
#include "game/cabinet.h"
#include "game/game_state.h"

void ShowTitle() {
    SpriteEngine->Clear();
    if (VideoFlags != 0 && BackgroundPending) {
        BackgroundPending = false;
        auto* Cabinet = new Tbackground640x480();
        SpriteEngine->AddSprite(Cabinet, ZeroPad(SpriteEngine->NextId, 4) + "bg");
    }
    auto* Logo = new TLogo(10, 45);
    SpriteEngine->AddSprite(Logo, ZeroPad(SpriteEngine->NextId, 4) + "Logo");
    Scene = SceneRunning;
}

TLogo::TLogo(int32_t X_, int32_t Y_) {
    BankFile = DataDir + "Kelvoran.abk";
    Text = " ";
    ColumnsWanted = 1;
    X = X_;
    Y = Y_;
    Z = 100;
    CellW = 300;
    CellH = 110;
    ColourKey = false;
    Dead = false;
    Create();
    AlwaysRedraw = true;
    Render();
    Ticks = 0;
    Fade = 0;
    Visible = false;
}

void TLogo::Move() {
    Ticks = Ticks + 1;
    if (Ticks == 190) {
        SpriteEngine->PlaySound(SoundLightning, -1, false);
    } else if (Ticks == 200) {
        auto* Thunder = new TThunder();
        SpriteEngine->AddSprite(Thunder, "Thunder");
        Visible = true;
    } else if (Ticks == 550) {
        AlphaOn = true;
    } else if (Ticks >= 551 && Ticks <= 600) {
        Fade = Fade - 5;
        Alpha = static_cast<uint8_t>(Fade & 0xFF);
    } else if (Ticks == 613) {
        Scene = SceneIntro;
        Kill();
    }
}

TThunder::TThunder() {
    BankFile = DataDir + "Thunder.abk";
    Text = std::string(30, ' ');
    ColumnsWanted = 5;
    X = 0;
    Y = 0;
    Z = 999;
    CellW = 64;
    CellH = 48;
    ColourKey = true;
    Dead = false;
    Create();
    AnimFrame = 0;
    AnimIndex = 0;
    AnimTick = 0;
    AnimDelay = 10;
    TAnim& Strike = Anims[0];
    Strike.LastFrame = 11;
    for (int f = 0; f <= 2; ++f) Strike.Frames[static_cast<std::size_t>(f)] = std::string(50, ' ');
    for (int f = 3; f <= 11; ++f) Strike.Frames[static_cast<std::size_t>(f)] = std::string(50, static_cast<char>('0' + f - 3));
    Strike.Loops = false;
    Strike.LoopFrame = 0;
    AlwaysRedraw = true;
    Render();
}

void TThunder::Move() {
    Ticks = static_cast<uint8_t>(Ticks + 1);
    if (Ticks == 110) Kill();
    TSprite::Move();
}
