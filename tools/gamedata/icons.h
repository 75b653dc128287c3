// The program's icon: the 32 x 32 window icon (a BMP file) and the options dialog's 16 x 16 icon (a C++ header).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image.h"
#include "palette.h"

namespace gamedata {

constexpr int IconSize = 16;

Image MakeIcon(const std::string& ArtPath, const Palette& Colours);
// The icon at twice its size as an 8-bit BMP file with the sixteen colours.
std::vector<uint8_t> EncodeIconBmp(const Image& Icon, const Palette& Colours);
// namespace DialogIcon { Width, Height, Palette[16][3], Pixels[256] }, 8 bits a pixel.
std::vector<uint8_t> EncodeDialogIconHeader(const Image& Icon, const Palette& Colours);

}  // namespace gamedata
