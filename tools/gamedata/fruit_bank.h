// The 40 x 40 reel symbols, drawn from their half-size text art onto the reel's face.
#pragma once

#include <string>

#include "image.h"
#include "palette.h"

namespace gamedata {

constexpr int SymbolSize = 40;
constexpr int SymbolCount = 9;  // the blank and the digits 0 to 7, in font order

Image MakeFruitBank(const std::string& ArtPath, const Palette& Colours);

}  // namespace gamedata
