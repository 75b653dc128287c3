// A picture of palette indices, and the few drawing steps the game's pictures are made with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gamedata {

struct Image {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;  // palette indices, rows top first

    Image() = default;
    Image(int W, int H, int Fill = 0)
        : Width(W), Height(H), Pixels(static_cast<size_t>(W) * H, static_cast<uint8_t>(Fill)) {}

    bool Inside(int X, int Y) const { return X >= 0 && Y >= 0 && X < Width && Y < Height; }
    int At(int X, int Y) const { return Pixels[static_cast<size_t>(Y) * Width + X]; }
    // Sets a pixel; a point outside the picture is ignored.
    void Set(int X, int Y, int Index) {
        if (Inside(X, Y)) Pixels[static_cast<size_t>(Y) * Width + X] = static_cast<uint8_t>(Index);
    }
};

// Each pixel becomes a Factor × Factor block.
Image Scaled(const Image& Source, int Factor);
// Copies Source onto Target at (X, Y); pixels equal to Skip (when not -1) are left out.
void Paste(Image& Target, const Image& Source, int X, int Y, int Skip = -1);
// The W × H part of Source at (X, Y).
Image Crop(const Image& Source, int X, int Y, int W, int H);

void FillRect(Image& Target, int X, int Y, int W, int H, int Index);
void FrameRect(Image& Target, int X, int Y, int W, int H, int Index);
void Line(Image& Target, int X0, int Y0, int X1, int Y1, int Index);
void Disc(Image& Target, int CX, int CY, int Radius, int Index);

// Rows of text art to a picture, each character through Lookup; fails naming Where when a
// row is not Width characters long or there are not Height rows.
template <typename LookupFn>
Image ImageFromRows(const std::vector<std::string>& Rows, int Width, int Height, const std::string& Where,
                    LookupFn Lookup);

}  // namespace gamedata

#include "data_error.h"

namespace gamedata {

template <typename LookupFn>
Image ImageFromRows(const std::vector<std::string>& Rows, int Width, int Height, const std::string& Where,
                    LookupFn Lookup) {
    if (static_cast<int>(Rows.size()) != Height)
        Fail(Where + "expected " + std::to_string(Height) + " rows of art, found " + std::to_string(Rows.size()));
    Image Result(Width, Height);
    for (int Y = 0; Y < Height; ++Y) {
        if (static_cast<int>(Rows[Y].size()) != Width)
            Fail(Where + "art row " + std::to_string(Y + 1) + " is " + std::to_string(Rows[Y].size()) +
                 " characters long, expected " + std::to_string(Width));
        for (int X = 0; X < Width; ++X) Result.Set(X, Y, Lookup(Rows[Y][X], X, Y));
    }
    return Result;
}

}  // namespace gamedata
