// The picture banks of the data folder, one row each: the game's sprites cut their pictures by
// these cells, the game-data maker makes every bank to its row and checks it, and the build
// lists the data folder from the file names in this table.
#pragma once
#include <array>

#include "engine/bank_row.h"
#include "game/screen_geometry.h"

namespace Banks {
constexpr TBankRow Font{"caratteri_e_omino_vic_20_8x8.abk", 8, 8,
                        81};  // glyphs of the text screens, a cell for every character of the font map
constexpr TBankRow Fruits{"fruits_vic_20_40x40.abk", 40, 40, 9};  // the nine reel symbols
constexpr TBankRow Logo{"Kelvoran.abk", 300, 110, 1};             // the maker's logo
constexpr TBankRow Thunder{"Thunder.abk", 64, 48, 10};            // the lightning's pictures
// The full-screen cabinet.
constexpr TBankRow Cabinet{"background_game.abk", FullScreenWidth, FullScreenHeight, 1};

constexpr std::array<TBankRow, 5> All{Font, Fruits, Logo, Thunder, Cabinet};
}  // namespace Banks
