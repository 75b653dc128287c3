// The engine's list operations, the per-frame step, the erase and draw passes and the freeze.
#include "engine/sprite_engine.h"

TSpriteEngine* SpriteEngine = nullptr;
SDL_Surface* ScreenSurface = nullptr;
SDL_Surface* BackgroundSurface = nullptr;
int32_t ScreenOffsetX = 0;
int32_t ScreenOffsetY = 0;
const std::string DataDir = "gamedata/";

int CompareByZ(const TSprite* A, const TSprite* B) { return A->Z > B->Z ? 1 : A->Z < B->Z ? -1 : 0; }
int CompareById(const TSprite* A, const TSprite* B) { return A->Id > B->Id ? 1 : A->Id < B->Id ? -1 : 0; }

TSpriteEngine::TSpriteEngine() {
    SDL_ShowCursor(0);
    Count = 0;
    Paused = false;
    PauseCount = 0;
    Sprites = std::make_unique<TSpriteList>();
    BackgroundSurface = SDL_DisplayFormat(ScreenSurface);
    Mix_OpenAudio(22050, AUDIO_U8, 2, 1024);
    NextId = 0;
}

void TSpriteEngine::AddSprite(TSprite* S, const std::string& Name) {
    Sprites->Add(S);
    S->Name = Name;
    Count = Sprites->Count();
}

int32_t TSpriteEngine::IndexOfName(const std::string& Name) const {
    for (int32_t i = 0; i < Sprites->Count(); ++i)
        if (Sprites->GetSprite(i)->Name == Name) return i;
    return -1;
}

void TSpriteEngine::EraseRect(const SDL_Rect& Rect) {
    SDL_Rect Source = Rect, Dest = Rect;
    SDL_BlitSurface(BackgroundSurface, &Source, ScreenSurface, &Dest);
}

void TSpriteEngine::RemoveSprite(int32_t I) {
    TSprite* S = Sprites->GetSprite(I);
    EraseRect(S->LastRect);
    S->Release();
    Sprites->PutSprite(I, nullptr);
    Sprites->Delete(I);
    Count = Sprites->Count();
}

void TSpriteEngine::Clear() {
    while (Count > 0) RemoveSprite(Count - 1);
    Sprites = std::make_unique<TSpriteList>();
    SDL_BlitSurface(ScreenSurface, nullptr, BackgroundSurface, nullptr);
}

void TSpriteEngine::SortSprites(int8_t Mode) {
    if (Mode == 1) Sprites->Sort(CompareByZ);
    else if (Mode == 2) Sprites->Sort(CompareById);
}

void TSpriteEngine::DrawAll() {
    SortSprites(1);
    for (int32_t i = 0; i < Count; ++i) {
        TSprite* S = Sprites->GetSprite(i);
        if (S->LastRect.x != S->X || S->LastRect.y != S->Y || S->AlwaysRedraw) EraseRect(S->LastRect);
    }
    for (int32_t i = 0; i < Count; ++i) {
        TSprite* S = Sprites->GetSprite(i);
        if (!S->Visible) continue;
        SDL_Rect Dest{static_cast<Sint16>(static_cast<int32_t>(S->X) - S->HotX + ScreenOffsetX),
                      static_cast<Sint16>(static_cast<int32_t>(S->Y) - S->HotY + ScreenOffsetY), 0, 0};
        if (S->AlphaOn) SDL_SetAlpha(S->Surface.get(), SDL_SRCALPHA, S->Alpha);
        SDL_BlitSurface(S->Surface.get(), nullptr, ScreenSurface, &Dest);
        S->LastRect = Dest;
    }
    SortSprites(2);
}

void TSpriteEngine::MoveAll() {
    for (int32_t i = 0; i < Count; ++i) {
        TSprite* S = Sprites->GetSprite(i);
        if (!S->Frozen && !S->Dead) {
            S->Move();
            S->Render();
        }
    }
    for (int32_t i = 0; i < Count; ++i) {
        TSprite* S = Sprites->GetSprite(i);
        if (!S->Frozen) S->PostMove();
    }
    for (int32_t i = 0; i < Count;) {
        TSprite* S = Sprites->GetSprite(i);
        if (S->Dead && !S->Frozen) RemoveSprite(i);
        else ++i;
    }
    DrawAll();
    SDL_Flip(ScreenSurface);
    if (Paused && PauseFrames != 0) {
        PauseCount = PauseCount + 1;
        if (PauseCount >= PauseFrames) {
            PauseCount = 0;
            Paused = false;
            ThawAll();
        }
    }
}

void TSpriteEngine::Pause(int32_t N) {
    for (int32_t i = 0; i < Count; ++i) Sprites->GetSprite(i)->Frozen = true;
    Paused = true;
    PauseFrames = static_cast<int32_t>(static_cast<uint32_t>(N) * 50u);
}

void TSpriteEngine::ThawAll() {
    for (int32_t i = 0; i < Count; ++i) Sprites->GetSprite(i)->Frozen = false;
}

void TSpriteEngine::SetClip(int32_t X, int32_t Y, int32_t W, int32_t H) {
    SDL_Rect Clip{static_cast<Sint16>(X), static_cast<Sint16>(Y), static_cast<Uint16>(W), static_cast<Uint16>(H)};
    SDL_SetClipRect(ScreenSurface, &Clip);
    SDL_SetClipRect(BackgroundSurface, &Clip);
}

void TSpriteEngine::Shutdown() {
    SDL_FreeSurface(ScreenSurface);
    FreeSounds();
    for (int32_t i = 0; i < Sprites->Count(); ++i)
        if (TSprite* S = Sprites->GetSprite(i)) S->Release();
    Sprites->Clear();
    Sprites.reset();
    if (SpriteEngine == this) SpriteEngine = nullptr;
    delete this;
}
