// Collision tests: boxes of sprites, and pixel by pixel where neither picture is see-through.
#include "engine/collide.h"

#include <algorithm>

#include "engine/pixel_lock.h"
#include "engine/sprite_engine.h"

namespace {

// The sprite's screen box: X and Y are cut to whole pixels by truncation toward zero, and HotX and
// HotY are not subtracted.
SDL_Rect BoxOf(const TSprite& S) {
    return SDL_Rect{static_cast<Sint16>(static_cast<int32_t>(S.X)), static_cast<Sint16>(static_cast<int32_t>(S.Y)),
                    static_cast<Uint16>(S.Width), static_cast<Uint16>(S.Height)};
}

// The part of Rect that lies on the surface, moving the placed corner along with it.
SDL_Rect ClipToSurface(const SDL_Surface* Surface, const SDL_Rect& Rect, int32_t& PlacedX, int32_t& PlacedY) {
    // Example: Rect x = -3, w = 10 on a surface 5 wide gives Left 0 and Right min(7, 5) = 5, so
    // width 5, and PlacedX moves right by 3 so the kept pixels stay where they were placed.
    int32_t Left = std::max<int32_t>(Rect.x, 0), Top = std::max<int32_t>(Rect.y, 0);
    int32_t Right = std::min<int32_t>(Rect.x + Rect.w, Surface->w);
    int32_t Bottom = std::min<int32_t>(Rect.y + Rect.h, Surface->h);
    PlacedX += Left - Rect.x;
    PlacedY += Top - Rect.y;
    // A rectangle wholly off its surface comes out with a width or height of 0, never negative.
    return SDL_Rect{static_cast<Sint16>(Left), static_cast<Sint16>(Top), static_cast<Uint16>(std::max(Right - Left, 0)),
                    static_cast<Uint16>(std::max(Bottom - Top, 0))};
}

}  // namespace

bool PixelTest(SDL_Surface* Surface1, const SDL_Rect* Rect1, SDL_Surface* Surface2, const SDL_Rect* Rect2, int32_t X1,
               int32_t Y1, int32_t X2, int32_t Y2) {
    SDL_Rect R1 = Rect1 ? *Rect1 : SDL_Rect{0, 0, static_cast<Uint16>(Surface1->w), static_cast<Uint16>(Surface1->h)};
    SDL_Rect R2 = Rect2 ? *Rect2 : SDL_Rect{0, 0, static_cast<Uint16>(Surface2->w), static_cast<Uint16>(Surface2->h)};
    // Clipping both rectangles first keeps every Get below inside its surface's pixels.
    R1 = ClipToSurface(Surface1, R1, X1, Y1);
    R2 = ClipToSurface(Surface2, R2, X2, Y2);
    // Boxes that only touch at an edge count as apart; this returns before any picture is locked.
    if (X1 >= X2 + R2.w || X1 + R1.w <= X2 || Y1 >= Y2 + R2.h || Y1 + R1.h <= Y2) return false;
    int Bytes = Surface1->format->BytesPerPixel;
    if (Bytes < 1 || Bytes > 4 || Surface2->format->BytesPerPixel != Bytes) return false;
    Uint32 K1 = Surface1->format->colorkey, K2 = Surface2->format->colorkey;
    // The overlap in shared coordinates; each pixel is mapped back into its own picture, e.g. X1 =
    // 10, R1.x = 4, cx = 12 reads x 6 of Surface1.
    int32_t Left = std::max(X1, X2), Right = std::min(X1 + R1.w, X2 + R2.w);
    int32_t Top = std::max(Y1, Y2), Bottom = std::min(Y1 + R1.h, Y2 + R2.h);
    // Both locks live only for the scan, which stops at the first pixel where neither picture
    // holds its colour key.
    TPixelLock Pixels1(Surface1), Pixels2(Surface2);
    bool Found = false;
    for (int32_t cy = Top; cy < Bottom && !Found; ++cy)
        for (int32_t cx = Left; cx < Right && !Found; ++cx)
            Found =
                Pixels1.Get(R1.x + cx - X1, R1.y + cy - Y1) != K1 && Pixels2.Get(R2.x + cx - X2, R2.y + cy - Y2) != K2;
    return Found;
}

// Sprites are scanned in engine index order; the first match wins, and Index is written only when
// one is found.
bool TSprite::Collide(const std::string& ClassName, bool PixelExact, int32_t& Index) {
    SDL_Rect A = BoxOf(*this);
    for (int32_t i = 0; i < SpriteEngine->Count; ++i) {
        TSprite* S = SpriteEngine->GetSprite(i);
        // The sprite itself is skipped by Id, not by pointer.
        if (!S->Collidable || S->Dead || ClassName != S->ClassName() || S->Id == Id) continue;
        SDL_Rect B = BoxOf(*S);
        if (!(A.x + A.w > B.x && B.x + B.w > A.x && A.y + A.h > B.y && B.y + B.h > A.y)) continue;
        if (PixelExact) {
            // Each rectangle starts at the sprite's hot spot in its own picture and is placed at
            // its box corner; PixelTest clips it to the picture.
            SDL_Rect Own{static_cast<Sint16>(HotX), static_cast<Sint16>(HotY), static_cast<Uint16>(Width),
                         static_cast<Uint16>(Height)};
            SDL_Rect Theirs{static_cast<Sint16>(S->HotX), static_cast<Sint16>(S->HotY), static_cast<Uint16>(S->Width),
                            static_cast<Uint16>(S->Height)};
            if (!PixelTest(Surface.get(), &Own, S->Surface.get(), &Theirs, A.x, A.y, B.x, B.y)) continue;
        }
        Index = i;
        return true;
    }
    return false;
}
