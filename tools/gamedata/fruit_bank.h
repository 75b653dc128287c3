// The 40 x 40 reel symbols, drawn from their half-size text art onto the reel's face.
#pragma once

#include <string>

#include "game/data_files.h"
#include "image.h"
#include "palette.h"

namespace gamedata {

// The symbols are drawn square; there are as many as the bank has cells: the blank and the
// digits 0 to 7, in font order.
constexpr int SymbolSize = Banks::Fruits.CellW;
static_assert(Banks::Fruits.CellH == SymbolSize, "the reel symbols are drawn square");
constexpr int SymbolCount = Banks::Fruits.Cells;

Image MakeFruitBank(const std::string& ArtPath, const Palette& Colours);

}  // namespace gamedata
