// The 8 x 8 glyph bank of the text screens, drawn from its text art.
#pragma once

#include <string>

#include "game/data_files.h"
#include "image.h"
#include "palette.h"

namespace gamedata {

// The glyph art draws square cells, one art character a pixel.
constexpr int GlyphSize = Banks::Font.CellW;
static_assert(Banks::Font.CellH == GlyphSize, "the glyph art draws square cells");

// All 81 cells side by side, in font order; checks that every cell is drawn, the space cell is
// see-through and the "?" cell is one plain colour.
Image MakeFontBank(const std::string& ArtPath, const Palette& Colours);

}  // namespace gamedata
