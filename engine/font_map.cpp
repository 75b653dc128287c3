// The font map and a quick look-up of a character's cell.
#include "engine/font_map.h"

#include <array>

const std::string FontMap = " 0123456789abcdefghijklmnopqrstuvwxyz!?.ABCDEFGHIJKLMNOPQRSTUVWXYZ:,'\"()*/\\-+@\xB0=|";

namespace {
std::array<unsigned char, 256> BuildPositions() {
    std::array<unsigned char, 256> Positions{};
    for (std::size_t i = 0; i < FontMap.size(); ++i)
        Positions[static_cast<unsigned char>(FontMap[i])] = static_cast<unsigned char>(i + 1);
    return Positions;
}
}  // namespace

int FontMapPosition(unsigned char C) {
    static const std::array<unsigned char, 256> Positions = BuildPositions();
    return Positions[C];
}
