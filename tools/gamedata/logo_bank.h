// The maker's 300 x 110 logo: the name in large leaning letters, drawn from its text art.
#pragma once

#include <string>

#include "image.h"
#include "palette.h"

namespace gamedata {

constexpr int LogoWidth = 300;
constexpr int LogoHeight = 110;

Image MakeLogoBank(const std::string& ArtPath, const Palette& Colours);

}  // namespace gamedata
