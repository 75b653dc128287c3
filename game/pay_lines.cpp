// Pay lines, their markers and the pay rules of the machine.
#include "game/pay_lines.h"

#include <array>

#include "engine/text_utils.h"
#include "game/game_state.h"

namespace {

struct TPrint {
    const char* S;
    int32_t Column, Row;
};

// Marker and erase prints of lines 1 to 5 (index 0 unused).
const std::array<std::array<TPrint, 3>, 6> Markers{{
    {},
    {{{"IN", 1, 10}, {"Q", 18, 10}, {"", 0, 0}}},
    {{{"JN", 1, 5}, {"Q", 18, 5}, {"", 0, 0}}},
    {{{"KN", 1, 15}, {"Q", 18, 15}, {"", 0, 0}}},
    {{{"L?", 1, 1}, {"?O", 1, 2}, {"O", 18, 18}}},
    {{{"?P", 1, 18}, {"M?", 1, 19}, {"P", 18, 2}}},
}};
const std::array<std::array<TPrint, 3>, 6> Erasers{{
    {},
    {{{"??", 1, 10}, {"?", 18, 10}, {"", 0, 0}}},
    {{{"??", 1, 5}, {"?", 18, 5}, {"", 0, 0}}},
    {{{"??", 1, 15}, {"?", 18, 15}, {"", 0, 0}}},
    {{{"??", 1, 1}, {"??", 1, 2}, {"?", 18, 18}}},
    {{{"??", 1, 19}, {"??", 2, 18}, {"?", 18, 2}}},
}};

// The order in which the active lines are evaluated and erased.
const int LineOrder[5] = {4, 2, 1, 3, 5};

void PrintAll(std::string& Text, const std::array<TPrint, 3>& Prints) {
    for (const TPrint& P : Prints)
        if (*P.S) PrintAt(Text, P.S, P.Column, P.Row);
}

char Symbol(const std::string& Reel, std::size_t Place) { return Place < Reel.size() ? Reel[Place] : '\0'; }

bool IsBar(char C) { return C == '4' || C == '0' || C == '2' || C == '7'; }

}  // namespace

int32_t EvaluateLine(const std::string& s, bool& Jackpot) {
    int32_t Payout = 0;
    char A = Symbol(s, 0), B = Symbol(s, 1), C = Symbol(s, 2);
    bool Alike = s.size() == 3 && A == B && B == C;
    if (A == '5') Payout = 2;
    if (A == '5' && B == '5') Payout = 6;
    if (Alike && A == '5') Payout = 14;
    if (Alike && A == ' ') Payout = 15;
    if (Alike && A == '6') Payout = 15;
    if (Alike && A == '1') Payout = 20;
    if (Alike && A == '3') Payout = 20;
    if (IsBar(A) && IsBar(B) && IsBar(C)) Payout = 15;
    if (Alike && A == '4') Payout = 100;
    if (Alike && A == '0') Payout = 200;
    if (Alike && A == '2') Payout = 300;
    if (Alike && A == '7') {
        Payout = 3000;
        Jackpot = true;
    }
    return Payout;
}

std::string LineSymbols(int Line) {
    // Top, middle, bottom of each reel are places 0, 1, 2 of its symbols.
    static const int Places[6][3] = {{0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {2, 2, 2}, {0, 1, 2}, {2, 1, 0}};
    const int* P = Places[Line];
    return std::string{Symbol(Reel1Symbols, static_cast<std::size_t>(P[0])),
                       Symbol(Reel2Symbols, static_cast<std::size_t>(P[1])),
                       Symbol(Reel3Symbols, static_cast<std::size_t>(P[2]))};
}

void ShowBetMarker(std::string& Text, int8_t Bet) {
    if (Bet >= 1 && Bet <= 5) PrintAll(Text, Markers[static_cast<std::size_t>(Bet)]);
}

void EvaluateActiveLines(std::string& Text, int8_t Bet, bool& Jackpot) {
    for (int Line : LineOrder) {
        if (Line > Bet) continue;
        int32_t Payout = EvaluateLine(LineSymbols(Line), Jackpot);
        WinTotal += Payout;
        if (Payout == 0) PrintAll(Text, Erasers[static_cast<std::size_t>(Line)]);
    }
}

void EraseAllMarkers(std::string& Text) {
    for (int Line : LineOrder) PrintAll(Text, Erasers[static_cast<std::size_t>(Line)]);
}
