// Small text functions of the text screens: padded numbers, overwriting, cell indexes.
#pragma once
#include <cstdint>
#include <string>

// The decimal text of N with "0"s in front up to Width characters; never shortened.
std::string ZeroPad(int32_t N, int32_t Width);

// The decimal text of N with PadChar in front up to Width characters; empty when PadChar
// has more than one character.
std::string PadNumber(int32_t N, int32_t Width, const std::string& PadChar);

// S with Sub written over it from the 0-based index Pos (longer than S when Sub runs past).
std::string PutString(const std::string& S, const std::string& Sub, int32_t Pos);

// The 0-based index of the cell at (Col, Row) in a text Width columns wide.
int32_t TextIndex(int32_t Col, int32_t Row, int32_t Width);

// A text printed at (Column, Row) of a text screen.
struct TPrint {
    const char* S;  // "" for no print
    int32_t Column, Row;
};

// A text screen: 25 rows of 40 cells, row by row; "?" is the empty cell.
constexpr int32_t TextScreenColumns = 40, TextScreenRows = 25;
constexpr int32_t TextScreenCells = TextScreenColumns * TextScreenRows;
// A text screen with every cell empty.
inline const std::string BlankTextScreen(TextScreenCells, '?');

// Prints S at (Col, Row) of a text screen Width columns wide (every text screen has 40).
void PrintAt(std::string& Text, const std::string& S, int32_t Col, int32_t Row, int32_t Width = TextScreenColumns);
