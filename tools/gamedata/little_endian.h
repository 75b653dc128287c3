// Numbers in the maker's files, least significant byte first (banks, icon.bmp, the WAV files).
#pragma once

#include <cstdint>
#include <vector>

namespace gamedata {

// Appends the low Bytes bytes of Value to Out, least significant first.
inline void PutLittle(std::vector<uint8_t>& Out, uint32_t Value, int Bytes) {
    for (int I = 0; I < Bytes; ++I) Out.push_back(static_cast<uint8_t>(Value >> (8 * I)));
}

}  // namespace gamedata
