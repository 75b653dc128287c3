// Makes every file of the game's data, in order, from the sources in the assets folder.
#pragma once

#include <string>

#include "game/data_files.h"

namespace gamedata {

void MakeGameData(const std::string& AssetsDir, const std::string& ProgramDir, const std::string& IconHeader);

}  // namespace gamedata
