// The order of the cells of every picture bank: the character that each cell is drawn for.
#pragma once

#include <string>

namespace gamedata {

// Space, 0-9, a-z, "!", "?", ".", A-Z, ":", ",", "'", '"', "(", ")", "*", "/", "\", "-", "+", "@",
// the Latin-1 degree sign, "=", "|": 81 cells.
inline const std::string FontMap =
    " 0123456789abcdefghijklmnopqrstuvwxyz!?.ABCDEFGHIJKLMNOPQRSTUVWXYZ:,'\"()*/\\-+@\xB0=|";

// The cell of a character, or -1 when it has none.
inline int CellOf(char C) {
    const auto At = FontMap.find(C);
    return At == std::string::npos ? -1 : static_cast<int>(At);
}

}  // namespace gamedata
