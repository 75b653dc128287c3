// The 8 x 8 glyph bank of the text screens, drawn from its text art.
#pragma once

#include <string>

#include "image.h"
#include "palette.h"

namespace gamedata {

constexpr int GlyphSize = 8;

// All 81 cells side by side, in font order; checks that every cell is drawn, the space cell is
// see-through and the "?" cell is one plain colour.
Image MakeFontBank(const std::string& ArtPath, const Palette& Colours);

}  // namespace gamedata
