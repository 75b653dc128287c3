// The lightning's ten 64 x 48 cells: bolts that tile into a whole sky of flicker and sparks.
#pragma once

#include <string>

#include "game/data_files.h"
#include "image.h"
#include "palette.h"

namespace gamedata {

constexpr int ThunderCellW = Banks::Thunder.CellW;
constexpr int ThunderCellH = Banks::Thunder.CellH;
constexpr int ThunderCells = Banks::Thunder.Cells;

Image MakeThunderBank(const std::string& ArtPath, const Palette& Colours);

}  // namespace gamedata
