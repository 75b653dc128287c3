// The picture banks of the data folder: the game loads them, the game-data maker writes them,
// and the build lists them from the file names in this table.
#pragma once
#include <array>

constexpr const char* FontBankFile = "caratteri_e_omino_vic_20_8x8.abk";  // 8 x 8 glyphs of the text screens
constexpr const char* FruitBankFile = "fruits_vic_20_40x40.abk";          // the nine 40 x 40 reel symbols
constexpr const char* LogoBankFile = "Kelvoran.abk";                      // the maker's 300 x 110 logo
constexpr const char* ThunderBankFile = "Thunder.abk";                    // the 64 x 48 lightning cells
constexpr const char* CabinetBankFile = "background_game.abk";            // the 640 x 480 cabinet

constexpr std::array<const char*, 5> BankFiles{FontBankFile, FruitBankFile, LogoBankFile, ThunderBankFile,
                                               CabinetBankFile};
