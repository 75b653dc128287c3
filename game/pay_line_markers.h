// The marks of the five pay lines on the machine's screen, and the prints that erase them.
#pragma once
#include <array>
#include <cstdint>

#include "engine/text_utils.h"

using TPrints = std::array<TPrint, 3>;

// Lines 1 to 5 (index 0 unused): the middle, top and bottom rows, then the two diagonals. The
// markers stand in columns 1 and 2 left of the reel window and in column 18 right of it.
constexpr std::array<TPrints, 6> LineMarkers{{
    {},
    {{{"IN", 1, 10}, {"Q", 18, 10}, {"", 0, 0}}},
    {{{"JN", 1, 5}, {"Q", 18, 5}, {"", 0, 0}}},
    {{{"KN", 1, 15}, {"Q", 18, 15}, {"", 0, 0}}},
    {{{"L?", 1, 1}, {"?O", 1, 2}, {"O", 18, 18}}},
    {{{"?P", 1, 18}, {"M?", 1, 19}, {"P", 18, 2}}},
}};
// Line 5's erase covers columns 2 and 3 of row 18: its marker's column 1 there is already empty.
constexpr std::array<TPrints, 6> LineErasers{{
    {},
    {{{"??", 1, 10}, {"?", 18, 10}, {"", 0, 0}}},
    {{{"??", 1, 5}, {"?", 18, 5}, {"", 0, 0}}},
    {{{"??", 1, 15}, {"?", 18, 15}, {"", 0, 0}}},
    {{{"??", 1, 1}, {"??", 1, 2}, {"?", 18, 18}}},
    {{{"??", 1, 19}, {"??", 2, 18}, {"?", 18, 2}}},
}};
