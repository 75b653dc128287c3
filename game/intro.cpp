// The attract screen's page, rebuilt every frame, and F1 to start a game.
#include "game/intro.h"

#include <SDL.h>

#include "engine/sprite_engine.h"
#include "engine/stored_files.h"
#include "engine/text_cipher.h"
#include "engine/text_utils.h"
#include "game/data_files.h"
#include "game/draw_order.h"
#include "game/game_state.h"
#include "game/intro_page.h"
#include "game/timing.h"

// ShowIntro clears all sprites, reloads the best score, adds one TIntro and hands the frames to
// it. Each frame, TIntro rebuilds its whole text: the title, then either the deciphered page or
// the key help, and finally the best score.
void ShowIntro() {
    SpriteEngine->Clear();
    LoadBestScore();
    auto* Intro = new TIntro();
    SpriteEngine->AddSprite(Intro, ZeroPad(SpriteEngine->Count, 2) + "Intro");
    Scene = SceneRunning;
}

TIntro::TIntro() {
    SetUp(Banks::Font, TextScreenColumns, IntroZ, false);
    Text = BlankTextScreen;
    X = 0.0;
    Y = 0.0;
    DecodeText(TextKey, EncTitle, Title);
    DecodeText(TextKey, EncPageText, PageText);
    Create();
}

void TIntro::Move() {
    Ticks = static_cast<uint16_t>(Ticks + 1);
    if (Ticks == IntroPageFrames) {
        Ticks = 0;
        ShowPage = !ShowPage;
    }
    // Starting from the blank screen each frame leaves no cells of the other page behind.
    Text = BlankTextScreen;
    PrintAt(Text, Title, 13, 1);
    if (ShowPage) {
        PrintAt(Text, PageText, 0, 3);
    } else {
        for (const TPrint& P : KeyHelp) PrintAt(Text, P.S, P.Column, P.Row);
    }
    PrintAt(Text, BestScoreLine(BestScore), BestScoreColumn, BestScoreRow);
    KeyState = SDL_GetKeyState(nullptr);
    if (KeyState[SDLK_F1] == 1) {
        // Clearing the key keeps this press from being read again in a later frame.
        KeyState[SDLK_F1] = 0;
        Scene = SceneNewGame;
    }
}
