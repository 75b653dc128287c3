// Draws the game's screens the way the game puts them together, for the contact sheet.
#pragma once

#include "bank_file.h"

namespace gamedata {

// The machine with all five lines bought, its reels showing through the window.
RgbImage MachineScreen(const RgbImage& Font, const RgbImage& Fruits, bool LeverPulled);
RgbImage PayTableScreen(const RgbImage& Font);
RgbImage KeyHelpScreen(const RgbImage& Font);
// The title scene: the logo at its place and over it every place of the lightning filled with
// the given cell.
RgbImage TitleScreen(const RgbImage& Logo, const RgbImage& Thunder, int ThunderCell);

}  // namespace gamedata
