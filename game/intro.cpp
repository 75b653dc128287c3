// The attract screen's page, rebuilt every frame, and F1 to start a game.
#include "game/intro.h"

#include <SDL.h>

#include "engine/sprite_engine.h"
#include "engine/stored_files.h"
#include "engine/text_cipher.h"
#include "engine/text_utils.h"
#include "game/data_files.h"
#include "game/game_state.h"
#include "game/timing.h"

void ShowIntro() {
    SpriteEngine->Clear();
    LoadBestScore();
    auto* Intro = new TIntro();
    SpriteEngine->AddSprite(Intro, ZeroPad(SpriteEngine->Count, 2) + "Intro");
    Scene = SceneRunning;
}

TIntro::TIntro() {
    BankFile = DataDir + FontBankFile;
    ColumnsWanted = 40;
    Text = std::string(1000, '?');
    X = 0.0;
    Y = 0.0;
    Z = 0;
    CellW = 8;
    CellH = 8;
    ColourKey = false;
    Dead = false;
    DecodeText(TextKey, EncTitle, Title);
    DecodeText(TextKey, EncPageText, PageText);
    Ticks = 0;
    ShowPage = true;
    Create();
}

void TIntro::Move() {
    Ticks = static_cast<uint16_t>(Ticks + 1);
    if (Ticks == IntroPageFrames) {
        Ticks = 0;
        ShowPage = !ShowPage;
    }
    Text = std::string(1000, '?');
    PrintAt(Text, Title, 13, 1);
    if (ShowPage) {
        PrintAt(Text, PageText, 0, 3);
    } else {
        PrintAt(Text, "during?the?gameS", 3, 6);
        PrintAt(Text, "press?RcR?for?insert?coin", 3, 8);
        PrintAt(Text, "press?RpR?for?pull", 3, 9);
        PrintAt(Text, "press?RvR?for?view?combinations", 3, 10);
        PrintAt(Text, "press?Rf1R??to?start", 3, 13);
    }
    // The best score is unsigned: scores from 2^31 on are printed as they are, not negative.
    PrintAt(Text, "best?score?" + std::to_string(BestScore) + "?coins", 3, 17);
    KeyState = SDL_GetKeyState(nullptr);
    if (KeyState[SDLK_F1] == 1) {
        KeyState[SDLK_F1] = 0;
        Scene = SceneNewGame;
    }
}
