// The full-screen cabinet picture, 640 x 480, around the play area at (160, 140): drawn by code.
#pragma once

#include "game/data_files.h"
#include "image.h"
#include "palette.h"

namespace gamedata {

// The cabinet is the bank's one cell.
constexpr int CabinetWidth = Banks::Cabinet.CellW;
constexpr int CabinetHeight = Banks::Cabinet.CellH;
constexpr int PlayAreaX = 160, PlayAreaY = 140, PlayAreaW = 320, PlayAreaH = 200;

// Lettered with the glyph bank and decorated with the reel symbols.
Image MakeCabinetBank(const Palette& Colours, const Image& Font, const Image& Fruits);

}  // namespace gamedata
