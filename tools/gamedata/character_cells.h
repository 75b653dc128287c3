// The cell of each character in every picture bank: the game's own font map, as the tool reads it.
#pragma once

#include "engine/font_map.h"

namespace gamedata {

using ::FontMap;

// The cell of a character, or -1 when it has none.
inline int CellOf(char C) { return FontMapPosition(static_cast<unsigned char>(C)) - 1; }

}  // namespace gamedata
