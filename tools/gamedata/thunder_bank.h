// The lightning's ten 64 x 48 cells: bolts that tile into a whole sky of flicker and sparks.
#pragma once

#include <string>

#include "image.h"
#include "palette.h"

namespace gamedata {

constexpr int ThunderCellW = 64;
constexpr int ThunderCellH = 48;
constexpr int ThunderCells = 10;

Image MakeThunderBank(const std::string& ArtPath, const Palette& Colours);

}  // namespace gamedata
