// The maker's 300 x 110 logo: the name in large leaning letters, drawn from its text art.
#pragma once

#include <string>

#include "game/data_files.h"
#include "image.h"
#include "palette.h"

namespace gamedata {

// The logo is the bank's one cell.
constexpr int LogoWidth = Banks::Logo.CellW;
constexpr int LogoHeight = Banks::Logo.CellH;

Image MakeLogoBank(const std::string& ArtPath, const Palette& Colours);

}  // namespace gamedata
