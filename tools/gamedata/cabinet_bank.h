// The full-screen cabinet picture around the play area: drawn by code.
#pragma once

#include "game/data_files.h"
#include "game/screen_geometry.h"
#include "image.h"
#include "palette.h"

namespace gamedata {

// The cabinet is the bank's one cell; the play area lies on it as on the full screen.
constexpr int CabinetWidth = Banks::Cabinet.CellW;
constexpr int CabinetHeight = Banks::Cabinet.CellH;

// Lettered with the glyph bank and decorated with the reel symbols.
Image MakeCabinetBank(const Palette& Colours, const Image& Font, const Image& Fruits);

}  // namespace gamedata
