// A picture of palette indices, and the few drawing steps the game's pictures are made with.
#include "image.h"

#include <cstdlib>

namespace gamedata {

// Each target pixel reads back the source pixel under it: with Factor 2, target (5, 3) takes
// source (2, 1).
Image Scaled(const Image& Source, int Factor) {
    Image Result(Source.Width * Factor, Source.Height * Factor);
    for (int Y = 0; Y < Result.Height; ++Y)
        for (int X = 0; X < Result.Width; ++X) Result.Set(X, Y, Source.At(X / Factor, Y / Factor));
    return Result;
}

// A Skip of -1 never equals an index, which lies in 0 to 255, so by default every pixel is copied;
// pixels that fall outside Target are dropped by Set.
void Paste(Image& Target, const Image& Source, int X, int Y, int Skip) {
    for (int SY = 0; SY < Source.Height; ++SY)
        for (int SX = 0; SX < Source.Width; ++SX) {
            const int Index = Source.At(SX, SY);
            if (Index != Skip) Target.Set(X + SX, Y + SY, Index);
        }
}

// The parts of the window that lie outside Source stay at index 0, the picture's fill.
Image Crop(const Image& Source, int X, int Y, int W, int H) {
    Image Result(W, H);
    for (int SY = 0; SY < H; ++SY)
        for (int SX = 0; SX < W; ++SX)
            if (Source.Inside(X + SX, Y + SY)) Result.Set(SX, SY, Source.At(X + SX, Y + SY));
    return Result;
}

// Clipped by Set, and a zero or negative W or H draws nothing.
void FillRect(Image& Target, int X, int Y, int W, int H, int Index) {
    for (int PY = Y; PY < Y + H; ++PY)
        for (int PX = X; PX < X + W; ++PX) Target.Set(PX, PY, Index);
}

void FrameRect(Image& Target, int X, int Y, int W, int H, int Index) {
    FillRect(Target, X, Y, W, 1, Index);
    FillRect(Target, X, Y + H - 1, W, 1, Index);
    FillRect(Target, X, Y, 1, H, Index);
    FillRect(Target, X + W - 1, Y, 1, H, Index);
}

// An error-term line for every direction: DY is kept negative, and each step moves in X, Y or both
// by comparing twice the error with DY and DX, ending exactly on (X1, Y1).
void Line(Image& Target, int X0, int Y0, int X1, int Y1, int Index) {
    const int DX = std::abs(X1 - X0), DY = -std::abs(Y1 - Y0);
    const int SX = X0 < X1 ? 1 : -1, SY = Y0 < Y1 ? 1 : -1;
    int Error = DX + DY;
    for (;;) {
        Target.Set(X0, Y0, Index);
        if (X0 == X1 && Y0 == Y1) return;
        const int E2 = 2 * Error;
        if (E2 >= DY) {
            Error += DY;
            X0 += SX;
        }
        if (E2 <= DX) {
            Error += DX;
            Y0 += SY;
        }
    }
}

// A point belongs when its squared distance is at most Radius squared plus Radius / 2, which
// rounds the edge: for Radius 2 the limit is 5, taking (1, 2) but not (2, 2).
void Disc(Image& Target, int CX, int CY, int Radius, int Index) {
    for (int Y = -Radius; Y <= Radius; ++Y)
        for (int X = -Radius; X <= Radius; ++X)
            if (X * X + Y * Y <= Radius * Radius + Radius / 2) Target.Set(CX + X, CY + Y, Index);
}

}  // namespace gamedata
