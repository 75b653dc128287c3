// Picture banks (.abk): writing the game's pictures in one of three pixel formats, and reading them back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image.h"
#include "palette.h"

namespace gamedata {

enum class PixelFormat {
    Indexed8,  // 8 bits a pixel with the palette in the file
    Rgb565,    // 16 bits a pixel, masks 5-6-5
    // 32 bits a pixel, red in the low byte: masks 0x000000FF 0x0000FF00 0x00FF0000, no alpha.
    // (With red in the high byte instead, this SDL draws such a picture onto a 256-colour
    // screen in one flat colour.)
    Rgb32,
};

// The first header word of every bank the maker writes, and the second: the format's version.
constexpr uint32_t BankMagic = 0x4B424D42;  // "BMBK" in file order
constexpr uint32_t BankVersion = 1;

// The bank's bytes: nine header words, the palette block (8 bits only), the pixel-data size and
// the rows top first, each Width × bytes-per-pixel bytes, packed.
std::vector<uint8_t> EncodeBank(const Image& Picture, const Palette& Colours, PixelFormat Format);
void WriteBank(const std::string& Path, const Image& Picture, const Palette& Colours, PixelFormat Format);

struct RgbImage {
    int Width = 0;
    int Height = 0;
    std::vector<Rgb> Pixels;
    const Rgb& At(int X, int Y) const { return Pixels[static_cast<size_t>(Y) * Width + X]; }
    void Set(int X, int Y, Rgb C) {
        if (X >= 0 && Y >= 0 && X < Width && Y < Height) Pixels[static_cast<size_t>(Y) * Width + X] = C;
    }
};

struct ReadBack {
    int32_t Header[9];
    RgbImage Picture;
};

// Reads a bank as the game does and turns it into colours; fails on anything out of its limits.
ReadBack ReadBank(const std::string& Path);

// Writes the bytes to a file, failing with a clear message.
void WriteFile(const std::string& Path, const std::vector<uint8_t>& Bytes);

}  // namespace gamedata
