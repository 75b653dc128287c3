// Where the title scene's pictures stand on the play area: the maker's logo and the lightning's cells.
#pragma once
#include <cstdint>

// The logo's top left corner.
constexpr int32_t LogoX = 10, LogoY = 45;

// The lightning: one picture of five columns of six rows of cells from the play area's corner.
constexpr int32_t LightningColumns = 5, LightningRows = 6;
constexpr int32_t LightningPlaces = LightningColumns * LightningRows;
