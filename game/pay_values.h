// What each winning line pays, and the rows of the pay-table page that show it to the player.
// The pay rules and the page both read these values; change a pay here and both follow.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/symbols.h"

namespace Pays {
constexpr int32_t CherryFirst = 2;  // a cherry on reel 1, no cherry on reel 2
constexpr int32_t TwoCherries = 6;  // cherries on reels 1 and 2, no cherry on reel 3
constexpr int32_t ThreeCherries = 14;
constexpr int32_t ThreeBlanks = 15;
constexpr int32_t ThreeOranges = 15;  // no row of its own on the page (see below)
constexpr int32_t ThreePlums = 20;
constexpr int32_t ThreeBells = 20;
constexpr int32_t AnyBars = 15;  // three bar symbols, not all alike (the seven counts as a bar)
constexpr int32_t ThreeOneBars = 100;
constexpr int32_t ThreeTwoBars = 200;
constexpr int32_t ThreeThreeBars = 300;
constexpr int32_t Jackpot = 3000;  // "777"
}  // namespace Pays

// One row of the pay-table page: the pictures for reels 1, 2 and 3 printed at column 5 (15
// cells: the reels' pictures start at columns 5, 10 and 15), the amount from column 20, and a
// line of reel symbols that the row stands for. A row without an amount (Pays 0) only carries
// the second line of the row above.
struct TPayRow {
    int32_t Row;
    const char* Pictures;
    int32_t Pays;
    char Shows[3];
};

// "U" a cherry, "T" any other symbol, ":TZ" the blank, "VW" the plum, "XY" the bell, ",'" one
// bar, "\"(" two bars, ")*" three bars, "/" the seven (the glyphs of the text screens' bank).
// Three oranges pay like three blanks, but the page has a row for the blanks only: meant, the
// page has always shown eleven of the twelve rules.
constexpr TPayRow PayTableRows[] = {
    {1, "U????T????T????", Pays::CherryFirst, {Cherry, Plum, Bell}},
    {3, "U????U????T????", Pays::TwoCherries, {Cherry, Cherry, Orange}},
    {5, "U????U????U????", Pays::ThreeCherries, {Cherry, Cherry, Cherry}},
    {7, ":TZ??:TZ??:TZ??", Pays::ThreeBlanks, {Blank, Blank, Blank}},
    {9, "VW???VW???VW???", Pays::ThreePlums, {Plum, Plum, Plum}},
    {11, "XY???XY???XY???", Pays::ThreeBells, {Bell, Bell, Bell}},
    {13, "any??any??any??", Pays::AnyBars, {OneBar, Seven, TwoBars}},
    {14, "bar??bar??bar??", 0, {}},
    {16, ",'???,'???,'???", Pays::ThreeOneBars, {OneBar, OneBar, OneBar}},
    {18, "\"(???\"(???\"(???", Pays::ThreeTwoBars, {TwoBars, TwoBars, TwoBars}},
    {20, ")*???)*???)*???", Pays::ThreeThreeBars, {ThreeBars, ThreeBars, ThreeBars}},
    {22, "jackpot?/T/T/??", Pays::Jackpot, {Seven, Seven, Seven}},
};

// Whether every amount fits the four cells that the page gives it from column 20.
template <std::size_t N>
constexpr bool AmountsFitFourCells(const TPayRow (&Rows)[N]) {
    for (const TPayRow& R : Rows)
        if (R.Pays < 0 || R.Pays > 9999) return false;
    return true;
}
static_assert(AmountsFitFourCells(PayTableRows),
              "a pay value on the pay table's page must fit its four cells (columns 20 to 23): 0 to 9999");

// The 19 cells of a row: its pictures, then its amount filled on the right with empty cells to
// four cells.
inline std::string PayRowText(const TPayRow& R) {
    const std::string Amount = R.Pays != 0 ? std::to_string(R.Pays) : "";
    return R.Pictures + Amount + std::string(4 - Amount.size(), '?');
}
