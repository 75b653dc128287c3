// Writes a colour picture as a PNG file (stored, uncompressed blocks: no library needed).
#pragma once

#include <string>

#include "bank_file.h"

namespace gamedata {

void WritePng(const std::string& Path, const RgbImage& Picture);

}  // namespace gamedata
