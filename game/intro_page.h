// The attract screen's own texts: the key help, which alternates with the stored text page,
// and the best-score line under either of them.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/text_utils.h"

// "R" stands on both sides of each key's name and "S" ends the first line: they read as
// apostrophes and a colon in the glyph bank.
constexpr std::array<TPrint, 5> KeyHelp{{
    {"during?the?gameS", 3, 6},
    {"press?RcR?for?insert?coin", 3, 8},
    {"press?RpR?for?pull", 3, 9},
    {"press?RvR?for?view?combinations", 3, 10},
    {"press?Rf1R??to?start", 3, 13},
}};

constexpr int32_t BestScoreColumn = 3, BestScoreRow = 17;
// The best score is unsigned: scores from 2^31 on are printed as they are, not negative.
inline std::string BestScoreLine(uint32_t BestScore) { return "best?score?" + std::to_string(BestScore) + "?coins"; }
