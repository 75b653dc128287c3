// Padded numbers, overwriting a text at a position, and the cell index of a column and row.
#include "engine/text_utils.h"

#include <algorithm>

// Zeros go in front of the whole to_string result, sign included: ZeroPad(7, 3) is "007",
// ZeroPad(-5, 4) is "00-5", and a number wider than Width stays whole.
std::string ZeroPad(int32_t N, int32_t Width) {
    std::string Digits = std::to_string(N);
    int32_t Fill = Width - static_cast<int32_t>(Digits.size());
    return Fill > 0 ? std::string(static_cast<std::size_t>(Fill), '0') + Digits : Digits;
}

std::string PadNumber(int32_t N, int32_t Width, const std::string& PadChar) {
    if (PadChar.size() > 1) return std::string();
    std::string Digits = std::to_string(N);
    int32_t Fill = Width - static_cast<int32_t>(Digits.size());
    if (Fill <= 0 || PadChar.empty()) return Digits;
    return std::string(static_cast<std::size_t>(Fill), PadChar[0]) + Digits;
}

// Negative Pos counts as 0. A Pos past the end appends Sub directly, with no gap: "abcdef", "XY",
// 2 gives "abXYef"; with Pos 10 it gives "abcdefXY".
std::string PutString(const std::string& S, const std::string& Sub, int32_t Pos) {
    std::size_t Start = static_cast<std::size_t>(std::max(Pos, 0));
    std::size_t Head = std::min(Start, S.size());
    std::size_t TailFrom = Start + Sub.size();
    std::string Result = S.substr(0, Head);
    Result += Sub;
    if (TailFrom < S.size()) Result.append(S, TailFrom, std::string::npos);
    return Result;
}

// Row-major cell index with no bounds check: column 3, row 2, width 40 gives 83.
int32_t TextIndex(int32_t Col, int32_t Row, int32_t Width) { return Row * Width + Col; }

void PrintAt(std::string& Text, const std::string& S, int32_t Col, int32_t Row, int32_t Width) {
    Text = PutString(Text, S, TextIndex(Col, Row, Width));
}
