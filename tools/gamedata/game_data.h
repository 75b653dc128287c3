// Makes every file of the game's data, in order, from the sources in the assets folder.
#pragma once

#include <string>

namespace gamedata {

// The bank files of the data folder.
inline const char* const FontBankFile = "caratteri_e_omino_vic_20_8x8.abk";
inline const char* const FruitBankFile = "fruits_vic_20_40x40.abk";
inline const char* const LogoBankFile = "Kelvoran.abk";
inline const char* const ThunderBankFile = "Thunder.abk";
inline const char* const CabinetBankFile = "background_game.abk";

void MakeGameData(const std::string& AssetsDir, const std::string& ProgramDir, const std::string& IconHeader);

}  // namespace gamedata
