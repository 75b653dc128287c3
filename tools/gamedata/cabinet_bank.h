// The full-screen cabinet picture, 640 x 480, around the play area at (160, 140): drawn by code.
#pragma once

#include "image.h"
#include "palette.h"

namespace gamedata {

constexpr int CabinetWidth = 640;
constexpr int CabinetHeight = 480;
constexpr int PlayAreaX = 160, PlayAreaY = 140, PlayAreaW = 320, PlayAreaH = 200;

// Lettered with the glyph bank and decorated with the reel symbols.
Image MakeCabinetBank(const Palette& Colours, const Image& Font, const Image& Fruits);

}  // namespace gamedata
