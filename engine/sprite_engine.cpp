// The engine's list operations, the per-frame step, the erase and draw passes and the freeze.
#include "engine/sprite_engine.h"

#include <algorithm>
#include <vector>

#include "engine/sound_slots.h"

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
    Mix_OpenAudio(SoundSampleRate, AUDIO_U8, 2, 1024);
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

namespace {

bool IsEmpty(const SDL_Rect& R) { return R.w == 0 || R.h == 0; }

// The smallest rectangle holding both.
SDL_Rect Union(const SDL_Rect& A, const SDL_Rect& B) {
    if (IsEmpty(A)) return B;
    if (IsEmpty(B)) return A;
    int32_t Left = std::min<int32_t>(A.x, B.x), Top = std::min<int32_t>(A.y, B.y);
    int32_t Right = std::max<int32_t>(A.x + A.w, B.x + B.w), Bottom = std::max<int32_t>(A.y + A.h, B.y + B.h);
    return SDL_Rect{static_cast<Sint16>(Left), static_cast<Sint16>(Top), static_cast<Uint16>(Right - Left),
                    static_cast<Uint16>(Bottom - Top)};
}

SDL_Rect Intersection(const SDL_Rect& A, const SDL_Rect& B) {
    int32_t Left = std::max<int32_t>(A.x, B.x), Top = std::max<int32_t>(A.y, B.y);
    int32_t Right = std::min<int32_t>(A.x + A.w, B.x + B.w), Bottom = std::min<int32_t>(A.y + A.h, B.y + B.h);
    if (Right <= Left || Bottom <= Top) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{static_cast<Sint16>(Left), static_cast<Sint16>(Top), static_cast<Uint16>(Right - Left),
                    static_cast<Uint16>(Bottom - Top)};
}

// The rectangle that blitting a W x H picture at Dest onto Screen covers, cut by the screen's
// clip rectangle exactly as SDL's blit cuts it (its width and height 0 when nothing is covered).
SDL_Rect CoveredByBlit(SDL_Rect Dest, int W, int H, const SDL_Surface* Screen) {
    const SDL_Rect& Clip = Screen->clip_rect;
    int dx = Clip.x - Dest.x;
    if (dx > 0) {
        W -= dx;
        Dest.x = static_cast<Sint16>(Dest.x + dx);
    }
    dx = Dest.x + W - Clip.x - Clip.w;
    if (dx > 0) W -= dx;
    int dy = Clip.y - Dest.y;
    if (dy > 0) {
        H -= dy;
        Dest.y = static_cast<Sint16>(Dest.y + dy);
    }
    dy = Dest.y + H - Clip.y - Clip.h;
    if (dy > 0) H -= dy;
    if (W > 0 && H > 0) {
        Dest.w = static_cast<Uint16>(W);
        Dest.h = static_cast<Uint16>(H);
    } else {
        Dest.w = Dest.h = 0;
    }
    return Dest;
}

}  // namespace

void TSpriteEngine::EraseRect(const SDL_Rect& Rect) {
    SDL_Rect Source = Rect, Dest = Rect;
    SDL_BlitSurface(BackgroundSurface, &Source, ScreenSurface, &Dest);
}

void TSpriteEngine::MarkChanged(const SDL_Rect& Rect) { Changed = Union(Changed, Rect); }

void TSpriteEngine::ScreenChanged(const SDL_Rect& Rect) {
    MarkChanged(Intersection(
        Rect, SDL_Rect{0, 0, static_cast<Uint16>(ScreenSurface->w), static_cast<Uint16>(ScreenSurface->h)}));
}

void TSpriteEngine::RemoveSprite(int32_t I) {
    TSprite* S = Sprites->GetSprite(I);
    EraseRect(S->LastRect);
    MarkChanged(S->LastRect);
    if (S->OnScreen.Drawn) MarkChanged(S->OnScreen.Covered);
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

// Every visible sprite is drawn every frame in rising Z. Where nothing on the screen changed
// since the last frame, drawing the same pictures at the same places in the same order again
// leaves every pixel as it is, so only the part of the screen that changed is drawn anew.
void TSpriteEngine::DrawAll() {
    SortSprites(1);
    SDL_Rect Dirty = Changed;
    bool All = EverythingChanged;
    for (int32_t i = 0; i < Count; ++i) {
        TSprite* S = Sprites->GetSprite(i);
        // Meant: corner vs. play-area position wipes every full-screen picture each frame, as the cabinet look needs.
        if (S->LastRect.x != S->X || S->LastRect.y != S->Y || S->AlwaysRedraw) {
            EraseRect(S->LastRect);
            Dirty = Union(Dirty, S->LastRect);
        }
    }
    DrawOrder.clear();
    int32_t Place = 0, LastSteadyPlace = -1;
    for (int32_t i = 0; i < Count; ++i) {
        TSprite* S = Sprites->GetSprite(i);
        TSprite::TScreenMemory& Memory = S->OnScreen;
        if (!S->Visible) {
            // Its last picture stays, but the sprites beneath it are drawn over it again.
            if (Memory.Drawn) Dirty = Union(Dirty, Memory.Covered);
            Memory.Drawn = false;
            continue;
        }
        SDL_Rect Dest{static_cast<Sint16>(static_cast<int32_t>(S->X) - S->HotX + ScreenOffsetX),
                      static_cast<Sint16>(static_cast<int32_t>(S->Y) - S->HotY + ScreenOffsetY), 0, 0};
        if (S->AlphaOn) SDL_SetAlpha(S->Surface.get(), SDL_SRCALPHA, S->Alpha);
        SDL_Rect Covered = CoveredByBlit(Dest, S->Surface->w, S->Surface->h, ScreenSurface);
        // Blending over the screen gives another result each time: such a picture always counts.
        bool Changes = !Memory.Drawn || Memory.PictureChanged || Memory.X != Dest.x || Memory.Y != Dest.y ||
                       Memory.Z != S->Z || (S->Surface->flags & SDL_SRCALPHA);
        if (Changes) {
            if (Memory.Drawn) Dirty = Union(Dirty, Memory.Covered);
            Dirty = Union(Dirty, Covered);
        } else {
            // Sprites that stand as they were must also stand in the same order.
            if (Memory.Place < LastSteadyPlace) All = true;
            LastSteadyPlace = Memory.Place;
        }
        Memory = TSprite::TScreenMemory{true, false, Dest.x, Dest.y, S->Z, Covered, Place++};
        S->LastRect = Covered;
        DrawOrder.emplace_back(S, Dest);
    }
    if (All) Dirty = Union(Dirty, ScreenSurface->clip_rect);
    if (!IsEmpty(Dirty)) {
        for (auto& [S, Dest] : DrawOrder) {
            SDL_Rect Part = Intersection(Dirty, SDL_Rect{Dest.x, Dest.y, static_cast<Uint16>(S->Surface->w),
                                                         static_cast<Uint16>(S->Surface->h)});
            if (IsEmpty(Part)) continue;
            SDL_Rect Source{static_cast<Sint16>(Part.x - Dest.x), static_cast<Sint16>(Part.y - Dest.y), Part.w, Part.h};
            SDL_BlitSurface(S->Surface.get(), &Source, ScreenSurface, &Part);
        }
    }
    Redrawn = Intersection(
        Dirty, SDL_Rect{0, 0, static_cast<Uint16>(ScreenSurface->w), static_cast<Uint16>(ScreenSurface->h)});
    Changed = SDL_Rect{0, 0, 0, 0};
    EverythingChanged = false;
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
    // The screen is shown anew: only the part the frame changed need go to the window.
    if (ShowWholeScreen || (ScreenSurface->flags & SDL_DOUBLEBUF)) {
        SDL_Flip(ScreenSurface);
        ShowWholeScreen = false;
        Shown = SDL_Rect{0, 0, static_cast<Uint16>(ScreenSurface->w), static_cast<Uint16>(ScreenSurface->h)};
    } else {
        if (!IsEmpty(Redrawn)) SDL_UpdateRects(ScreenSurface, 1, &Redrawn);
        Shown = Redrawn;
    }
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
    PauseFrames = static_cast<int32_t>(static_cast<uint32_t>(N) * static_cast<uint32_t>(FreezeUnitFrames));
}

void TSpriteEngine::ThawAll() {
    for (int32_t i = 0; i < Count; ++i) Sprites->GetSprite(i)->Frozen = false;
}

void TSpriteEngine::SetClip(int32_t X, int32_t Y, int32_t W, int32_t H) {
    SDL_Rect Clip{static_cast<Sint16>(X), static_cast<Sint16>(Y), static_cast<Uint16>(W), static_cast<Uint16>(H)};
    SDL_SetClipRect(ScreenSurface, &Clip);
    SDL_SetClipRect(BackgroundSurface, &Clip);
    EverythingChanged = true;
    ShowWholeScreen = true;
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
