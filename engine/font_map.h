// The font map: the 81 characters whose order is the cell order of every picture bank.
#pragma once
#include <string>

// Space, 0-9, a-z, "!?.", A-Z, ":,'\"()*/\\-+@", the degree sign (Latin-1 0xB0), "=|".
extern const std::string FontMap;

// The 1-based position of C in FontMap, or 0 when C has no cell.
int FontMapPosition(unsigned char C);
