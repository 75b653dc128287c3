// One picture bank as its sprites cut it: the file and the size and number of its cells.
#pragma once
#include <cstdint>

struct TBankRow {
    const char* File;  // file name in the data folder
    int32_t CellW;     // width of one cell, pixels
    int32_t CellH;     // height of one cell, pixels
    int32_t Cells;     // cells side by side in the picture, in font-map order
};
